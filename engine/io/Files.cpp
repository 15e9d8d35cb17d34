#include "engine/io/Files.h"

#include "engine/platform/Logging.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

namespace engine::Files {
namespace {

namespace fs = std::filesystem;

testing::Step gFailAt = testing::Step::None;

// Returns errno for a step, or EIO when a test asked that step to fail.
int Injected(testing::Step step) { return gFailAt == step ? EIO : 0; }

std::string Reason(int err) { return std::strerror(err); }

int OpenTemp(const fs::path& target, fs::path& tempPath) {
  static std::atomic<unsigned> counter{0};
  static const unsigned salt = std::random_device{}();
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = dir / ("." + target.filename().string() + ".tmp-" + std::to_string(getpid()) + "-" +
                      std::to_string(salt) + "-" + std::to_string(counter++));
    const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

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
  if (fsync(fd) != 0 && errno != EINVAL) {
    // The new content is in place; only its durability across a power cut is in doubt.
    log::Warn("Folder '{}' could not be synced after a save: {}", dir.string(), Reason(errno));
  }
  close(fd);
}

}  // namespace

bool WriteAtomic(const fs::path& path, std::string_view bytes) {
  using testing::Step;
  fs::path temp;
  int err = Injected(Step::CreateTemp);
  const int fd = err != 0 ? -1 : OpenTemp(path, temp);
  if (fd < 0) {
    if (err == 0) err = errno;
    log::Error("Saving '{}' failed: temporary file could not be created: {}", path.string(), Reason(err));
    return false;
  }
  const char* failedStep = nullptr;
  auto fail = [&](const char* what, int e) {
    failedStep = what;
    err = e;
  };

  if ((err = Injected(Step::Write)) != 0 || !WriteFully(fd, bytes)) {
    fail("writing", err != 0 ? err : errno);
  } else {
    struct stat old {};
    if (stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) fchmod(fd, old.st_mode & 07777);
    if ((err = Injected(Step::Sync)) != 0 || fsync(fd) != 0) fail("syncing", err != 0 ? err : errno);
  }
  if (close(fd) != 0 && failedStep == nullptr) fail("closing", errno);
  if (failedStep == nullptr) {
    if ((err = Injected(Step::Rename)) != 0 || std::rename(temp.c_str(), path.c_str()) != 0) {
      fail("replacing the old file", err != 0 ? err : errno);
    }
  }
  if (failedStep != nullptr) {
    unlink(temp.c_str());
    log::Error("Saving '{}' failed while {}: {}; the previous file is unchanged", path.string(), failedStep,
               Reason(err));
    return false;
  }
  SyncDirectory(path.parent_path());
  return true;
}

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
  if (in.bad()) {
    log::Error("File '{}' could not be read to the end", path.string());
    return std::nullopt;
  }
  return content;
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool Delete(const fs::path& path) {
  if (unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  log::Error("File '{}' could not be deleted: {}", path.string(), Reason(errno));
  return false;
}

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
        unlink(aside.c_str());
        log::Error("Damaged file '{}' could not be moved aside: {}", path.string(), Reason(e));
        return std::nullopt;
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
    log::Error("Damaged file '{}' could not be moved aside: {}", path.string(), Reason(errno));
    return std::nullopt;
  }
  log::Error("Damaged file '{}' could not be moved aside: too many earlier copies", path.string());
  return std::nullopt;
}

namespace testing {
void FailAtStep(Step step) { gFailAt = step; }
}  // namespace testing

}  // namespace engine::Files
