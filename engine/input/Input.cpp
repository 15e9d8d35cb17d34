/*
 * Turns injected events into state that game code can read once per frame. Mouse, key and
 * controller buttons share Press and Release, which ignore repeats and set the down and up flags.
 * Mouse and finger feeds meet in BeginTouch, MoveTouch and EndTouch, which find a touch by its
 * feed's source id, not by its fingerId; mouseFinger_ remembers which finger owns mouse button 0.
 * Keyboard, controller buttons and stick meet in HoldKey, which keeps one bit per source.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <utility>

namespace engine {

Input& Input::Global() {
  static Input instance;
  return instance;
}

// Assigning a fresh object also puts the settings back: simulating the mouse with touches is on
// again and text input is not wanted.
void Input::Reset() { *this = Input{}; }

void Input::SetScreenSize(Vec2 logicalSize) {
  // A size with a zero or negative side is ignored and the old one stays;
  // SdlEventTranslator::Letterbox divides by both sides.
  if (logicalSize.x > 0 && logicalSize.y > 0) screen_ = logicalSize;
}

// A touch with a pending end still shows Began but counts as over, so another down from the same
// source in that frame starts a new touch instead of moving the old one.
bool Input::Slot::Active() const {
  return !pendingEnd && touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
}

// Removal comes before the phase update: a touch that becomes Ended here through pendingEnd must
// stay visible for one frame and is dropped by the next call. Held flags, mouseFinger_, the
// fullscreen request and the queued app events carry over.
void Input::BeginFrame() {
  std::erase_if(touches_, [](const Slot& s) {
    return s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled;
  });
  for (Slot& s : touches_) {
    s.touch.deltaPosition = {};
    s.touch.phase = s.pendingEnd.value_or(TouchPhase::Stationary);
    s.pendingEnd.reset();
  }
  for (Button& b : mouseButtons_) b.down = b.up = false;
  for (KeyState& k : keys_) k.button.down = k.button.up = false;
  for (Button& b : padButtons_) b.down = b.up = false;
  textEvents_.clear();
  wheel_ = 0;
}

void Input::InjectText(std::string utf8) {
  if (!utf8.empty()) textEvents_.push_back({TextInputEvent::Kind::Text, std::move(utf8)});
}
void Input::InjectBackspace() { textEvents_.push_back({TextInputEvent::Kind::Backspace, {}}); }
void Input::InjectSubmit() { textEvents_.push_back({TextInputEvent::Kind::Submit, {}}); }

std::vector<Touch> Input::Touches() const {
  std::vector<Touch> out;
  out.reserve(touches_.size());
  for (const Slot& s : touches_) out.push_back(s.touch);
  return out;
}

bool Input::GetMouseButton(int button) const {
  return button >= 0 && button < kMouseButtons && mouseButtons_[button].held;
}
bool Input::GetMouseButtonDown(int button) const {
  return button >= 0 && button < kMouseButtons && mouseButtons_[button].down;
}
bool Input::GetMouseButtonUp(int button) const {
  return button >= 0 && button < kMouseButtons && mouseButtons_[button].up;
}

bool Input::ConsumeFullscreenToggle() { return std::exchange(fullscreenToggle_, false); }

std::vector<AppEvent> Input::TakeAppEvents() { return std::exchange(appEvents_, {}); }

// --- touches ---

Input::Slot* Input::FindActive(std::int64_t source) {
  auto it =
      std::find_if(touches_.begin(), touches_.end(), [&](const Slot& s) { return s.source == source && s.Active(); });
  // The pointer leads into touches_, so it is good only until the next insert or erase.
  return it == touches_.end() ? nullptr : &*it;
}

void Input::BeginTouch(std::int64_t source, Vec2 position) {
  if (FindActive(source)) {  // a repeated down from the feed: just follow the finger
    MoveTouch(source, position);
    return;
  }
  // Ids of touches that ended this frame are still taken until the next frame.
  int id = 0;
  // touches_ is sorted by fingerId, so the first entry whose id differs from its index marks the
  // lowest free number. Ids 0, 1, 3 stop at the third entry with id 2, and inserting there keeps
  // the order.
  auto pos = touches_.begin();
  for (; pos != touches_.end() && pos->touch.fingerId == id; ++pos) ++id;
  Slot slot;
  slot.touch = {id, position, {}, TouchPhase::Began};
  slot.source = source;
  touches_.insert(pos, slot);
}

void Input::MoveTouch(std::int64_t source, Vec2 position) {
  Slot* s = FindActive(source);
  if (!s || s->touch.position == position) return;
  // Several moves in one frame add up: x going 10, 14, 20 leaves a delta of 10.
  s->touch.deltaPosition += position - s->touch.position;
  s->touch.position = position;
  // Began is kept, so a touch that lands and moves within one frame is still seen as new.
  if (s->touch.phase == TouchPhase::Stationary) s->touch.phase = TouchPhase::Moved;
}

void Input::EndTouch(std::int64_t source, Vec2 position, TouchPhase how) {
  Slot* s = FindActive(source);
  if (!s) return;
  s->touch.deltaPosition += position - s->touch.position;
  s->touch.position = position;
  if (s->touch.phase == TouchPhase::Began) {
    s->pendingEnd = how;
  } else {
    s->touch.phase = how;
  }
}

void Input::Press(Button& b) {
  if (b.held) return;
  b.held = true;
  b.down = true;
}

void Input::Release(Button& b, bool report) {
  if (!b.held) return;
  b.held = false;
  if (report) b.up = true;
}

// --- mouse ---

void Input::InjectMouseDown(int button, Vec2 position) {
  mouse_ = position;
  if (button < 0 || button >= kMouseButtons || mouseButtons_[button].held) return;
  Press(mouseButtons_[button]);
  if (button == 0) BeginTouch(kMouseSource, position);
}

void Input::InjectMouseMove(Vec2 position) {
  mouse_ = position;
  MoveTouch(kMouseSource, position);
}

void Input::InjectMouseUp(int button, Vec2 position) {
  mouse_ = position;
  if (button < 0 || button >= kMouseButtons || !mouseButtons_[button].held) return;
  // Only the finger's own up or cancel may free the button; a mouse up in between changes just the
  // position.
  if (button == 0 && mouseFinger_) return;  // the button belongs to a finger right now
  Release(mouseButtons_[button], true);
  if (button == 0) EndTouch(kMouseSource, position, TouchPhase::Ended);
}

// --- fingers ---

void Input::InjectTouchDown(std::int64_t source, Vec2 position) {
  BeginTouch(source, position);
  // A second finger is a touch only. When the first one lifts, the other does not inherit the
  // button; it takes a new down event to claim it.
  if (simulateMouse_ && !mouseFinger_ && !mouseButtons_[0].held) {
    mouseFinger_ = source;
    mouse_ = position;
    Press(mouseButtons_[0]);
  }
}

void Input::InjectTouchMove(std::int64_t source, Vec2 position) {
  MoveTouch(source, position);
  if (mouseFinger_ == source) mouse_ = position;
}

void Input::InjectTouchUp(std::int64_t source, Vec2 position) {
  EndTouch(source, position, TouchPhase::Ended);
  if (mouseFinger_ == source) {
    mouse_ = position;
    Release(mouseButtons_[0], true);
    mouseFinger_.reset();
  }
}

void Input::InjectTouchCancel(std::int64_t source) {
  // Ending at the touch's own position adds no movement to its delta.
  if (Slot* s = FindActive(source)) EndTouch(source, s->touch.position, TouchPhase::Canceled);
  // The second case is the real mouse holding button 0 with no finger involved.
  if (mouseFinger_ == source || (source == kMouseSource && !mouseFinger_)) {
    Release(mouseButtons_[0], false);
    mouseFinger_.reset();
  }
}

void Input::CancelAllTouches() {
  std::vector<std::int64_t> sources;
  for (const Slot& s : touches_) {
    if (s.Active()) sources.push_back(s.source);
  }
  for (std::int64_t source : sources) InjectTouchCancel(source);
}

// --- keys and application ---

void Input::HoldKey(Key key, unsigned source, bool down) {
  // With Enter held by the keyboard (1) and a controller button (2), sources is 3. Letting the
  // controller button go leaves 1, so the key stays held and reports no up; Release runs only when
  // the last bit is cleared.
  KeyState& k = keys_[Index(key)];
  if (down) {
    const bool wasHeld = k.sources != 0;
    k.sources |= source;
    if (wasHeld) return;
    Press(k.button);
    if (key == Key::Fullscreen) fullscreenToggle_ = true;
  } else {
    k.sources &= ~source;
    if (k.sources == 0) Release(k.button, true);
  }
}

void Input::InjectKeyDown(Key key) { HoldKey(key, kKeyboard, true); }

void Input::InjectKeyUp(Key key) { HoldKey(key, kKeyboard, false); }

// --- game controllers ---

std::optional<Key> Input::KeyOfPad(PadButton button) {
  switch (button) {
    case PadButton::A:
      return Key::Enter;
    case PadButton::B:
      return Key::Back;
    case PadButton::X:
      return Key::R;
    case PadButton::Y:
      return Key::F;
    case PadButton::Start:
      return Key::P;
    case PadButton::Up:
      return Key::Up;
    case PadButton::Down:
      return Key::Down;
    case PadButton::Left:
      return Key::Left;
    case PadButton::Right:
      return Key::Right;
    case PadButton::LeftShoulder:
    case PadButton::RightShoulder:
      return Key::Shift;
  }
  // The switch covers each PadButton, so this is reached only by a value outside the enum.
  return std::nullopt;
}

void Input::InjectPadConnected() { ++pads_; }

void Input::InjectPadDisconnected() {
  if (pads_ == 0) return;
  if (--pads_ > 0) return;
  // Goes through the normal release path so that the keys these buttons stand for are let go as
  // well. Buttons that are not held report nothing.
  for (int b = 0; b < kPadButtonCount; ++b) InjectPadButton(static_cast<PadButton>(b), false);
  InjectPadStick({});
}

void Input::InjectPadButton(PadButton button, bool down) {
  Button& b = padButtons_[static_cast<std::size_t>(button)];
  if (down)
    Press(b);
  else
    Release(b, true);
  // Both shoulders stand for Shift: it is let go when neither holds it.
  if (button == PadButton::LeftShoulder || button == PadButton::RightShoulder) {
    // Has to come after the Press or Release above, because it reads the updated held flags.
    const bool either = GetPadButton(PadButton::LeftShoulder) || GetPadButton(PadButton::RightShoulder);
    HoldKey(Key::Shift, kPadButton, either);
    return;
  }
  if (const auto key = KeyOfPad(button)) HoldKey(*key, kPadButton, down);
}

void Input::InjectPadStick(Vec2 stick) {
  stick_ = {std::clamp(stick.x, -1.0f, 1.0f), std::clamp(stick.y, -1.0f, 1.0f)};
  StickToArrows(stick_);
}

void Input::StickToArrows(Vec2 stick) {
  // Hysteresis: a stick resting near the threshold does not chatter.
  const auto axis = [&](float v, Key negative, Key positive) {
    // The negative key sees the axis with its sign turned. At v = -0.6 Left is pressed (0.6 >
    // 0.5), at -0.4 it stays held, at -0.2 it is let go. A jump from -0.6 to 0.6 releases Left and
    // presses Right in one call.
    for (const auto& [key, value] : {std::pair{negative, -v}, std::pair{positive, v}}) {
      const bool held = (keys_[Index(key)].sources & kStick) != 0;
      if (!held && value > kStickPress) HoldKey(key, kStick, true);
      if (held && value < kStickRelease) HoldKey(key, kStick, false);
    }
  };
  axis(stick.x, Key::Left, Key::Right);
  axis(stick.y, Key::Down, Key::Up);
}

void Input::InjectApplicationPause(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  appEvents_.push_back({AppEvent::Kind::Pause, paused});
}

void Input::InjectApplicationFocus(bool focused) {
  // focused_ starts out true, so a focus gain at startup queues no event.
  if (focused == focused_) return;
  focused_ = focused;
  appEvents_.push_back({AppEvent::Kind::Focus, focused});
}

}  // namespace engine
