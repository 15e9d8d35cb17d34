#pragma once
// One running game per data folder: an exclusive flock on the file "quellbrand.lock" in the folder,
// taken without waiting and held until Release or destruction (the system drops it when the process
// ends, however it ends). The file stays empty and is never removed; taking the lock changes nothing
// else in the folder. Main thread only.
#include <filesystem>
#include <string>

namespace engine {

class DirectoryLock {
 public:
  static constexpr const char* kFileName = "quellbrand.lock";

  enum class Result {
    Locked,       // this process now holds the folder
    Busy,         // another process holds it
    Unavailable,  // no lock could be taken (the reason says why); nothing holds the folder
  };

  DirectoryLock() = default;
  ~DirectoryLock() { Release(); }
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  /// Tries to lock `dir` (which must exist). `reason` gets the cause for Unavailable.
  Result Acquire(const std::filesystem::path& dir, std::string* reason = nullptr);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine
