#pragma once
// Pointer, touch and key state of one frame, plus the application's pause/focus notifications.
//
// Positions are logical screen pixels (1080x1920 unless SetScreenSize says otherwise) with the origin at the
// BOTTOM-LEFT, the game's convention. Feeds that think top-left (SDL, the script player) convert with
// FromTopLeft: y_bottom = height - y_top.
//
// Frame order: BeginFrame(), then the feeds call Inject* (SdlEventTranslator, a script, a bot), then game
// code reads. BeginFrame turns last frame's Began/Moved touches into Stationary, drops Ended/Canceled ones
// and clears every "this frame" flag (mouse/key down and up).
// The mouse is the first touch: button 0 down/move/up drives a touch like a finger. Fingers in turn drive
// mouse button 0 (the first finger down while the button is free), so code that reads the mouse works on a
// phone too. A touch that begins and ends before a frame is read still shows Began in that frame and Ended
// in the next, so a quick tap is never lost.
//
// Keys are held by any of their sources (the keyboard, a game controller's button, its stick) and let go
// when the last one lets go; a controller plays as keys (see KeyOfPad) beside its own button state.
//
// Input::Global() is the process-wide instance the engine feeds; tests call Input::Global().Reset().
// Main thread only.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;    // lowest free number at touch-down, reused once the touch is gone
  Vec2 position;       // logical px, bottom-left origin
  Vec2 deltaPosition;  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

enum class Key {
  Back,        // Escape, the phone's back key
  Fullscreen,  // F11; pressing it also raises the fullscreen toggle request
  Left,        // the arrow keys
  Right,
  Up,
  Down,
  Enter,  // Return or keypad Enter (while a text field has the focus it submits instead)
  Space,
  Shift,  // either Shift
  A,
  D,
  R,
  F,
  P,
  End,
};
inline constexpr int kKeyCount = static_cast<int>(Key::End) + 1;

/// Buttons of a game controller, by position (the bottom face button is A).
enum class PadButton { A, B, X, Y, Start, Up, Down, Left, Right, LeftShoulder, RightShoulder };
inline constexpr int kPadButtonCount = static_cast<int>(PadButton::RightShoulder) + 1;

/// One piece of text entry, in the order it happened within the frame. Text is UTF-8 as typed or pasted
/// (a paste may hold line breaks or other control characters; the text field decides what it keeps).
struct TextInputEvent {
  enum class Kind { Text, Backspace, Submit };
  Kind kind = Kind::Text;
  std::string text;  // Kind::Text only
  bool operator==(const TextInputEvent&) const = default;
};

/// Delivered by the engine to components as OnApplicationPause(value) / OnApplicationFocus(value).
struct AppEvent {
  enum class Kind { Pause, Focus };
  Kind kind;
  bool value;  // Pause: true = went to the background / minimised. Focus: true = focus gained.
  bool operator==(const AppEvent&) const = default;
};

class Input {
 public:
  static constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle
  /// Source id of the touch the mouse drives; finger ids from SDL are never this value.
  static constexpr std::int64_t kMouseSource = std::numeric_limits<std::int64_t>::min();

  static Input& Global();
  /// Back to a fresh state: no touches, nothing held, no queued events, default screen size.
  void Reset();

  void SetScreenSize(Vec2 logicalSize);
  Vec2 ScreenSize() const { return screen_; }
  Vec2 FromTopLeft(Vec2 topLeft) const { return {topLeft.x, screen_.y - topLeft.y}; }
  Vec2 ToTopLeft(Vec2 bottomLeft) const { return {bottomLeft.x, screen_.y - bottomLeft.y}; }

  void BeginFrame();

  // --- reading ---
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  /// 0 <= index < TouchCount() (else std::out_of_range), ordered by fingerId: GetTouch(0) is the first finger.
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)).touch; }
  std::vector<Touch> Touches() const;

  bool GetMouseButton(int button) const;      // held
  bool GetMouseButtonDown(int button) const;  // pressed this frame
  bool GetMouseButtonUp(int button) const;    // released this frame
  Vec2 MousePosition() const { return mouse_; }
  /// Mouse-wheel notches turned this frame: positive away from the user (up), negative towards.
  float WheelSteps() const { return wheel_; }

  bool GetKey(Key key) const { return keys_[Index(key)].button.held; }
  bool GetKeyDown(Key key) const { return keys_[Index(key)].button.down; }
  bool GetKeyUp(Key key) const { return keys_[Index(key)].button.up; }

  /// Any source holds the key: the keyboard, or a game controller's button or stick that stands for it.
  /// A controller plays as a keyboard: the d-pad and the left stick are the arrows, A is Enter, B the back
  /// key, Start is P, X is R, Y is F and the shoulder buttons are Shift.
  static std::optional<Key> KeyOfPad(PadButton button);
  /// Game controllers connected, and what the first of them holds (all of them together).
  int PadCount() const { return pads_; }
  bool GetPadButton(PadButton b) const { return padButtons_[static_cast<std::size_t>(b)].held; }
  bool GetPadButtonDown(PadButton b) const { return padButtons_[static_cast<std::size_t>(b)].down; }
  Vec2 PadStick() const { return stick_; }
  /// The stick counts as an arrow key past this deflection, and lets it go again below the release one.
  static constexpr float kStickPress = 0.5f;
  static constexpr float kStickRelease = 0.3f;

  /// True once per F11 press (survives BeginFrame until the app has taken it).
  bool ConsumeFullscreenToggle();
  bool QuitRequested() const { return quit_; }
  /// Pause/focus changes in arrival order, drained by the call. Repeats of the current state are dropped.
  std::vector<AppEvent> TakeAppEvents();
  bool IsApplicationPaused() const { return paused_; }
  bool HasFocus() const { return focused_; }

  // --- feeding (positions: logical px, bottom-left origin) ---
  void InjectMouseDown(int button, Vec2 position);
  void InjectMouseMove(Vec2 position);
  void InjectMouseUp(int button, Vec2 position);
  /// Wheel notches, added up over the frame (cleared by BeginFrame).
  void InjectWheel(float steps) { wheel_ += steps; }
  void InjectPointerDown(Vec2 position) { InjectMouseDown(0, position); }
  void InjectPointerMove(Vec2 position) { InjectMouseMove(position); }
  void InjectPointerUp(Vec2 position) { InjectMouseUp(0, position); }

  /// `source` identifies the finger in the feed (SDL's finger id); fingerIds are assigned here.
  void InjectTouchDown(std::int64_t source, Vec2 position);
  void InjectTouchMove(std::int64_t source, Vec2 position);
  void InjectTouchUp(std::int64_t source, Vec2 position);
  /// Ends a touch as Canceled; a simulated mouse button is released without a GetMouseButtonUp.
  void InjectTouchCancel(std::int64_t source);
  void CancelAllTouches();

  void InjectKeyDown(Key key);
  void InjectKeyUp(Key key);

  // --- game controllers: plugged in and out, buttons, the left stick (-1..1 each way, +y up) ---
  void InjectPadConnected();
  /// The last controller going releases whatever the controllers held.
  void InjectPadDisconnected();
  void InjectPadButton(PadButton button, bool down);
  void InjectPadStick(Vec2 stick);

  // --- text entry: typed text, backspace and enter (Return), kept for one frame like the keys ---
  const std::vector<TextInputEvent>& TextEvents() const { return textEvents_; }
  void InjectText(std::string utf8);
  void InjectBackspace();
  void InjectSubmit();
  /// A focused text field asks for text entry (the window then starts SDL text input, which on a phone
  /// also shows the keyboard); it asks again for nothing when it loses the focus.
  void SetTextInputWanted(bool on) { textWanted_ = on; }
  bool TextInputWanted() const { return textWanted_; }

  void InjectApplicationPause(bool paused);
  void InjectApplicationFocus(bool focused);
  void RequestQuit() { quit_ = true; }
  void ClearQuitRequest() { quit_ = false; }

  void SetSimulateMouseWithTouches(bool on) { simulateMouse_ = on; }

 private:
  struct Slot {
    Touch touch;
    std::int64_t source = 0;
    std::optional<TouchPhase> pendingEnd;  // ended in the frame it began; shown next frame
    bool Active() const;
  };
  struct Button {
    bool held = false, down = false, up = false;
  };
  // Who holds a key: the keyboard, a controller button, the stick.
  enum Source : unsigned { kKeyboard = 1, kPadButton = 2, kStick = 4 };
  struct KeyState {
    Button button;
    unsigned sources = 0;
  };
  static constexpr int kKeys = kKeyCount;
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

  Slot* FindActive(std::int64_t source);
  void BeginTouch(std::int64_t source, Vec2 position);
  void MoveTouch(std::int64_t source, Vec2 position);
  void EndTouch(std::int64_t source, Vec2 position, TouchPhase how);
  void Press(Button& b);
  void Release(Button& b, bool report);

  Vec2 screen_{1080, 1920};
  std::vector<Slot> touches_;
  Button mouseButtons_[kMouseButtons];
  Vec2 mouse_;
  float wheel_ = 0;
  std::optional<std::int64_t> mouseFinger_;  // finger that currently drives mouse button 0
  bool simulateMouse_ = true;
  void HoldKey(Key key, unsigned source, bool down);
  void StickToArrows(Vec2 stick);

  KeyState keys_[kKeys];
  int pads_ = 0;
  Button padButtons_[kPadButtonCount];
  Vec2 stick_;
  bool fullscreenToggle_ = false;
  bool quit_ = false;
  bool paused_ = false;
  bool focused_ = true;
  std::vector<AppEvent> appEvents_;
  std::vector<TextInputEvent> textEvents_;
  bool textWanted_ = false;
};

}  // namespace engine
