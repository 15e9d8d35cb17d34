/*
 * Draws a frame in two stages: world items through the camera, then overlay layers and the focus
 * ring. Before the world stage, the items are first drawn into a hashing renderer, and per-item
 * hashes and hold counts kept between frames tell how many leading items have stopped changing.
 * That prefix can be replaced by a cached layer, while the remaining items are drawn normally on
 * top, so the order is preserved.
 */
#include "engine/ui/SceneRenderer.h"

#include <algorithm>

#include "engine/render/DrawHash.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WorldMotion.h"
#include "engine/ui/WorldRenderer.h"

namespace engine {

void SceneRenderer::RenderFrame(Renderer& renderer) {
  const Vec2 size = Screen::size();
  if (renderer.Mapping().LogicalSize() != size) renderer.SetLogicalSize(size);
  UiSystem::Get().SetRenderer(&renderer);
  Camera* cam = Camera::main();
  renderer.BeginFrame(cam ? cam->backgroundColor : Color::Black());
  Draw(renderer);
  renderer.EndFrame();
}

void SceneRenderer::Draw(Renderer& renderer) {
  UiSystem& ui = UiSystem::Get();
  // Repeated here because Draw can be called without RenderFrame, and the layout below measures
  // with this renderer.
  ui.SetRenderer(&renderer);
  ui.RunLayout(renderer);  // measured placements first, so this very frame shows them
  list_.Build({});
  stats_ = {};
  // With alpha 0.25, a frame time of 0.02 and the clock at 10, the moment shown is 10 - 0.75 *
  // 0.02 = 9.985.
  alpha_ = Time::renderAlpha();
  now_ = Time::time();
  // The moment between the frames that the picture shows, for what draws a history (trails).
  between_ = now_ - (1.0 - alpha_) * Time::deltaTime();
  const float h = Screen::size().y;
  if (const auto& view = list_.camera()) {
    const auto& items = list_.world();
    std::uint64_t key = 0;
    const std::size_t kept = UnchangedPrefix(renderer, *view, h, key);
    // A new key restarts the count at 1, so a changed prefix is offered on the third frame in a
    // row that has the same key.
    keyFrames_ = key == lastKey_ ? keyFrames_ + 1 : 1;
    lastKey_ = key;
    std::size_t first = 0;
    if (kept > 0 && keyFrames_ >= kSteadyFrames) {
      stats_.keptItems = static_cast<int>(kept);
      // True means the renderer supplies the layer itself, so the kept items are skipped and do
      // not count in worldItems. Otherwise they are drawn into the layer being recorded, which
      // must be closed before the other items are drawn.
      if (renderer.BeginCachedLayer(key, kHoldFrames)) {
        first = kept;
      } else {
        for (; first < kept; ++first) DrawWorldItem(renderer, items[first], *view, h);
        renderer.EndCachedLayer();
      }
    }
    for (std::size_t i = first; i < items.size(); ++i) DrawWorldItem(renderer, items[i], *view, h);
  } else {
    // Without a camera nothing is compared, so the old history is dropped and items must hold
    // still again.
    itemHashes_.clear();
    itemHeld_.clear();
  }
  for (int l : list_.overlays()) DrawLayer(renderer, list_.layer(l), h);
  if (const FocusNavigator* focus = FocusNavigator::Find()) focus->DrawRing(renderer, h);
}

void SceneRenderer::DrawWorldItem(Renderer& renderer, const WorldItem& item, const CameraView& view,
                                  float screenHeight) {
  if (item.renderer) {
    if (alpha_ < 1) {
      bool moved = false;
      const Pose2D pose = WorldMotion::Between(*item.renderer, item.pose, alpha_, view, moved);
      item.renderer->DrawWorld(WorldDrawContext{renderer, view, screenHeight, moved ? between_ : now_}, pose);
    } else {
      item.renderer->DrawWorld(WorldDrawContext{renderer, view, screenHeight, now_}, item.pose);
    }
    ++stats_.worldItems;
  } else {
    DrawLayer(renderer, list_.layer(item.layer), screenHeight);
  }
}

// Draws the items into a hash and compares each with last frame. With hold counts of 40, 40, 12
// and 40 the result is 2, and only the first two hashes enter the key; the fourth still keeps its
// count. A changed item ends the pass and cuts the history after itself, so tracking then reaches
// one item further per frame.
std::size_t SceneRenderer::UnchangedPrefix(Renderer& renderer, const CameraView& view, float screenHeight,
                                           std::uint64_t& key) {
  const auto& items = list_.world();
  DrawHash hash(renderer);
  const Stats saved = stats_;
  std::size_t kept = items.size();  // the first item that has not held long enough
  std::size_t n = 0;
  // Items past the first one still settling are compared too (up to the first change), so a run of them
  // that held still joins together.
  for (; n < items.size(); ++n) {
    hash.Reset();
    DrawWorldItem(hash, items[n], view, screenHeight);
    const std::uint64_t h = hash.value();
    if (n >= itemHashes_.size() || itemHashes_[n] != h) {
      // What follows a change is unknown until it is compared next frame.
      itemHashes_.resize(n + 1);
      itemHeld_.resize(n + 1);
      itemHashes_[n] = h;
      itemHeld_[n] = 1;
      break;
    }
    if (itemHeld_[n] < kHoldFrames) ++itemHeld_[n];
    if (kept < n) continue;
    if (itemHeld_[n] < kHoldFrames) {
      kept = n;
      continue;
    }
    key = (key ^ h) * 1099511628211ull + n;
  }
  if (n == items.size()) {
    itemHashes_.resize(n);
    itemHeld_.resize(n);
  }
  stats_ = saved;  // the hashing pass is not a draw
  return std::min(kept, n);
}

void SceneRenderer::DrawLayer(Renderer& renderer, const UiLayer& layer, float screenHeight) {
  ++stats_.layers;
  const UiDrawContext ctx{renderer, screenHeight};
  // Counts clips still open, so a list that pushes more than it pops cannot leave a clip on the
  // renderer for later layers.
  int depth = 0;
  for (const UiDrawItem& d : layer.draws) {
    switch (d.op) {
      case UiDrawItem::Op::Draw:
        d.graphic->DrawUi(ctx, d.node);
        ++stats_.uiDraws;
        break;
      case UiDrawItem::Op::PushClip:
        renderer.PushClipRect(d.clip);
        ++depth;
        break;
      case UiDrawItem::Op::PopClip:
        renderer.PopClipRect();
        --depth;
        break;
    }
  }
  while (depth-- > 0) renderer.PopClipRect();
}

}  // namespace engine
