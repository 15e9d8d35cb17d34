#pragma once
// Moves a focus between the buttons of the top-most screen with the arrow keys (a controller's d-pad and
// stick arrive as arrows, see Input) and presses the focused one with Enter (a controller's A).
//
// A button can take the focus when it is interactable and the pointer could press it: the UI ray cast at
// its centre finds it (or a child of it without a button of its own) first. So a window's dimmed backdrop
// keeps the screen under it out of reach, exactly as it does for the finger.
// An arrow moves to the nearest focusable button in that direction: those in line with the focused one
// first, then those within 45 degrees of it; at the edge the focus stays. In a scrolling list an arrow
// that would leave the list scrolls it on first, as long as it can go further, and a focused button is
// scrolled fully into view. Without a focus, or while it is
// hidden, the first arrow or Enter only shows it, on the button nearest the screen's centre. Using the
// mouse or a finger hides the ring; a text field that wants the typing keeps the keys; game code that plays
// the arrows itself this frame (the play field while aiming) calls ClaimKeys from its Update and the
// navigator stands aside, ring hidden.
//
// The ring is drawn over everything by the scene renderer, with a painter the application installs (the
// game's own style); without one it draws a plain outline. Runs as an engine system after the Updates.
// Main thread only.
#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/ComponentRef.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Button;
class Renderer;

class FocusNavigator final : public EngineSystem {
 public:
  /// Draws the ring around `rect` (renderer coordinates, top-left origin); `seconds` is unscaled time.
  using RingPainter = std::function<void(Renderer& renderer, const RectF& rect, double seconds)>;

  static FocusNavigator& Get();
  /// The navigator if one runs (no creation), for the renderer and dumps.
  static FocusNavigator* Find();
  /// The painter of the running navigator and every one made later (it survives Engine::Reset).
  static void SetDefaultRingPainter(RingPainter painter);

  struct Target {
    Button* button = nullptr;
    UiRect bounds;  // screen px, bottom-left origin, axis-aligned
    Vec2 size;      // the button's own rectangle, in its local units
    UiRect whole;   // bounds before the clipping of lists and masks
  };
  /// The buttons that can take the focus now, topmost first.
  static std::vector<Target> Focusable();

  void ClaimKeys() { claimed_ = true; }
  Button* focused() const { return focus_.get(); }
  bool ringVisible() const { return visible_ && focus_.get() != nullptr; }
  /// Puts the focus on a button and shows the ring (or hides it, for null).
  void Focus(Button* button);

  void LateUpdate() override;
  /// Called by the scene renderer after the last layer.
  void DrawRing(Renderer& renderer, float screenHeight) const;

 private:
  bool PointerUsed();
  void Move(Vec2 direction);
  /// Scrolls the list holding the focused button on by about one button in `direction`, if it can go
  /// further that way; true when it moved.
  bool ScrollOn(const Target& here, Vec2 direction);
  /// Scrolls a list so that the whole of a button in it shows.
  static void Reveal(const Target& target);
  /// Puts the focus and the ring on a target, scrolling it fully into view.
  void Take(const Target& target);

  ComponentRef<Button> focus_;
  UiRect ring_;  // where the focused button was this frame
  bool visible_ = false;
  bool claimed_ = false;
  bool pointerSeen_ = false;
  Vec2 lastMouse_;
  RingPainter painter_;
};

}  // namespace engine
