#pragma once
// Draws one frame of the loaded scenes: clear to the main camera's background colour, the world layer
// through the main camera (sprites, lines, trails, particles and world-space canvases, by sorting
// order then hierarchy order), then the screen-overlay canvases by sorting order, then the keyboard's focus
// ring (FocusNavigator) when it shows.
//
// It also makes the renderer's logical size follow Screen::size() and registers the renderer as the
// UI's measuring renderer (UiSystem::SetRenderer), then lets the layout elements place what they
// measure (UiSystem::RunLayout) before it lists the frame. Keep one SceneRenderer and reuse it: it
// keeps its scratch lists between frames.
//
// The world items at the bottom of the order that have drawn exactly the same for `kHoldFrames` frames
// (the background, the field, walls at rest) are offered to the renderer as one kept layer
// (Renderer::BeginCachedLayer), keyed by a hash of their draws; a renderer that keeps it shows them
// with one copy until one of them changes. An item that changes often (a wall lit by every other hit)
// stays out of the layer instead of breaking it again and again; it joins once it has held still.
//
// When the host draws between two frames (Time::renderAlpha below 1), each world item is drawn part of
// the way from where it stood a frame ago (WorldMotion); at 1 it draws exactly as it is.
#include <cstdint>
#include <vector>

#include "engine/ui/UiDisplayList.h"

namespace engine {

class Renderer;

class SceneRenderer {
 public:
  struct Stats {
    int worldItems = 0;
    int uiDraws = 0;
    int layers = 0;
    int keptItems = 0;  // world items in the kept layer this frame
  };

  /// BeginFrame, Draw, EndFrame. (Present is the caller's, for a window.)
  void RenderFrame(Renderer& renderer);
  /// Frames a world item must draw the same before it joins the kept layer (more than a picture needs to
  /// settle on its final raster, so the renderer may keep the layer at once).
  static constexpr int kHoldFrames = 40;
  /// Frames the set of items in the kept layer must stay the same before it is offered (items that held
  /// still one after the other join on following frames; the layer is made once they all have).
  static constexpr int kSteadyFrames = 3;
  /// Only the drawing, into a frame the caller began.
  void Draw(Renderer& renderer);
  const Stats& stats() const { return stats_; }

 private:
  void DrawLayer(Renderer& renderer, const UiLayer& layer, float screenHeight);
  void DrawWorldItem(Renderer& renderer, const WorldItem& item, const CameraView& view, float screenHeight);
  // How many leading world items have drawn the same for kHoldFrames frames, and the hash of their draws.
  std::size_t UnchangedPrefix(Renderer& renderer, const CameraView& view, float screenHeight, std::uint64_t& key);

  UiDisplayList list_;
  // Of the leading items up to the first change: last frame's hashes and the frames each has held them.
  std::vector<std::uint64_t> itemHashes_;
  std::vector<int> itemHeld_;
  std::uint64_t lastKey_ = 0;  // of the kept items, and the frames it has stayed
  int keyFrames_ = 0;
  Stats stats_;
  // This frame's picture: how far between the previous frame and this one (Time::renderAlpha), the game
  // time now and the time it shows.
  float alpha_ = 1;
  double now_ = 0, between_ = 0;
};

}  // namespace engine
