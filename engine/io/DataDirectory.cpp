#include "engine/io/DataDirectory.h"

#include "engine/platform/Logging.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace engine::DataDirectory {
namespace {

std::filesystem::path& Override() {
  static std::filesystem::path dir;
  return dir;
}

std::filesystem::path HomeDir() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
  return std::filesystem::current_path();
}

}  // namespace

void SetOverride(const std::filesystem::path& dir) { Override() = dir; }

std::filesystem::path Resolve() {
  if (!Override().empty()) return Override();
  if (const char* env = std::getenv("QUELLBRAND_DATA_DIR"); env != nullptr && *env != '\0') return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
    return std::filesystem::path(xdg) / "quellbrand";
  }
  return HomeDir() / ".local" / "share" / "quellbrand";
}

std::filesystem::path Path() {
  std::filesystem::path dir = Resolve();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) log::Error("Data folder '{}' could not be created: {}", dir.string(), ec.message());
  return dir;
}

}  // namespace engine::DataDirectory
