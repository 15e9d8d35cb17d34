#pragma once
// The headless script format: one command per line, '#' starts a comment, coordinates are logical-screen
// pixels with the origin at the top left (1080x1920). See README "Scripts".
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"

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
    KeyDown,
    KeyUp,
    Pad,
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
  std::string text;             // object name/path, popup, message, scene, file, key, typed text, pad action
  std::string name;             // pad: the button of press/down/up
};

/// The keys of `key`, `keydown` and `keyup`: one name, or several joined by '+' ("shift+left"), pressed
/// together. "back" and "escape" are the back key. Nullopt when a name is unknown.
std::optional<std::vector<engine::Key>> ScriptKeys(const std::string& names);
/// A controller button by its script name (a, b, x, y, start, up, down, left, right, lb, rb).
std::optional<engine::PadButton> ScriptPadButton(const std::string& name);

struct Script {
  std::string fileName;
  std::vector<ScriptCommand> commands;

  /// Parses the whole text; on the first bad line returns nullopt and sets `error` to
  /// "FILE:LINE: message".
  static std::optional<Script> Parse(const std::string& text, const std::string& fileName, std::string& error);
};

}  // namespace app
