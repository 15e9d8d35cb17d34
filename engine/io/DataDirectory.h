#pragma once
// The folder where the game keeps what it writes: profile files, run save, settings store, log.
//
// Chosen in this order: SetOverride (the `--data-dir` flag), the environment variable QUELLBRAND_DATA_DIR,
// $XDG_DATA_HOME/quellbrand (only an absolute XDG_DATA_HOME counts), ~/.local/share/quellbrand.
// Main thread only.
#include <filesystem>

namespace engine::DataDirectory {

/// Overrides every other choice; an empty path removes the override.
void SetOverride(const std::filesystem::path& dir);

/// The folder by the rules above, without touching the disk.
std::filesystem::path Resolve();

/// The folder, created (with its parents) if missing; a folder made here is 0700 (an existing one keeps
/// its permissions). A folder that cannot be created is logged and still returned: later reads and
/// writes in it fail and log on their own.
std::filesystem::path Path();

}  // namespace engine::DataDirectory
