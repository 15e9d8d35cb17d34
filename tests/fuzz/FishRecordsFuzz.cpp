// The fishing port's records: the plain "saveFish" text reads or is refused, and records that read are
// written and read back the same; the stored (encrypted) form decrypts or is refused, and what decrypts
// encrypts back to text that decrypts the same. The first byte picks which of the two gets the rest.
#include "FuzzSupport.h"
#include "fishport/FishCrypto.h"
#include "fishport/FishSaveText.h"
#include "fishport/PortInfo.h"

namespace {

bool Same(const qb::fishsave::Lists& a, const qb::fishsave::Lists& b) {
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (a[k].size() != b[k].size()) return false;
    for (std::size_t i = 0; i < a[k].size(); ++i) {
      const auto& x = *a[k][i];
      const auto& y = *b[k][i];
      if (x.FishId != y.FishId || x.FishLv != y.FishLv || x.LastTime != y.LastTime || x.DeleteCheck != y.DeleteCheck)
        return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto body = fuzz::AsText(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    const auto lists = qb::fishsave::Read(body);
    if (!lists) return 0;
    const auto again = qb::fishsave::Read(qb::fishsave::Write(*lists));
    fuzz::Check(again.has_value(), "fish records that were read do not read back after writing");
    fuzz::Check(Same(*lists, *again), "fish records changed when written and read again");
    return 0;
  }
  const auto plain = qb::PortInfo::_Decoding_Procces(body);
  if (!plain) return 0;
  const auto cipher = qb::PortInfo::_Encoding_Procces(*plain);
  fuzz::Check(cipher.has_value(), "decrypted fish text does not encrypt again");
  const auto back = qb::PortInfo::_Decoding_Procces(*cipher);
  fuzz::Check(back && *back == *plain, "fish text changed when encrypted and decrypted again");
  return 0;
}
