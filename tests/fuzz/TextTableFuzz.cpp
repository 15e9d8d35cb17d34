// A text table ("Datas/Text_<country>"): any text is a table or refused, and every text of a table is
// valid UTF-8 (it is drawn as is).
#include "FuzzSupport.h"
#include "core/TextManager.h"
#include "engine/io/Utf.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto table = qb::TextManager::ParseTable(fuzz::AsText(data, size));
  if (!table) return 0;
  for (const auto& [key, text] : *table) {
    fuzz::Check(engine::Utf8ToUtf16Le(key).has_value(), "a table key is not UTF-8");
    if (text) fuzz::Check(engine::Utf8ToUtf16Le(*text).has_value(), "a table text is not UTF-8");
  }
  return 0;
}
