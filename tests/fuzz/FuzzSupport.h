#pragma once
// Shared by the fuzz harnesses: a quiet log, a private data directory that is emptied between inputs, the
// shipped resources, and a check that stops the fuzzer when a loader breaks one of its own promises.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

/// Logging off, the shipped data folder as resources. Call once from LLVMFuzzerInitialize.
void Init();

/// A data directory of this process (created on first use in QUELLBRAND_FUZZ_TMP, else /dev/shm, else the
/// temporary folder), made the game's data directory.
const std::filesystem::path& DataDir();
/// Removes everything in DataDir() and drops the process-wide managers that hold its files.
void ClearDataDir();

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// A broken promise of a loader: printed, then the process aborts so libFuzzer keeps the input.
[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}
inline void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

}  // namespace fuzz
