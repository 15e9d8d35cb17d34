#pragma once
// Command-line options of the quellbrand binary.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::string dataDir;
  std::string resources;
  std::optional<std::uint64_t> seed;
};

/// Parses argv. On --help/--version prints and sets `exitCode` 0; on a bad option prints one error line
/// and sets `exitCode` 2. Returns nullopt whenever the program should exit with `exitCode`.
std::optional<Options> ParseCommandLine(int argc, const char* const* argv, int& exitCode);

}  // namespace app
