#pragma once
// Feeds SDL events into an Input.
//
// Coordinates: SDL reports mouse positions in window coordinates (top-left origin) and fingers as fractions
// 0..1 of the window; fingers are scaled by the window size first. `toLogical` then maps window coordinates
// to logical screen pixels, still top-left origin (undoing the letterbox); the translator flips the result
// to Input's bottom-left origin. Wire the renderer's letterbox with
//   translator.SetMapping([&m](Vec2 p, Vec2 window) { return m.WindowToLogical(p, window); });
// Without a mapping it letterboxes the logical screen into the window itself, centred and unrounded.
// If the renderer already rescales events (SDL_RenderSetLogicalSize), give an identity mapping.
//
// Mouse events that SDL made up from touches, and touches made up from the mouse, are skipped: Input does
// that pairing itself. Key repeats are skipped. Window size changes are followed for the finger scaling.
// Text entry: SDL_TEXTINPUT becomes Input text, Backspace (with its repeats) and Return/Enter become text
// events while a text field wants text, and Ctrl+V (or Shift+Insert) pastes the clipboard's text.
// While a text field takes the typing, only Escape and F11 act as keys: letters, Space and Enter are the field's.
// SyncTextInput starts or stops SDL text input to follow Input::TextInputWanted.
// Game controllers are opened as SDL announces them (also those present at start, once the caller has
// initialised SDL's game-controller subsystem) and closed when unplugged; their buttons and left stick
// reach Input, which plays them as keys.
// Call Handle for every event of the frame after Input::BeginFrame. Main thread; no SDL init needed
// (except for the clipboard and SyncTextInput, which need the video subsystem).
#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <functional>
#include <map>
#include <string>

#include "engine/input/Input.h"
#include "engine/math/Vec.h"

namespace engine {

class SdlEventTranslator {
 public:
  /// (position, window size), both in window coordinates -> logical px, top-left origin.
  using WindowToLogical = std::function<Vec2(Vec2 windowPos, Vec2 windowSize)>;

  SdlEventTranslator(Input& input, Vec2 windowSize, WindowToLogical toLogical = {});
  ~SdlEventTranslator();
  SdlEventTranslator(const SdlEventTranslator&) = delete;
  SdlEventTranslator& operator=(const SdlEventTranslator&) = delete;

  /// Applies one event; false when it means nothing to input.
  bool Handle(const SDL_Event& event);

  void SetWindowSize(Vec2 windowSize) { window_ = windowSize; }
  Vec2 WindowSize() const { return window_; }
  void SetMapping(WindowToLogical toLogical) { toLogical_ = std::move(toLogical); }
  /// Where a paste takes its text (SDL's clipboard unless set).
  using Clipboard = std::function<std::string()>;
  void SetClipboard(Clipboard clipboard) { clipboard_ = std::move(clipboard); }

  /// Starts or stops SDL text input when Input's wish has changed since the last call (the first call
  /// always applies it: SDL starts with text input on).
  void SyncTextInput();

  /// Window coordinates (top-left) to logical pixels (top-left), the logical screen scaled to fit and centred.
  static Vec2 Letterbox(Vec2 windowPos, Vec2 windowSize, Vec2 logicalSize);
  /// Window coordinates (top-left) to Input positions (logical, bottom-left).
  Vec2 ToInput(Vec2 windowPos) const;

 private:
  bool HandleTextKey(const SDL_KeyboardEvent& key);

  Input& input_;
  Vec2 window_;
  WindowToLogical toLogical_;
  Clipboard clipboard_;
  int textInputOn_ = -1;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;  // what SDL was last told; -1 before the first SyncTextInput
};

}  // namespace engine
