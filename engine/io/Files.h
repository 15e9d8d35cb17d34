#pragma once
// Whole-file operations for the game's saved files. Failures never throw: they are logged with the path
// and the reason, and reported by the return value.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::Files {

/// Replaces `path` with `bytes` atomically: the bytes go to a new file in the same folder, which is
/// flushed to disk and renamed over the old one, then the folder itself is synced. Afterwards the file
/// holds either all of the old or all of the new content, even if the process is killed. On failure the
/// old file is untouched, the temporary file is removed, and false is returned.
/// An existing file keeps its permission bits; a new one gets 0666 minus the umask.
bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes);

/// The whole file, or nullopt if it is missing (logged at debug level) or unreadable (logged as error).
std::optional<std::string> ReadAll(const std::filesystem::path& path);

/// True if a regular file (or a link to one) is at `path`.
bool Exists(const std::filesystem::path& path);

/// Removes the file. True if no file is there afterwards (also when there was none).
bool Delete(const std::filesystem::path& path);

/// Keeps a damaged file out of the way without losing it: renames it to `path` + ".bad", or ".bad1",
/// ".bad2", ... if those are taken, and returns the new path. nullopt if there is no file or the rename
/// fails (logged).
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path);

namespace testing {
/// The steps of WriteAtomic, so tests can make one of them fail and check nothing is lost.
enum class Step { None, CreateTemp, Write, Sync, Rename };
/// Makes WriteAtomic fail at `step` (None restores normal behaviour).
void FailAtStep(Step step);
}  // namespace testing

}  // namespace engine::Files
