/*
 * Picks the data folder from the override, the environment or the home folder, and creates it on
 * request. Resolve makes the choice anew at each call, so a changed override or variable counts
 * from the next call on; Path adds the work on disk.
 */
#include "engine/io/DataDirectory.h"

#include "engine/platform/Logging.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine::DataDirectory {
namespace {

std::filesystem::path& Override() {
  static std::filesystem::path dir;
  return dir;
}

std::filesystem::path HomeDir() {
  // An empty HOME counts as unset; the user database comes next, then the working folder.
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
  if (std::filesystem::is_directory(dir, ec)) return dir;
  // Parents get the usual permissions; the folder itself is the player's alone.
  if (dir.has_parent_path()) std::filesystem::create_directories(dir.parent_path(), ec);
  // EEXIST is accepted because another process may have made the folder since the check. A failure
  // to make the parents shows up here too.
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    log::Error("Data folder '{}' could not be created: {}", dir.string(), std::strerror(errno));
  }
  return dir;
}

}  // namespace engine::DataDirectory
