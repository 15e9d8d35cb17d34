/*
 * Puts the game's process-wide state where a fuzz harness needs it. Init turns logging off and
 * points resources at the shipped data and saves at a directory of this process. ClearDataDir then
 * drops the managers and empties that directory, so an input does not see what an earlier one
 * stored.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <system_error>

#include "boss/BossDataManager.h"
#include "core/TextManager.h"
#include "engine/io/DataDirectory.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/Logging.h"
#include "profile/CouponBook.h"
#include "profile/UserManager.h"
#include "run/StageSaveManager.h"

namespace fuzz {

void Init() {
  engine::Logging::SetLevel(engine::Logging::Level::off);
  engine::Resources::SetRoot(QUELLBRAND_FUZZ_RESOURCES);
  engine::DataDirectory::SetOverride(DataDir());
  // DataDir() has already run above, so its static path is destroyed only after this handler has
  // used it.
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(DataDir(), ec);
  });
}

const std::filesystem::path& DataDir() {
  static const std::filesystem::path dir = [] {
    // Saves sync to disk: a memory file system keeps that from dominating the run time.
    const char* tmp = std::getenv("QUELLBRAND_FUZZ_TMP");
    std::filesystem::path base = tmp && *tmp ? tmp : "/dev/shm";
    std::error_code ec;
    if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path();
    // The process id keeps parallel fuzzers from emptying each other's directory.
    auto d = base / ("quellbrand-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

void ClearDataDir() {
  qb::UserManager::ResetForTests();
  qb::CouponBook::ResetForTests();
  qb::StageSaveManager::ResetForTests();
  engine::SettingsStore::ResetForTests();
  std::error_code ec;
  // Only the entries go: DataDir() creates the directory just once.
  for (const auto& entry : std::filesystem::directory_iterator(DataDir(), ec))
    std::filesystem::remove_all(entry.path(), ec);
}

}  // namespace fuzz
