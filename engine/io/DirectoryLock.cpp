#include "engine/io/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DirectoryLock::Result DirectoryLock::Acquire(const std::filesystem::path& dir, std::string* reason) {
  Release();
  const std::filesystem::path file = dir / kFileName;
  int fd = open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 && (errno == EACCES || errno == EROFS)) {
    // A folder that cannot be written to can still be locked through a lock file already there.
    fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  }
  if (fd < 0) {
    if (reason) *reason = "'" + file.string() + "' cannot be opened: " + std::strerror(errno);
    return Result::Unavailable;
  }
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int e = errno;
    close(fd);
    if (e == EWOULDBLOCK) return Result::Busy;
    if (reason) *reason = "'" + file.string() + "' cannot be locked: " + std::strerror(e);
    return Result::Unavailable;
  }
  fd_ = fd;
  return Result::Locked;
}

void DirectoryLock::Release() {
  if (fd_ < 0) return;
  close(fd_);  // closing the only descriptor drops the lock
  fd_ = -1;
}

}  // namespace engine
