// The stored dates (fish deadlines) and the Dragon Ball balance text: what reads is in range and writes
// back to the very text it came from (dates) or to a text that reads the same value (balance).
#include "FuzzSupport.h"
#include "engine/platform/DateTime.h"
#include "fishport/PortInfo.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto text = fuzz::AsText(data, size);
  if (const auto date = engine::DateTime::FromText(text)) {
    fuzz::Check(*date >= engine::DateTime::MinValue() && *date <= engine::DateTime::MaxValue(),
                "a date outside the valid range was read");
    fuzz::Check(date->ToText() == text, "a date does not write back as the text it was read from");
    (void)date->AddHours(18).AddSeconds(-1);
    (void)engine::DateTime::SecondsBetween(engine::DateTime::MinValue(), *date);
  }
  if (const auto balance = qb::PortInfo::ParseGamePoint(text)) {
    const auto back = qb::PortInfo::ParseGamePoint(qb::PortInfo::GamePointText(*balance));
    fuzz::Check(back && *back == *balance, "a Dragon Ball balance does not read back after writing");
  }
  return 0;
}
