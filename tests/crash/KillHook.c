// Preloaded into the game by the kill-at-every-write test. It counts the operations that change files in
// one folder (write, pwrite, ftruncate, fsync, fdatasync, rename, unlink, remove) and ends the process at once, as a
// kill would, just before the Nth of them runs.
//
//   QB_KILL_DIR    the folder whose files count (required; other files are left alone)
//   QB_KILL_AT     1-based number of the operation to die at; unset or 0 = never
//   QB_KILL_TRACE  if set, a file that gets one line per counted operation: "N op path" (path relative to
//                  QB_KILL_DIR); the operation it died at is "N kill path"
//   QB_KILL_TIME   if set, time() answers these seconds since 1970 for the whole run, so whatever the game
//                  dates (reminders, the port's timers) is the same in every run and the writes repeat
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

static long g_count;

static const char* Dir(void) {
  static const char* dir;
  static int looked;
  if (!looked) {
    looked = 1;
    dir = getenv("QB_KILL_DIR");
    if (dir && !*dir) dir = NULL;
  }
  return dir;
}

static int InDir(const char* path) {
  const char* dir = Dir();
  if (!dir || !path) return 0;
  const size_t n = strlen(dir);
  if (strncmp(path, dir, n) != 0 || (path[n] != '/' && path[n] != '\0')) return 0;
  // The log is no saved state.
  return strstr(path + n, ".log") == NULL;
}

static int FdInDir(int fd, char* out, size_t size) {
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, out, size - 1);
  if (n <= 0) return 0;
  out[n] = '\0';
  return InDir(out);
}

// The trace is written with raw system calls so it never counts itself. Paths are relative to the
// folder ("." for the folder itself), so traces of runs in different folders compare equal.
static void Trace(const char* op, const char* path) {
  const char* file = getenv("QB_KILL_TRACE");
  if (!file || !*file) return;
  const char* dir = Dir();
  if (dir && strncmp(path, dir, strlen(dir)) == 0) {
    path += strlen(dir);
    while (*path == '/') ++path;
    if (!*path) path = ".";
  }
  const int fd = (int)syscall(SYS_openat, AT_FDCWD, file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  char line[PATH_MAX + 64];
  const int len = snprintf(line, sizeof line, "%ld %s %s\n", g_count, op, path);
  if (len > 0) syscall(SYS_write, fd, line, (size_t)(len < (int)sizeof line ? len : (int)sizeof line - 1));
  syscall(SYS_close, fd);
}

static void Count(const char* op, const char* path) {
  ++g_count;
  const char* at = getenv("QB_KILL_AT");
  if (at && atol(at) == g_count) {
    Trace("kill", path);
    _exit(137);
  }
  Trace(op, path);
}

static void CountFd(const char* op, int fd) {
  char path[PATH_MAX];
  if (FdInDir(fd, path, sizeof path)) Count(op, path);
}

static void CountPath(const char* op, int dirfd, const char* path) {
  if (!path) return;
  if (path[0] == '/' || dirfd == AT_FDCWD) {
    char full[PATH_MAX];
    if (path[0] != '/') {
      if (!getcwd(full, sizeof full)) return;
      strncat(full, "/", sizeof full - strlen(full) - 1);
      strncat(full, path, sizeof full - strlen(full) - 1);
      path = full;
    }
    if (InDir(path)) Count(op, path);
    return;
  }
  char dir[PATH_MAX];
  if (FdInDir(dirfd, dir, sizeof dir)) Count(op, path);
}

#define REAL(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

time_t time(time_t* out) {
  static time_t fixed = -1;
  static int looked;
  if (!looked) {
    looked = 1;
    const char* v = getenv("QB_KILL_TIME");
    if (v && *v) fixed = (time_t)strtoll(v, NULL, 10);
  }
  time_t now = fixed;
  if (now < 0) {
    static time_t (*real)(time_t*);
    if (!real) real = (time_t(*)(time_t*))dlsym(RTLD_NEXT, "time");
    now = real ? real(NULL) : (time_t)-1;
  }
  if (out) *out = now;
  return now;
}

ssize_t write(int fd, const void* buf, size_t n) {
  CountFd("write", fd);
  return REAL(write)(fd, buf, n);
}
ssize_t pwrite(int fd, const void* buf, size_t n, off_t off) {
  CountFd("pwrite", fd);
  return REAL(pwrite)(fd, buf, n, off);
}
ssize_t pwrite64(int fd, const void* buf, size_t n, off_t off) {
  CountFd("pwrite", fd);
  return REAL(pwrite64)(fd, buf, n, off);
}
int fsync(int fd) {
  CountFd("fsync", fd);
  return REAL(fsync)(fd);
}
int fdatasync(int fd) {
  CountFd("fdatasync", fd);
  return REAL(fdatasync)(fd);
}
int rename(const char* from, const char* to) {
  CountPath("rename", AT_FDCWD, to);
  return REAL(rename)(from, to);
}
int renameat(int fromdir, const char* from, int todir, const char* to) {
  CountPath("rename", todir, to);
  return REAL(renameat)(fromdir, from, todir, to);
}
int renameat2(int fromdir, const char* from, int todir, const char* to, unsigned flags) {
  CountPath("rename", todir, to);
  return REAL(renameat2)(fromdir, from, todir, to, flags);
}
int ftruncate(int fd, off_t length) {
  CountFd("ftruncate", fd);
  return REAL(ftruncate)(fd, length);
}
int ftruncate64(int fd, off_t length) {
  CountFd("ftruncate", fd);
  return REAL(ftruncate64)(fd, length);
}
int remove(const char* path) {
  CountPath("unlink", AT_FDCWD, path);
  return REAL(remove)(path);
}
int unlink(const char* path) {
  CountPath("unlink", AT_FDCWD, path);
  return REAL(unlink)(path);
}
int unlinkat(int dirfd, const char* path, int flags) {
  CountPath("unlink", dirfd, path);
  return REAL(unlinkat)(dirfd, path, flags);
}
