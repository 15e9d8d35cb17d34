#pragma once
// Shipped data (text tables, boss files, pictures, sounds) by path relative to the data folder, the way
// the game names them: "Datas/Text_USA", "Textures/Icons/Icon_Item_001", "Sounds/FX_PlusBall" — usually
// without extension.
//
// The data folder is the first of: SetRoot (the `--resources` flag); `<executable dir>/../share/quellbrand`
// if it exists; the source tree's data/ if it exists; the install prefix's share/quellbrand.
//
// Relative paths must stay inside the folder: absolute paths and ".." parts are refused with a logged
// error. Paths use '/' separators. Missing resources are not errors (callers try names); they are logged
// at debug level. Main thread only.
#include <array>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::Resources {

/// Extensions tried for text assets, in this order, after the name as given.
inline constexpr std::array<std::string_view, 3> kTextExtensions = {".json", ".txt", ".bytes"};

/// Sets the data folder; an empty path goes back to the automatic choice.
void SetRoot(const std::filesystem::path& dir);
/// The data folder in use.
std::filesystem::path Root();

/// The automatic choice, for a given override, executable folder and build folders (exposed for tests).
std::filesystem::path ChooseRoot(const std::filesystem::path& overrideDir, const std::filesystem::path& exeDir,
                                 const std::filesystem::path& sourceDataDir,
                                 const std::filesystem::path& installDataDir);

/// Full path of the first regular file found at `relative` as given, then with each extension in order.
/// e.g. FullPath("Sounds/FX_PlusBall", {".wav", ".ogg"}).
std::optional<std::filesystem::path> FullPath(std::string_view relative,
                                              std::span<const std::string_view> extensions);
std::optional<std::filesystem::path> FullPath(std::string_view relative,
                                              std::initializer_list<std::string_view> extensions = {});

/// True if `relative` names a folder, or a file as given or with one of `extensions`.
bool Exists(std::string_view relative, std::span<const std::string_view> extensions = kTextExtensions);
bool Exists(std::string_view relative, std::initializer_list<std::string_view> extensions);

/// A text asset's content (bytes as stored; UTF-8 for the shipped tables), trying kTextExtensions.
std::optional<std::string> ReadText(std::string_view relative);

/// Every text asset directly inside `folder` (not in sub-folders): files with one of kTextExtensions or
/// with no extension, hidden files skipped. Each comes as (name without that extension, content), sorted
/// by file name in byte order. A missing folder gives an empty list.
std::vector<std::pair<std::string, std::string>> ReadAllTexts(std::string_view folder);

}  // namespace engine::Resources
