/*
 * Resolves names relative to the data folder into real files and reads text assets from them.
 * Lookups go through Inside, which rejects paths that could leave the folder and joins the rest to
 * Root(). Root() picks the folder on first use and caches it until SetRoot clears the choice, so
 * SetRoot has to come before the lookups it should affect.
 */
#include "engine/io/Resources.h"

#include "engine/io/Files.h"
#include "engine/platform/Logging.h"

#include <quellbrand/BuildConfig.h>

#include <algorithm>
#include <system_error>

namespace engine::Resources {
namespace {

namespace fs = std::filesystem;

// Empty means no override, which lets ChooseRoot go on to the automatic candidates.
fs::path gOverride;
std::optional<fs::path> gChosen;

bool IsDir(const fs::path& p) {
  std::error_code ec;
  // With the error_code overload a folder that cannot be examined counts as absent instead of
  // throwing.
  return !p.empty() && fs::is_directory(p, ec);
}

bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

fs::path ExecutableDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // An empty result makes ChooseRoot skip the folder beside the executable.
  return ec ? fs::path() : exe.parent_path();
}

// The path below the root, or nullopt (logged) if it could leave it.
std::optional<fs::path> Inside(std::string_view relative) {
  const fs::path rel(relative);
  // Checked before the join below, because joining an absolute path with operator/ would discard
  // the root altogether.
  bool ok = !rel.has_root_path() && !rel.has_root_name();
  for (const auto& part : rel) {
    // Whole path components are compared, so "a..b" passes, while "a/../b" is refused even though
    // it would end up inside.
    if (part == "..") ok = false;
  }
  if (!ok) {
    log::Error("Resource path '{}' refused: it leads outside the data folder", relative);
    return std::nullopt;
  }
  return Root() / rel;
}

bool IsTextAsset(const fs::path& file) {
  const std::string name = file.filename().string();
  if (name.empty() || name.front() == '.') return false;
  const std::string ext = file.extension().string();
  // A name without a dot counts as text, but an unknown extension does not: "Notes" is accepted
  // and "Notes.bak" is not.
  if (ext.empty()) return true;
  return std::find(kTextExtensions.begin(), kTextExtensions.end(), ext) != kTextExtensions.end();
}

}  // namespace

fs::path ChooseRoot(const fs::path& overrideDir, const fs::path& exeDir, const fs::path& sourceDataDir,
                    const fs::path& installDataDir) {
  // Returned without a check, so a mistyped override shows up as the error logged in Root() rather
  // than silently selecting another folder.
  if (!overrideDir.empty()) return overrideDir;
  if (!exeDir.empty()) {
    // With an executable in /opt/game/bin this gives /opt/game/share/quellbrand.
    const fs::path beside = (exeDir / ".." / "share" / "quellbrand").lexically_normal();
    if (IsDir(beside)) return beside;
  }
  if (IsDir(sourceDataDir)) return sourceDataDir;
  return installDataDir;
}

void SetRoot(const fs::path& dir) {
  gOverride = dir;
  gChosen.reset();
}

fs::path Root() {
  if (!gChosen) {
    gChosen = ChooseRoot(gOverride, ExecutableDir(), QUELLBRAND_SOURCE_DATA_DIR, QUELLBRAND_INSTALL_DATA_DIR);
    if (!IsDir(*gChosen)) log::Error("Data folder '{}' does not exist", gChosen->string());
  }
  return *gChosen;
}

std::optional<fs::path> FullPath(std::string_view relative, std::span<const std::string_view> extensions) {
  const auto base = Inside(relative);
  if (!base) return std::nullopt;
  if (IsFile(*base)) return base;
  for (std::string_view ext : extensions) {
    fs::path candidate = *base;
    // Appends to the name instead of replacing an extension, so "Icon.v2" is tried as
    // "Icon.v2.json".
    candidate += std::string(ext);
    if (IsFile(candidate)) return candidate;
  }
  log::Debug("Resource '{}' not found", relative);
  return std::nullopt;
}

std::optional<fs::path> FullPath(std::string_view relative, std::initializer_list<std::string_view> extensions) {
  return FullPath(relative, std::span<const std::string_view>(extensions.begin(), extensions.size()));
}

bool Exists(std::string_view relative, std::initializer_list<std::string_view> extensions) {
  return Exists(relative, std::span<const std::string_view>(extensions.begin(), extensions.size()));
}

bool Exists(std::string_view relative, std::span<const std::string_view> extensions) {
  const auto base = Inside(relative);
  if (!base) return false;
  if (IsDir(*base) || IsFile(*base)) return true;
  return std::any_of(extensions.begin(), extensions.end(), [&](std::string_view ext) {
    fs::path candidate = *base;
    candidate += std::string(ext);
    return IsFile(candidate);
  });
}

std::optional<std::string> ReadText(std::string_view relative) {
  const auto path = FullPath(relative, std::span<const std::string_view>(kTextExtensions));
  if (!path) return std::nullopt;
  return Files::ReadAll(*path);
}

std::vector<std::pair<std::string, std::string>> ReadAllTexts(std::string_view folder) {
  std::vector<std::pair<std::string, std::string>> out;
  const auto dir = Inside(folder);
  if (!dir) return out;
  if (!IsDir(*dir)) {
    log::Debug("Resource folder '{}' not found", folder);
    return out;
  }
  std::vector<fs::path> files;
  std::error_code ec;
  // A listing error ends the loop without throwing, and the files collected up to then are still
  // returned.
  for (fs::directory_iterator it(*dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (IsFile(it->path()) && IsTextAsset(it->path())) files.push_back(it->path());
  }
  if (ec) log::Error("Resource folder '{}' could not be listed completely: {}", folder, ec.message());
  // Byte order of the file names, so the list is the same on every machine and file system.
  std::sort(files.begin(), files.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
  for (const auto& file : files) {
    auto text = Files::ReadAll(file);
    if (!text) continue;  // logged by ReadAll
    // Names need not be unique: "A.json" and "A.txt" both come out as "A", in that order.
    const std::string name = file.extension().empty() ? file.filename().string() : file.stem().string();
    out.emplace_back(name, std::move(*text));
  }
  return out;
}

}  // namespace engine::Resources
