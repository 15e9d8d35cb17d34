#pragma once
// The headless script format: one command per line, '#' starts a comment, coordinates are logical-screen
// pixels with the origin at the top left (1080x1920). See README "Scripts".
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScriptCommand {
  enum class Op {
    Wait,
    Frames,
    Down,
    Move,
    Up,
    Tap,
    Drag,
    Click,
    Popup,
    Key,
    Type,
    Until,
    Scene,
    Screenshot,
    Dump,
    Quit,
    Kill,
    Clock
  };
  Op op;
  int line = 0;
  std::vector<double> numbers;  // coordinates, seconds, counts
  std::string text;             // object name/path, popup, message, scene, file, key, typed text
};

struct Script {
  std::string fileName;
  std::vector<ScriptCommand> commands;

  /// Parses the whole text; on the first bad line returns nullopt and sets `error` to
  /// "FILE:LINE: message".
  static std::optional<Script> Parse(const std::string& text, const std::string& fileName, std::string& error);
};

}  // namespace app
