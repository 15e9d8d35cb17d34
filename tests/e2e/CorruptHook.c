// Preloaded into the game by the cloud save test: a disk that garbles what is written to one folder.
// Every write() into a file under QB_CORRUPT_DIR stores its bytes with the middle one changed, and
// reports success as a healthy disk would. Files elsewhere are left alone.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int Garbled(int fd) {
  const char* dir = getenv("QB_CORRUPT_DIR");
  if (!dir || !*dir) return 0;
  char link[64], path[PATH_MAX];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, path, sizeof path - 1);
  if (n <= 0) return 0;
  path[n] = '\0';
  const size_t len = strlen(dir);
  return strncmp(path, dir, len) == 0 && path[len] == '/';
}

ssize_t write(int fd, const void* buf, size_t count) {
  static ssize_t (*real)(int, const void*, size_t);
  if (!real) real = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
  if (count == 0 || !Garbled(fd)) return real(fd, buf, count);
  char* copy = malloc(count);
  if (!copy) return real(fd, buf, count);
  memcpy(copy, buf, count);
  copy[count / 2] = copy[count / 2] == 'A' ? 'B' : 'A';
  const ssize_t written = real(fd, copy, count);
  free(copy);
  return written;
}
