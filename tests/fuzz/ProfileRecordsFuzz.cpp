// The plain JSON of the three profile records: any text either reads or is refused, and a record that
// reads is written back and read again unchanged.
#include "FuzzSupport.h"
#include "profile/ProfileRecords.h"

namespace {

template <class Record, class Read>
void RoundTrip(std::string_view text, Read read) {
  const std::optional<Record> first = read(text, nullptr);
  if (!first) return;
  const std::optional<Record> second = read(qb::profiletext::Write(*first), nullptr);
  fuzz::Check(second.has_value(), "a record that was read does not read back after writing");
  fuzz::Check(*second == *first, "a record changed when written and read again");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto text = fuzz::AsText(data, size);
  RoundTrip<qb::DefaultData>(text, qb::profiletext::ReadDefaultData);
  RoundTrip<qb::ScoreData>(text, qb::profiletext::ReadScoreData);
  RoundTrip<qb::BossClearData>(text, qb::profiletext::ReadBossClearData);
  return 0;
}
