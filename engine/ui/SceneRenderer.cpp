#include "engine/ui/SceneRenderer.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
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
  ui.SetRenderer(&renderer);
  ui.RunLayout(renderer);  // measured placements first, so this very frame shows them
  list_.Build({});
  stats_ = {};
  const float h = Screen::size().y;
  if (const auto& view = list_.camera()) {
    const WorldDrawContext ctx{renderer, *view, h};
    for (const WorldItem& item : list_.world()) {
      if (item.renderer) {
        item.renderer->DrawWorld(ctx, item.pose);
        ++stats_.worldItems;
      } else {
        DrawLayer(renderer, list_.layer(item.layer), h);
      }
    }
  }
  for (int l : list_.overlays()) DrawLayer(renderer, list_.layer(l), h);
  if (const FocusNavigator* focus = FocusNavigator::Find()) focus->DrawRing(renderer, h);
}

void SceneRenderer::DrawLayer(Renderer& renderer, const UiLayer& layer, float screenHeight) {
  ++stats_.layers;
  const UiDrawContext ctx{renderer, screenHeight};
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
