#pragma once
// The user's own folders on the desktop. Main thread.
#include <filesystem>
#include <optional>

namespace engine::UserFolders {

/// The home folder ($HOME, else the password database's entry); nullopt when neither names an absolute path.
std::optional<std::filesystem::path> Home();

/// Where the user keeps pictures: what `xdg-user-dir PICTURES` answers (the program is started directly,
/// never through a shell), made if it is missing; else the home folder. nullopt when there is neither.
std::optional<std::filesystem::path> Pictures();

/// Program asked for the pictures folder (default "xdg-user-dir", looked up on PATH). Tests replace it.
void SetUserDirProgram(std::filesystem::path program);

}  // namespace engine::UserFolders
