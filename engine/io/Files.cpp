/*
 * Reads and writes files so that a failed or interrupted replacement leaves the old content in
 * place. Replace carries the atomic writes: it fills a temporary file next to the target, syncs
 * it, renames it over the target and then syncs the folder. WriteAtomic adds link handling, a
 * check for unchanged content and failure reports; WriteOutput follows links and writes into
 * devices and pipes directly. SetAside keeps a damaged file under a new name, and
 * RemoveStaleTemporaries clears what interrupted writes left. The test hooks share the step to
 * fail and the write counts with Replace.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <random>

#include "engine/io/SaveFailures.h"
#include "engine/platform/Logging.h"

namespace engine::Files {
namespace {

namespace fs = std::filesystem;

testing::Step gFailAt = testing::Step::None;
std::map<std::string, int>& WriteCounts() {
  static std::map<std::string, int> counts;
  return counts;
}

// Returns errno for a step, or EIO when a test asked that step to fail.
int Injected(testing::Step step) { return gFailAt == step ? EIO : 0; }

std::string Reason(int err) { return std::strerror(err); }

// Temporary names are ".NAME.tmp-PID-SALT-N"; RemoveStaleTemporaries relies on this form.
constexpr std::string_view kTempMark = ".tmp-";

// Creates the temporary file in the target's own folder, because rename cannot cross file systems.
// tempPath receives the name; on failure the result is -1 with errno set. O_EXCL refuses a name
// that is taken, which leads to the next counter value, up to 100 tries.
int OpenTemp(const fs::path& target, fs::path& tempPath, mode_t mode) {
  static std::atomic<unsigned> counter{0};
  // Keeps names apart from leftovers of an earlier process that had the same PID.
  static const unsigned salt = std::random_device{}();
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = dir / ("." + target.filename().string() + std::string(kTempMark) + std::to_string(getpid()) + "-" +
                      std::to_string(salt) + "-" + std::to_string(counter++));
    const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Repeats write until nothing is left, since one call may take fewer bytes: of 10 bytes with 4
// taken, p moves on by 4 and 6 remain. On false, errno still holds the cause.
bool WriteFully(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

void SyncDirectory(const fs::path& dir) {
  const int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // EINVAL means that the file system cannot sync folders, which is not worth a warning.
  if (fsync(fd) != 0 && errno != EINVAL) {
    // The new content is in place; only its durability across a power cut is in doubt.
    log::Warn("Folder '{}' could not be synced after a save: {}", dir.string(), Reason(errno));
  }
  close(fd);
}

}  // namespace

namespace {

enum class Kind { Save, Output };

// The atomic replacement shared by saves and outputs. `reason` gets the failure for the caller.
bool Replace(const fs::path& path, std::string_view bytes, Kind kind, std::string& reason) {
  using testing::Step;
  // Applies to new files only, less the umask; a regular file already there passes on its own mode
  // below.
  const mode_t newMode = kind == Kind::Save ? 0600 : 0666;
  fs::path temp;
  int err = Injected(Step::CreateTemp);
  const int fd = err != 0 ? -1 : OpenTemp(path, temp, newMode);
  if (fd < 0) {
    if (err == 0) err = errno;
    reason = "temporary file could not be created: " + Reason(err);
    log::Error("Saving '{}' failed: {}", path.string(), reason);
    return false;
  }
  // Names the first failed step and doubles as the flag that stops later ones; null means all went
  // well so far.
  const char* failedStep = nullptr;
  auto fail = [&](const char* what, int e) {
    failedStep = what;
    err = e;
  };

  if ((err = Injected(Step::Write)) != 0 || !WriteFully(fd, bytes)) {
    // errno is read here, before close or unlink can overwrite it.
    fail("writing", err != 0 ? err : errno);
  } else {
    struct stat old {};
    // The old file's permissions move to its replacement, so a save set to 0640 stays 0640. A link
    // or special file passes nothing on.
    if (lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) fchmod(fd, old.st_mode & 07777);
    // Must come before the rename: otherwise a power cut could leave the new name pointing to
    // content that never reached the disk.
    if ((err = Injected(Step::Sync)) != 0 || fsync(fd) != 0) fail("syncing", err != 0 ? err : errno);
  }
  if (close(fd) != 0 && failedStep == nullptr) fail("closing", errno);
  if (failedStep == nullptr) {
    // rename replaces the name itself: never a file a link there points to.
    if ((err = Injected(Step::Rename)) != 0 || std::rename(temp.c_str(), path.c_str()) != 0) {
      fail("replacing the old file", err != 0 ? err : errno);
    }
  }
  if (failedStep != nullptr) {
    unlink(temp.c_str());
    reason = std::string(failedStep) + " failed: " + Reason(err);
    log::Error("Saving '{}' failed while {}: {}; the previous file is unchanged", path.string(), failedStep,
               Reason(err));
    return false;
  }
  SyncDirectory(path.parent_path());
  // Reached only after the rename, so skipped, failed and in-place writes do not count.
  ++WriteCounts()[path.string()];
  return true;
}

// A regular file (not a link) at `path` that holds exactly `bytes` already: rewriting it would change
// nothing but cost a flush to disk.
bool AlreadyHolds(const fs::path& path, std::string_view bytes) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) != bytes.size())
    return false;
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  std::string have(bytes.size(), '\0');
  std::size_t got = 0;
  while (got < have.size()) {
    const ssize_t n = read(fd, have.data() + got, have.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  char extra;
  // The extra read must hit the end of the file; a byte there means the file grew after lstat. A
  // file that shrank fails on got.
  const bool same = got == have.size() && read(fd, &extra, 1) == 0 && have == bytes;
  close(fd);
  return same;
}

// Writes into something that exists and is not a regular file, as a shell redirection would.
bool WriteInPlace(const fs::path& path, std::string_view bytes, std::string& reason) {
  // A FIFO waits here for its reader, as `> fifo` does.
  const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    reason = Reason(errno);
    return false;
  }
  bool ok = WriteFully(fd, bytes);
  if (!ok) reason = Reason(errno);
  if (close(fd) != 0 && ok) {
    ok = false;
    reason = Reason(errno);
  }
  return ok;
}

}  // namespace

// Reports failures to SaveFailures. The order matters: a link is moved away first, so that Replace
// creates a regular file under the free name and the link is kept rather than lost. Content that
// is already there returns true without a write.
bool WriteAtomic(const fs::path& path, std::string_view bytes) {
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    log::Error("Save file '{}' is a symbolic link; saves never write through one, so it is set aside", path.string());
    if (!SetAside(path)) {
      log::Error("Saving '{}' refused: the link there could not be moved aside", path.string());
      SaveFailures::Report(path, "a symbolic link is in the way");
      return false;
    }
  }
  if (AlreadyHolds(path, bytes)) return true;
  std::string reason;
  if (Replace(path, bytes, Kind::Save, reason)) return true;
  SaveFailures::Report(path, reason);
  return false;
}

// Skips the comparison and the link step of WriteAtomic, and hands the failure to the caller
// instead of SaveFailures.
bool WriteAtomicCopy(const fs::path& path, std::string_view bytes, std::string* error) {
  // rename replaces a link at `path` itself, so nothing is ever written through one.
  std::string reason;
  if (Replace(path, bytes, Kind::Save, reason)) return true;
  if (error) *error = reason;
  return false;
}

bool WriteOutput(const fs::path& path, std::string_view bytes, std::string* error) {
  std::string reason;
  bool ok = false;
  struct stat st {};
  // stat follows links, so a link to a device or pipe is written in place as well.
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) {
      reason = "it is a folder";
    } else {
      ok = WriteInPlace(path, bytes, reason);
    }
  } else {
    // A link to a regular file: the file it points to is replaced, the link stays.
    std::error_code ec;
    fs::path target = path;
    // A dangling link fails the second test; target stays path, and the link itself is replaced by
    // a regular file.
    if (fs::is_symlink(fs::symlink_status(path, ec)) && fs::exists(fs::status(path, ec))) {
      target = fs::canonical(path, ec);
      if (ec) target = path;
    }
    ok = Replace(target, bytes, Kind::Output, reason);
  }
  if (!ok) {
    log::Error("Writing '{}' failed: {}", path.string(), reason);
    if (error) *error = reason;
  }
  return ok;
}

// Follows links, unlike ReadSaved. A missing file gives nullopt with a debug message only, while
// an empty file gives an empty string, so callers can tell the two apart.
std::optional<std::string> ReadAll(const fs::path& path) {
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (!fs::exists(status)) {
    log::Debug("File '{}' does not exist", path.string());
    return std::nullopt;
  }
  if (!fs::is_regular_file(status)) {
    log::Error("'{}' is not a regular file and cannot be read", path.string());
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log::Error("File '{}' could not be opened: {}", path.string(), Reason(errno));
    return std::nullopt;
  }
  std::string content;
  char buffer[16384];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) content.append(buffer, static_cast<std::size_t>(in.gcount()));
  // Reaching the end sets eof and fail but not bad, so this catches read errors alone.
  if (in.bad()) {
    log::Error("File '{}' could not be read to the end", path.string());
    return std::nullopt;
  }
  return content;
}

// Opens first and checks the type on the descriptor, so the file checked is the file read, even if
// the name is replaced in between. O_NOFOLLOW turns a link at the end of the path into ELOOP.
std::optional<std::string> ReadSaved(const fs::path& path) {
  // O_NONBLOCK: opening a FIFO for reading must not wait for a writer.
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int e = errno;
    if (e == ENOENT) {
      log::Debug("File '{}' does not exist", path.string());
    } else if (e == ELOOP) {
      log::Error("Save file '{}' is a symbolic link; it is not followed", path.string());
    } else {
      log::Error("File '{}' could not be opened: {}", path.string(), Reason(e));
    }
    return std::nullopt;
  }
  struct stat st {};
  std::optional<std::string> content;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    log::Error("Save file '{}' is not a regular file and cannot be read", path.string());
  } else {
    content.emplace();
    char buffer[16384];
    for (;;) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n > 0) {
        content->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0) {
        break;
      } else if (errno != EINTR) {
        log::Error("File '{}' could not be read to the end: {}", path.string(), Reason(errno));
        content.reset();
        break;
      }
    }
  }
  close(fd);
  return content;
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// A missing file counts as deleted, so a repeated call succeeds. A link is removed itself, not its
// target.
bool Delete(const fs::path& path) {
  if (unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  const std::string reason = Reason(errno);
  log::Error("File '{}' could not be deleted: {}", path.string(), reason);
  SaveFailures::Report(path, "could not be deleted: " + reason);
  return false;
}

namespace {
std::nullopt_t NotSetAside(const fs::path& path, const std::string& reason) {
  log::Error("Damaged file '{}' could not be moved aside: {}", path.string(), reason);
  SaveFailures::Report(path, "could not be moved aside: " + reason);
  return std::nullopt;
}
}  // namespace

// Moves the file to the first free name: "run" becomes "run.bad", or "run.bad1", "run.bad2" and so
// on up to "run.bad999" if earlier copies exist. The result is the new path.
std::optional<fs::path> SetAside(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) {
    log::Warn("Nothing to set aside at '{}'", path.string());
    return std::nullopt;
  }
  for (int n = 0; n < 1000; ++n) {
    fs::path aside = path;
    aside += n == 0 ? std::string(".bad") : ".bad" + std::to_string(n);
    // link + unlink instead of rename: a rename would silently replace an earlier .bad file.
    if (link(path.c_str(), aside.c_str()) == 0) {
      if (unlink(path.c_str()) != 0) {
        const int e = errno;
        // Takes the second name back, so the file does not stay under both.
        unlink(aside.c_str());
        return NotSetAside(path, Reason(e));
      }
      log::Warn("Damaged file '{}' kept as '{}'", path.string(), aside.string());
      return aside;
    }
    if (errno == EEXIST) continue;
    if (errno == EPERM || errno == EXDEV || errno == ENOTSUP || errno == EMLINK) {
      // File systems without hard links (or directories): fall back to a checked rename.
      if (fs::exists(fs::symlink_status(aside, ec))) continue;
      if (std::rename(path.c_str(), aside.c_str()) == 0) {
        log::Warn("Damaged file '{}' kept as '{}'", path.string(), aside.string());
        return aside;
      }
    }
    return NotSetAside(path, Reason(errno));
  }
  return NotSetAside(path, "too many earlier copies");
}

// Deletes temporaries of other processes by name alone, without asking whether the PID still runs;
// so no other process may be saving in the folder at that time. Returns how many were removed.
int RemoveStaleTemporaries(const fs::path& dir) {
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) {
    log::Warn("Leftover temporary files in '{}' not looked for: {}", dir.string(), ec.message());
    return 0;
  }
  const std::string own = std::string(kTempMark) + std::to_string(getpid()) + "-";
  int removed = 0;
  for (const auto& entry : it) {
    const std::string name = entry.path().filename().string();
    // Searches from the end, because NAME may itself contain the mark.
    const std::size_t mark = name.rfind(kTempMark);
    if (name.size() < 2 || name[0] != '.' || mark == std::string::npos || mark < 2) continue;
    // ".NAME.tmp-PID-..." with PID all digits.
    const std::size_t pidStart = mark + kTempMark.size();
    const std::size_t pidEnd = name.find('-', pidStart);
    if (pidEnd == std::string::npos || pidEnd == pidStart) continue;
    // The first non-digit must be that dash: in ".a.tmp-12-7-0" the mark is at 2, the PID starts
    // at 7 and both searches give 9.
    if (name.find_first_not_of("0123456789", pidStart) != pidEnd) continue;
    // Skips this process's own files, which may still be in use. The dash at the end of own keeps
    // PID 12 from matching 123.
    if (name.compare(mark, own.size(), own) == 0) continue;
    if (entry.is_directory(ec)) continue;
    if (unlink(entry.path().c_str()) == 0) {
      ++removed;
    } else {
      log::Warn("Leftover temporary file '{}' could not be removed: {}", entry.path().string(), Reason(errno));
    }
  }
  if (removed > 0) log::Info("Removed {} temporary file(s) left by interrupted saves in '{}'", removed, dir.string());
  return removed;
}

namespace testing {
void FailAtStep(Step step) { gFailAt = step; }
int DurableWrites(const std::filesystem::path& path) {
  // find, unlike operator[], adds no entry for a path that was not written.
  const auto it = WriteCounts().find(path.string());
  return it == WriteCounts().end() ? 0 : it->second;
}
std::map<std::string, int> AllDurableWrites() { return WriteCounts(); }
void ResetDurableWrites() { WriteCounts().clear(); }
}  // namespace testing

}  // namespace engine::Files
