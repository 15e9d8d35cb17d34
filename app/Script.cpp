/*
 * Turns script text into a list of checked commands, stopping at the first bad line. Each line is
 * stripped of its comment, split into words and looked up in a table that gives the argument
 * counts and usage text; `type` and `pad` then take their own paths. Numbers are range-checked per
 * command before the command is stored. The player relies on these checks: it indexes the numbers
 * and dereferences key and button lookups without testing them again.
 */
#include "app/Script.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "app/Options.h"
#include "app/TerminalText.h"
#include "engine/io/Utf.h"

namespace app {

namespace {

// Points may lie off the screen (a drag out of the field), but not so far that they stop being numbers
// of the screen's kind.
constexpr double kMaxCoordinate = 100000;
// Typed text: one line of printable characters, at most this many bytes.
constexpr std::size_t kMaxTypedBytes = 1000;

struct NamedKey {
  const char* name;
  engine::Key key;
};
// Two names may share a key, as back and escape do. Backspace has no entry here, so ScriptKeys
// refuses it and Parse lets it through separately for `key`.
const NamedKey kScriptKeys[] = {
    {"back", engine::Key::Back},   {"escape", engine::Key::Back}, {"enter", engine::Key::Enter},
    {"space", engine::Key::Space}, {"left", engine::Key::Left},   {"right", engine::Key::Right},
    {"up", engine::Key::Up},       {"down", engine::Key::Down},   {"shift", engine::Key::Shift},
    {"a", engine::Key::A},         {"d", engine::Key::D},         {"r", engine::Key::R},
    {"f", engine::Key::F},         {"p", engine::Key::P},         {"end", engine::Key::End},
};
constexpr const char* kKeyUsage =
    "key NAME, NAME: back, escape, enter, backspace, space, left, right, up, down, shift, a, d, r, f, p, end, or "
    "several joined by '+' (shift+left)";

struct NamedPadButton {
  const char* name;
  engine::PadButton button;
};
const NamedPadButton kPadButtons[] = {
    {"a", engine::PadButton::A},
    {"b", engine::PadButton::B},
    {"x", engine::PadButton::X},
    {"y", engine::PadButton::Y},
    {"start", engine::PadButton::Start},
    {"up", engine::PadButton::Up},
    {"down", engine::PadButton::Down},
    {"left", engine::PadButton::Left},
    {"right", engine::PadButton::Right},
    {"lb", engine::PadButton::LeftShoulder},
    {"rb", engine::PadButton::RightShoulder},
};
constexpr const char* kPadUsage =
    "pad connect|disconnect, pad press|down|up BUTTON (a, b, x, y, start, up, down, left, right, lb, rb), "
    "pad stick X Y (-1..1, +Y up)";

// Returns the reason the text is refused, or nullopt when it is fine. The loop reads unsigned
// bytes because the bytes of a multi-byte UTF-8 character are 0x80 and up; as signed chars they
// would be negative and count as control characters.
std::optional<std::string> TypedTextProblem(const std::string& text) {
  if (text.size() > kMaxTypedBytes) return "at most " + std::to_string(kMaxTypedBytes) + " bytes of text";
  if (!engine::Utf8ToUtf16Le(text)) return "the text is not UTF-8";
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return "the text holds a control character";
  return std::nullopt;
}

bool ParseNumber(const std::string& s, double& out) {
  // Plain decimal only: no hex, no "inf"/"nan".
  if (s.empty() || s.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
  // The character filter alone lets "1-2" through, but strtod stops after the 1, so the end test
  // refuses it. "1e999" overflows and is refused through errno, which must be cleared first
  // because strtod does not reset it.
  char* end = nullptr;
  errno = 0;
  out = std::strtod(s.c_str(), &end);
  return errno == 0 && end == s.c_str() + s.size() && std::isfinite(out);
}

// The syntax of one command: Parse checks the word count against it and quotes the usage in its
// errors.
struct Shape {
  const char* name;
  ScriptCommand::Op op;
  int minNumbers, maxNumbers;  // numeric arguments after an optional text argument
  bool text;                   // first argument is text
  const char* usage;
};

// Parse branches off for `type` and `pad` before it counts arguments, so the counts in those two
// rows have no effect.
const Shape kShapes[] = {
    {"wait", ScriptCommand::Op::Wait, 1, 1, false, "wait SECONDS"},
    {"frames", ScriptCommand::Op::Frames, 1, 1, false, "frames N"},
    {"down", ScriptCommand::Op::Down, 2, 2, false, "down X Y"},
    {"move", ScriptCommand::Op::Move, 2, 2, false, "move X Y"},
    {"up", ScriptCommand::Op::Up, 2, 2, false, "up X Y"},
    {"tap", ScriptCommand::Op::Tap, 2, 2, false, "tap X Y"},
    {"drag", ScriptCommand::Op::Drag, 5, 5, false, "drag X1 Y1 X2 Y2 SECONDS"},
    {"click", ScriptCommand::Op::Click, 0, 0, true, "click NAME_OR_PATH"},
    {"popup", ScriptCommand::Op::Popup, 0, 0, true, "popup NAME"},
    {"key", ScriptCommand::Op::Key, 0, 0, true, kKeyUsage},
    {"keydown", ScriptCommand::Op::KeyDown, 0, 0, true, "keydown NAME (as for key)"},
    {"keyup", ScriptCommand::Op::KeyUp, 0, 0, true, "keyup NAME (as for key)"},
    {"pad", ScriptCommand::Op::Pad, 0, 0, true, kPadUsage},
    {"type", ScriptCommand::Op::Type, 0, 0, true, "type TEXT"},
    {"until", ScriptCommand::Op::Until, 0, 1, true, "until MESSAGE [SECONDS]"},
    {"scene", ScriptCommand::Op::Scene, 0, 1, true, "scene NAME [SECONDS]"},
    {"screenshot", ScriptCommand::Op::Screenshot, 0, 0, true, "screenshot FILE"},
    {"dump", ScriptCommand::Op::Dump, 0, 0, true, "dump FILE"},
    {"quit", ScriptCommand::Op::Quit, 0, 0, false, "quit"},
    {"kill", ScriptCommand::Op::Kill, 0, 0, false, "kill"},
    {"clock", ScriptCommand::Op::Clock, 1, 1, false, "clock SECONDS"},
};

// Stores the action in text, the button in name and the stick axes in numbers; returns the error
// message, or nullopt when the line is good. StepPad depends on the button name having been
// checked here.
std::optional<std::string> ParsePad(const std::vector<std::string>& w, ScriptCommand& cmd) {
  if (w.size() < 2) return std::string("missing argument; usage: ") + kPadUsage;
  cmd.text = w[1];
  if (cmd.text == "connect" || cmd.text == "disconnect") {
    if (w.size() != 2) return std::string("wrong number of arguments; usage: ") + kPadUsage;
    return std::nullopt;
  }
  if (cmd.text == "press" || cmd.text == "down" || cmd.text == "up") {
    if (w.size() != 3) return std::string("wrong number of arguments; usage: ") + kPadUsage;
    if (!ScriptPadButton(w[2])) return "unknown gamepad button '" + w[2] + "'; usage: " + kPadUsage;
    cmd.name = w[2];
    return std::nullopt;
  }
  if (cmd.text == "stick") {
    if (w.size() != 4) return std::string("wrong number of arguments; usage: ") + kPadUsage;
    for (std::size_t i = 2; i < 4; ++i) {
      double v = 0;
      if (!ParseNumber(w[i], v)) return "bad number '" + w[i] + "'; usage: " + kPadUsage;
      // Each axis is checked separately, so a corner such as 1 1 is accepted.
      if (std::abs(v) > 1) return "the stick goes from -1 to 1 each way";
      cmd.numbers.push_back(v);
    }
    return std::nullopt;
  }
  return "unknown gamepad action '" + cmd.text + "'; usage: " + kPadUsage;
}

}  // namespace

// Splits at each '+': for "shift+left" the first plus is at 5, giving "shift", and the next piece
// starts at 6, giving "left". An empty piece, as in "shift+" or an empty string, matches no name
// and makes the whole result nullopt. Keys keep the order in which they were written.
std::optional<std::vector<engine::Key>> ScriptKeys(const std::string& names) {
  std::vector<engine::Key> keys;
  std::size_t start = 0;
  for (;;) {
    const std::size_t plus = names.find('+', start);
    const std::string one = names.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
    const auto it =
        std::find_if(std::begin(kScriptKeys), std::end(kScriptKeys), [&](const NamedKey& k) { return one == k.name; });
    if (it == std::end(kScriptKeys)) return std::nullopt;
    keys.push_back(it->key);
    if (plus == std::string::npos) return keys;
    start = plus + 1;
  }
}

std::optional<engine::PadButton> ScriptPadButton(const std::string& name) {
  for (const auto& b : kPadButtons)
    if (name == b.name) return b.button;
  return std::nullopt;
}

// Nothing is returned from a script with a bad line, not even the good commands before it. Blank
// and comment-only lines are skipped but still counted, so error line numbers match the file.
std::optional<Script> Script::Parse(const std::string& text, const std::string& fileName, std::string& error) {
  Script script;
  script.fileName = fileName;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  auto fail = [&](const std::string& msg) {
    error = EscapeForTerminal(fileName + ":" + std::to_string(lineNo) + ": " + msg);
    return std::nullopt;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    // The cut comes before anything else is read, so '#' ends the line even inside `type` text or
    // a file name.
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    std::vector<std::string> w;
    // Splitting on whitespace also drops the carriage return of a CRLF line. It means that a name
    // or path argument cannot contain a space; only `type` keeps them.
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    const Shape* shape = nullptr;
    for (const auto& s : kShapes)
      if (w[0] == s.name) shape = &s;
    if (!shape) return fail("unknown command '" + w[0] + "'");
    ScriptCommand cmd{shape->op, lineNo, {}, {}, {}};
    if (shape->op == ScriptCommand::Op::Type) {
      // The rest of the line, spaces inside it kept.
      std::string rest = raw.substr(raw.find(w[0]) + w[0].size());
      // If only blanks follow the command, the search gives npos and this erases everything, which
      // the empty test below then reports. "type  a b " ends up as "a b".
      rest.erase(0, rest.find_first_not_of(" \t"));
      rest.erase(rest.find_last_not_of(" \t\r") + 1);
      if (rest.empty()) return fail("missing argument; usage: " + std::string(shape->usage));
      if (auto bad = TypedTextProblem(rest)) return fail(*bad + "; usage: " + std::string(shape->usage));
      cmd.text = std::move(rest);
      script.commands.push_back(std::move(cmd));
      continue;
    }
    if (shape->op == ScriptCommand::Op::Pad) {
      if (auto bad = ParsePad(w, cmd)) return fail(*bad);
      script.commands.push_back(std::move(cmd));
      continue;
    }
    std::size_t next = 1;
    // A text argument takes the second word, so numbers start at index 2 instead of 1.
    if (shape->text) {
      if (w.size() < 2) return fail("missing argument; usage: " + std::string(shape->usage));
      cmd.text = w[1];
      next = 2;
    }
    // For `until NAME 5` there are three words and next is 2, so one number was given, within the
    // allowed 0 to 1. `click Big Button` also leaves one, but click allows none and the line is
    // refused.
    const int given = static_cast<int>(w.size() - next);
    if (given < shape->minNumbers || given > shape->maxNumbers)
      return fail("wrong number of arguments; usage: " + std::string(shape->usage));
    for (std::size_t i = next; i < w.size(); ++i) {
      double v = 0;
      if (!ParseNumber(w[i], v)) return fail("bad number '" + w[i] + "'; usage: " + std::string(shape->usage));
      cmd.numbers.push_back(v);
    }
    // An index past the given numbers passes, which is how `until` and `scene` may leave out their
    // limit.
    const auto seconds = [&](std::size_t i) -> std::optional<std::string> {
      if (i >= cmd.numbers.size()) return std::nullopt;
      if (cmd.numbers[i] < 0) return "seconds must not be negative";
      if (cmd.numbers[i] > kMaxRunSeconds)
        return "at most " + std::to_string(static_cast<long>(kMaxRunSeconds)) + " seconds";
      return std::nullopt;
    };
    // The count is of single values, not of points: 2 for one point, 4 for the two ends of a drag.
    const auto points = [&](std::size_t count) -> std::optional<std::string> {
      for (std::size_t i = 0; i < count; ++i)
        if (std::abs(cmd.numbers[i]) > kMaxCoordinate)
          return "coordinates must lie within " + std::to_string(static_cast<long>(kMaxCoordinate)) +
                 " of the screen's origin";
      return std::nullopt;
    };
    std::optional<std::string> bad;
    // The argument count was checked above, so the indexes used in these cases exist for the
    // commands that require them.
    switch (cmd.op) {
      case ScriptCommand::Op::Wait:
      case ScriptCommand::Op::Until:
      case ScriptCommand::Op::Scene:
        bad = seconds(0);
        break;
      case ScriptCommand::Op::Down:
      case ScriptCommand::Op::Move:
      case ScriptCommand::Op::Up:
      case ScriptCommand::Op::Tap:
        bad = points(2);
        break;
      case ScriptCommand::Op::Drag:
        bad = points(4);
        if (!bad) bad = seconds(4);
        break;
      case ScriptCommand::Op::Frames:
        // Any spelling of a whole number will do: "1e3" gives 1000 frames, while "2.5" differs
        // from its floor of 2 and is refused.
        if (cmd.numbers[0] < 0 || cmd.numbers[0] != std::floor(cmd.numbers[0]))
          bad = "frames needs a whole number of frames";
        else if (cmd.numbers[0] > static_cast<double>(kMaxRunFrames))
          bad = "at most " + std::to_string(kMaxRunFrames) + " frames";
        break;
      case ScriptCommand::Op::Clock:
        // Negative values are allowed here, since the clock may also be moved back.
        if (cmd.numbers[0] != std::floor(cmd.numbers[0]))
          bad = "clock needs a whole number of seconds";
        else if (std::abs(cmd.numbers[0]) > kMaxClockSeconds)
          bad = "the clock moves at most " + std::to_string(static_cast<long>(kMaxClockSeconds)) + " seconds";
        break;
      case ScriptCommand::Op::Key:
      case ScriptCommand::Op::KeyDown:
      case ScriptCommand::Op::KeyUp:
        // Only a lone backspace under `key` passes; in `keydown`, `keyup` or a combination it goes
        // to ScriptKeys and is refused as unknown.
        if (cmd.op == ScriptCommand::Op::Key && cmd.text == "backspace") break;
        if (!ScriptKeys(cmd.text)) bad = "unknown key '" + cmd.text + "'; usage: " + kKeyUsage;
        break;
      default:
        break;
    }
    if (bad) return fail(*bad);
    script.commands.push_back(std::move(cmd));
  }
  return script;
}

}  // namespace app
