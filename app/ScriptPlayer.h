#pragma once
// Plays a parsed Script against the running game, one step per frame: it feeds the input layer before
// the frame runs and waits on virtual (unscaled) time, frames, bus messages or scene changes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/Script.h"

namespace app {

class ScriptPlayer {
 public:
  struct Hooks {
    /// Presses and releases the active, interactable button at a name or path; false + error otherwise.
    std::function<bool(const std::string& target, std::string& error)> click;
    /// Opens a popup by its kind's name, as the button that opens it would; false + error otherwise.
    std::function<bool(const std::string& popup, std::string& error)> popup;
    /// How many times a bus message has been sent so far; nullopt when the name is unknown.
    std::function<std::optional<std::uint64_t>(const std::string& message)> messageCount;
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    std::function<bool(const std::string& file, std::string& error)> dump;
  };
  enum class Status { Running, Finished, Failed, Killed };

  ScriptPlayer(Script script, Hooks hooks);

  /// Call once per frame before the engine runs it. Returns Finished after the last command or `quit`,
  /// Killed at `kill` (the host ends the process at once, as a kill would), Failed with
  /// error() = "FILE:LINE: message".
  Status BeforeFrame();
  const std::string& error() const { return error_; }
  bool quitRequested() const { return quit_; }

  static constexpr double kDefaultLimitSeconds = 60;

 private:
  bool Step(const ScriptCommand& c);  // true = command finished
  bool StepPad(const ScriptCommand& c);
  Status Fail(const ScriptCommand& c, const std::string& msg);

  Script script_;
  Hooks hooks_;
  std::size_t pc_ = 0;
  bool started_ = false;  // current command began
  double startTime_ = 0;
  std::int64_t startFrame_ = 0;
  std::uint64_t startCount_ = 0;
  int phase_ = 0;
  std::string error_;
  std::string pendingError_;
  bool quit_ = false;
  bool kill_ = false;
  bool textKey_ = false;     // the last `key` went to a text field (it takes effect in the next frame)
  bool virtualPad_ = false;  // `pad connect` plugged in the script's controller
};

}  // namespace app
