#pragma once
// Whole-file operations for the game's saved files and for the files a user asks for on the command
// line. Failures never throw: they are logged with the path and the reason, and reported by the return
// value. Failed writes, moves and deletions of saved files are also reported to SaveFailures.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine::Files {

/// Replaces `path` with `bytes` atomically: the bytes go to a new file in the same folder, which is
/// flushed to disk and renamed over the old one, then the folder itself is synced. Afterwards the file
/// holds either all of the old or all of the new content, even if the process is killed. On failure the
/// old file is untouched, the temporary file is removed, and false is returned. A regular file that
/// already holds exactly `bytes` is left alone (it is on disk already; true).
/// A save never writes through a symbolic link: a link at `path` is kept aside (as SetAside does) and a
/// regular file takes its place. An existing file keeps its permission bits; a new one is made 0600.
bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes);

/// WriteAtomic for a file that is not part of the game's own state (a copy kept in a folder the player
/// chose): the same replacement (a link at `path` is replaced by the new file, never written through), but a
/// failure is only logged and returned (the reason in `error`), never reported to SaveFailures: the caller
/// tells the player.
bool WriteAtomicCopy(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

/// Writes a file the user named (a state dump, a screenshot). A link is followed. When what is there
/// exists and is not a regular file (a device such as /dev/null, a FIFO) the bytes are written into it
/// in place; a folder is refused; otherwise the file is replaced as WriteAtomic does (new files get 0666
/// minus the umask). On failure the reason is put in `error` (if given) and false is returned.
bool WriteOutput(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

/// The whole file, or nullopt if it is missing (logged at debug level) or unreadable (logged as error).
/// Links are followed: for shipped data and files named on the command line.
std::optional<std::string> ReadAll(const std::filesystem::path& path);

/// ReadAll for the game's own saved files: a symbolic link or anything but a regular file is refused
/// (logged as error, nullopt), so the caller treats it as a damaged file and never reads through it.
std::optional<std::string> ReadSaved(const std::filesystem::path& path);

/// True if a regular file (or a link to one) is at `path`.
bool Exists(const std::filesystem::path& path);

/// Removes the file. True if no file is there afterwards (also when there was none).
bool Delete(const std::filesystem::path& path);

/// Keeps a damaged file out of the way without losing it: renames it to `path` + ".bad", or ".bad1",
/// ".bad2", ... if those are taken, and returns the new path. nullopt if there is no file or the rename
/// fails (logged).
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path);

/// Removes the temporary files that interrupted writes left in `dir` (".NAME.tmp-PID-..."), except
/// this process's own. Only safe while this process holds the folder's DirectoryLock, so that no other
/// live instance can be writing there. Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& dir);

namespace testing {
/// The steps of WriteAtomic, so tests can make one of them fail and check nothing is lost.
enum class Step { None, CreateTemp, Write, Sync, Rename };
/// Makes WriteAtomic fail at `step` (None restores normal behaviour).
void FailAtStep(Step step);
/// Files replaced (written, flushed and renamed) at `path`, or at every path, since the last reset.
int DurableWrites(const std::filesystem::path& path);
std::map<std::string, int> AllDurableWrites();
void ResetDurableWrites();
}  // namespace testing

}  // namespace engine::Files
