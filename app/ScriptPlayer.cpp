/*
 * Runs a parsed script by feeding the input layer and polling the game, a little before each
 * frame. BeforeFrame holds the position in the command list and calls Step on the current command
 * until it reports that it is done; commands spread over several frames remember their progress in
 * the start marks and the phase. Step reports failure through pendingError_, and `quit` and `kill`
 * through flags, which BeforeFrame turns into a status. The script must come from Script::Parse,
 * whose checks are not repeated here.
 */
#include "app/ScriptPlayer.h"

#include <algorithm>
#include <memory>

#include "app/TerminalText.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/DateTime.h"

namespace app {

using engine::Input;
using engine::Vec2;
using Op = ScriptCommand::Op;

ScriptPlayer::ScriptPlayer(Script script, Hooks hooks) : script_(std::move(script)), hooks_(std::move(hooks)) {}

ScriptPlayer::Status ScriptPlayer::Fail(const ScriptCommand& c, const std::string& msg) {
  error_ = EscapeForTerminal(script_.fileName + ":" + std::to_string(c.line) + ": " + msg);
  return Status::Failed;
}

// A command that is not done keeps its place, so the next call steps it again. An empty script
// finishes on the first call.
ScriptPlayer::Status ScriptPlayer::BeforeFrame() {
  // Commands that finish at once run back to back in one frame; the first that waits ends the turn.
  while (pc_ < script_.commands.size()) {
    const ScriptCommand& c = script_.commands[pc_];
    pendingError_.clear();
    const bool done = Step(c);
    // The error is tested before the result of Step, because failing commands may return either
    // true or false.
    if (!pendingError_.empty()) return Fail(c, pendingError_);
    if (kill_) return Status::Killed;
    if (quit_) return Status::Finished;
    if (!done) return Status::Running;
    ++pc_;
    // Clears the progress of the finished command, so that the next one takes its own start time
    // and frame and begins at phase 0.
    started_ = false;
    phase_ = 0;
    // Input commands take effect in the frame that follows; let that frame run before the next one.
    if (c.op == Op::Down || c.op == Op::Move || c.op == Op::Up || c.op == Op::Click || c.op == Op::Type ||
        (c.op == Op::Key && textKey_) || c.op == Op::KeyDown || c.op == Op::KeyUp || c.op == Op::Popup ||
        c.op == Op::Pad)
      return Status::Running;
  }
  return Status::Finished;
}

namespace {

/// The wall clock of a scripted run: the system's, moved by the script's `clock` commands.
class ScriptClock final : public engine::ClockSource {
 public:
  engine::DateTime Now() const override { return system_.Now().AddSeconds(offset); }
  std::int64_t offset = 0;

 private:
  engine::SystemClock system_;
};

// The clock source is replaced only at the first `clock` command and then kept for the life of the
// process. Moves add up: 60 followed by -10 leaves the clock 50 seconds ahead.
void MoveWallClock(std::int64_t seconds) {
  static std::shared_ptr<ScriptClock> clock;
  if (!clock) {
    clock = std::make_shared<ScriptClock>();
    engine::SetClockSource(clock);
  }
  clock->offset += seconds;
}

}  // namespace

bool ScriptPlayer::Step(const ScriptCommand& c) {
  Input& in = Input::Global();
  const double now = engine::Time::unscaledTime();
  const std::int64_t frame = engine::Time::frameCount();
  // Taken on the first call for a command only; waits, drags and time limits are measured from
  // here.
  if (!started_) {
    started_ = true;
    startTime_ = now;
    startFrame_ = frame;
  }
  auto point = [&](std::size_t i) {
    return in.FromTopLeft(Vec2{static_cast<float>(c.numbers[i]), static_cast<float>(c.numbers[i + 1])});
  };
  switch (c.op) {
    case Op::Wait:
      // The small margin absorbs rounding in the summed frame times. The frame test makes even
      // `wait 0` let one frame pass, whereas `frames 0` finishes at once.
      return now - startTime_ + 1e-9 >= c.numbers[0] && frame > startFrame_;
    case Op::Frames:
      return frame - startFrame_ >= static_cast<std::int64_t>(c.numbers[0]);
    case Op::Clock:
      MoveWallClock(static_cast<std::int64_t>(c.numbers[0]));
      return true;
    case Op::Down:
      in.InjectPointerDown(point(0));
      return true;
    case Op::Move:
      in.InjectPointerMove(point(0));
      return true;
    case Op::Up:
      in.InjectPointerUp(point(0));
      return true;
    case Op::Tap:
      // Press and release go in on separate calls, so the game runs a frame with the pointer down.
      if (phase_ == 0) {
        in.InjectPointerDown(point(0));
        phase_ = 1;
        return false;
      }
      in.InjectPointerUp(point(0));
      return true;
    case Op::Drag: {
      const Vec2 a = point(0), b = point(2);
      const double seconds = c.numbers[4];
      if (phase_ == 0) {
        in.InjectPointerDown(a);
        phase_ = 1;
        return false;
      }
      // A drag of zero seconds jumps straight to the end, which also avoids dividing by zero.
      // Halfway through a 0.5 second drag, at 0.25, t is 0.5 and the pointer is at the midpoint.
      const double t = seconds <= 0 ? 1.0 : std::min(1.0, (now - startTime_) / seconds);
      const Vec2 p = a + (b - a) * static_cast<float>(t);
      // The pointer is moved to the exact end point, and a frame runs there, before the release.
      // With zero seconds the calls are down, move to the end, then up.
      if (t < 1.0 || phase_ == 1) {
        in.InjectPointerMove(p);
        if (t >= 1.0) phase_ = 2;
        return false;
      }
      in.InjectPointerUp(b);
      return true;
    }
    case Op::Click: {
      if (!hooks_.click) {
        pendingError_ = "click is not available in this build";
        return true;
      }
      std::string err;
      if (!hooks_.click(c.text, err)) pendingError_ = err;
      return true;
    }
    case Op::Popup: {
      std::string err;
      if (!hooks_.popup)
        pendingError_ = "popup is not available in this build";
      else if (!hooks_.popup(c.text, err))
        pendingError_ = err;
      return true;
    }
    case Op::Key: {
      // Enter and Backspace belong to a text field that takes the typing, as on the keyboard.
      textKey_ = c.text == "backspace" || (c.text == "enter" && in.TextInputWanted());
      // These finish in one call, and BeforeFrame reads textKey_ to end the turn after them. Other
      // keys need two calls, down and then up.
      if (textKey_) {
        if (c.text == "enter")
          in.InjectSubmit();
        else
          in.InjectBackspace();
        return true;
      }
      // Dereferenced below without a test, because Parse has already refused unknown names.
      const auto keys = ScriptKeys(c.text);
      if (phase_ == 0) {
        for (engine::Key k : *keys) in.InjectKeyDown(k);
        phase_ = 1;
        return false;
      }
      for (engine::Key k : *keys) in.InjectKeyUp(k);
      return true;
    }
    case Op::KeyDown:
    case Op::KeyUp: {
      const auto keys = ScriptKeys(c.text);  // kept: the loop must not run over a temporary's inside
      for (engine::Key k : *keys) {
        if (c.op == Op::KeyDown)
          in.InjectKeyDown(k);
        else
          in.InjectKeyUp(k);
      }
      return true;
    }
    case Op::Pad:
      return StepPad(c);
    case Op::Type:
      in.InjectText(c.text);
      return true;
    case Op::Until: {
      const double limit = c.numbers.empty() ? kDefaultLimitSeconds : c.numbers[0];
      std::optional<std::uint64_t> count = hooks_.messageCount ? hooks_.messageCount(c.text) : std::nullopt;
      if (!count) {
        pendingError_ = hooks_.messageCount ? "unknown message '" + c.text + "'"
                                            : "until needs the message bus, which this build does not have";
        return true;
      }
      // The first call only records the count, so messages sent before the command began do not
      // satisfy it: starting from 3, it finishes when the count reaches 4.
      if (phase_ == 0) {
        startCount_ = *count;
        phase_ = 1;
        return false;
      }
      if (*count > startCount_) return true;
      // Tested after the count, so a message seen on the last polled frame still wins over the
      // timeout.
      if (now - startTime_ > limit)
        pendingError_ = "timed out after " + std::to_string(static_cast<int>(limit)) + " s waiting for message " + c.text;
      return false;
    }
    case Op::Scene: {
      const double limit = c.numbers.empty() ? kDefaultLimitSeconds : c.numbers[0];
      auto* s = engine::Engine::Get().scenes().activeScene();
      // Finishes at once if the scene is already active. A pending load holds it back, since the
      // active scene may be about to change.
      if (s && s->name() == c.text && !engine::Engine::Get().scenes().hasPendingLoad()) return true;
      if (now - startTime_ > limit)
        pendingError_ = "timed out after " + std::to_string(static_cast<int>(limit)) + " s waiting for scene " +
                        c.text + " (active: " + (s ? s->name() : std::string("none")) + ")";
      return false;
    }
    case Op::Screenshot:
    case Op::Dump: {
      auto& hook = c.op == Op::Screenshot ? hooks_.screenshot : hooks_.dump;
      std::string err;
      if (!hook)
        pendingError_ = "not available in this build";
      else if (!hook(c.text, err))
        pendingError_ = err;
      return true;
    }
    case Op::Quit:
      quit_ = true;
      return true;
    case Op::Kill:
      kill_ = true;
      return true;
  }
  return true;
}

// Like Step, returns true when finished and reports errors through pendingError_. All actions but
// `connect` need the virtual pad to be connected first.
bool ScriptPlayer::StepPad(const ScriptCommand& c) {
  Input& in = Input::Global();
  if (c.text == "connect") {
    if (virtualPad_)
      pendingError_ = "a virtual gamepad is connected already";
    else
      in.InjectPadConnected();
    virtualPad_ = true;
    return true;
  }
  if (!virtualPad_) {
    pendingError_ = "no virtual gamepad: 'pad connect' first";
    return true;
  }
  if (c.text == "disconnect") {
    in.InjectPadDisconnected();
    virtualPad_ = false;
    return true;
  }
  if (c.text == "stick") {
    in.InjectPadStick({static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1])});
    return true;
  }
  // Only press, down and up get this far, and Parse has checked their button name.
  const engine::PadButton button = *ScriptPadButton(c.name);
  if (c.text == "down" || c.text == "up") {
    in.InjectPadButton(button, c.text == "down");
    return true;
  }
  if (phase_ == 0) {  // press: down, and up on the next frame
    in.InjectPadButton(button, true);
    phase_ = 1;
    return false;
  }
  in.InjectPadButton(button, false);
  return true;
}

}  // namespace app
