// One frame of a game-like scene through the scene renderer: 400 world sprites (56 bricks, 344 balls
// in flight, some spinning), 56 brick numbers on world-space canvases and 4 HUD labels on the
// overlay canvas. Measured on the offscreen renderer at 1080×1920 (what headless runs and
// screenshots use), and on a renderer that draws nothing, which leaves our own per-frame work:
// walking the scene, layout and sorting.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/SpriteRenderer.h"

namespace {
using namespace engine;

// Builds the image directory that LoadImage paths such as "Textures/Ball" resolve against. The
// process id in the name keeps benchmark processes running at the same time apart. Each ofstream
// is a temporary, so its file is flushed and closed at the end of its statement, before a renderer
// can read it. The caller has to delete the tree.
std::filesystem::path MakeDataRoot() {
  const auto root = std::filesystem::temp_directory_path() / ("quellbrand-bench-scene-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Textures");
  std::ofstream(root / "Textures" / "Ball.svg") << R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
  <defs><radialGradient id="g" gradientUnits="userSpaceOnUse" cx="24" cy="24" r="36">
    <stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#2266ff"/></radialGradient></defs>
  <circle cx="32" cy="32" r="30" fill="url(#g)"/></svg>)svg";
  std::ofstream(root / "Textures" / "Brick.svg")
      << R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128">
  <defs><linearGradient id="b" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="128">
    <stop offset="0" stop-color="#ff8844"/><stop offset="1" stop-color="#aa3311"/></linearGradient></defs>
  <rect x="4" y="4" width="120" height="120" rx="16" fill="url(#b)" stroke="#ffffff" stroke-width="4"/></svg>)svg";
  return root;
}

// Draws nothing; text measures as a fixed-width font.
class NullRenderer final : public Renderer {
 public:
  void BeginFrame(Color) override {}
  void EndFrame() override {}
  void Present() override {}
  const ScreenMapping& Mapping() const override { return mapping_; }
  void SetLogicalSize(Vec2 s) override { mapping_ = ScreenMapping(s, s); }
  void FillRect(const RectF&, Color) override {}
  void DrawRectOutline(const RectF&, float, Color) override {}
  void FillQuad(const Vec2[4], Color) override {}
  void DrawLine(Vec2, Vec2, float, Color) override {}
  void DrawPolyline(std::span<const Vec2>, float, Color, bool) override {}
  void FillCircle(Vec2, float, Color) override {}
  // Every path yields the address of the one member image, so the handle is never null but is
  // valid only while this renderer lives.
  ImageRef LoadImage(std::string_view) override { return &image_; }
  Vec2 NativeSize(ImageRef) const override { return {64, 64}; }
  // Only this call and DrawText add to the count; the sliced, filled and quad variants do not.
  void DrawImage(ImageRef, const RectF&, const ImageStyle&) override { ++draws; }
  void DrawImageSliced(ImageRef, const RectF&, const SliceBorders&, const ImageStyle&) override {}
  void DrawImageFilled(ImageRef, const RectF&, const FillStyle&, const ImageStyle&) override {}
  void DrawImageQuad(ImageRef, const Vec2[4], Color, const std::optional<RectF>&) override {}
  TextMetrics MeasureText(std::string_view t, float size, bool) override {
    // The width counts bytes, not characters: "10" at size 48 measures 0.5 * 48 * 2 = 48, while a
    // Hangul syllable in UTF-8 counts as three.
    return {0.5f * size * static_cast<float>(t.size()), 1.2f * size, size};
  }
  void DrawText(std::string_view, float, bool, Color, float, float) override { ++draws; }
  void PushClipRect(const RectF&) override {}
  void PopClipRect() override {}
  PixelImage ReadPixels() override { return {}; }
  bool SaveScreenshotPNG(const std::filesystem::path&) override { return false; }
  // A running total that BeginFrame does not reset, so a per-frame figure needs a division by the
  // frame count.
  long draws = 0;

 private:
  ScreenMapping mapping_;
  Image image_;
};

// The play scene's shape: a 7-wide board of bricks with numbers, a volley of balls, a HUD.
struct PlayScene {
  // Filled once by the constructor and used by Step; these pointers are not deleted here, and the
  // scene is torn down through Engine::Reset().
  std::vector<Transform*> balls;
  std::vector<Label*> hud;

  PlayScene() {
    // The library may call a benchmark function several times in one process, so each scene starts
    // from a reset engine.
    Engine::Reset();
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->FitOrthographicSizeToScreen();
    auto* board = GameObject::Create("Board");
    for (int i = 0; i < 56; ++i) {
      auto* brick = GameObject::Create("Brick", board);
      // i % 7 is the column and the integer division i / 7 the row: brick 9 is column 2, row 1, at
      // (-1.2, 4.3).
      brick->transform().SetLocalPosition({-3.6f + (i % 7) * 1.2f, 5.5f - (i / 7) * 1.2f, 0});
      brick->AddComponent<SpriteRenderer>("Textures/Brick", Vec2{1.15f, 1.15f});
      auto* numbers = GameObject::Create("Count", brick);
      auto* canvas = numbers->AddComponent<Canvas>();
      canvas->renderMode = Canvas::RenderMode::WorldSpace;
      canvas->sortingOrder = 1;
      RectTransform::Of(*numbers).SetSizeDelta({100, 100});
      // The 100-unit canvas scaled by 0.01 spans 1 world unit, which fits inside the 1.15-unit
      // brick.
      numbers->transform().SetLocalScale({0.01f, 0.01f, 1});
      auto* text = GameObject::Create("Text", numbers);
      RectTransform::Of(*text).Stretch();
      auto* label = text->AddComponent<Label>(std::to_string(10 + i * 7), 48);
      label->SetBold(true);
      label->SetAlignment(TextAnchor::MiddleCenter);
    }
    for (int i = 0; i < 344; ++i) {
      auto* ball = GameObject::Create("Ball");
      // No position is set here, so Step has to run before the first rendered frame to spread the
      // balls out.
      ball->AddComponent<SpriteRenderer>("Textures/Ball", Vec2{0.34f, 0.34f})->sortingOrder = 2;
      balls.push_back(&ball->transform());
    }
    auto* hudCanvas = GameObject::Create("MainCanvas");
    hudCanvas->AddComponent<Canvas>();
    // The score has to stay first, because Step rewrites hud[0].
    const char* texts[] = {"Score 1000", "최고 기록 2400", "x 344", "Stage 12"};
    for (int i = 0; i < 4; ++i) {
      auto* go = GameObject::Create("Hud", hudCanvas);
      // The vertical offsets are -60, -140, -220 and -300; steps of 80 leave 10 units between
      // boxes 70 high.
      RectTransform::Of(*go).Place({0, 1}, {40, -60.0f - 80.0f * i}, {600, 70}, {0, 1});
      hud.push_back(go->AddComponent<Label>(texts[i], 44));
    }
  }
  ~PlayScene() { Engine::Reset(); }

  // Balls fly, a few spin; the score changes every third frame.
  void Step(int frame) {
    for (std::size_t i = 0; i < balls.size(); ++i) {
      // Positions depend only on the index and frame number, so a given frame is always the same.
      // Ball 1 in frame 2 has t = 47, giving x = -4.8 + 1.457 = -3.343. fmod wraps the path,
      // keeping x within -4.8 to 4.8 and y within -8 to 8.
      const float t = static_cast<float>(i * 37 + static_cast<std::size_t>(frame) * 5);
      balls[i]->SetPosition({-4.8f + std::fmod(t * 0.031f, 9.6f), -8 + std::fmod(t * 0.017f, 16.0f), 0});
      if (i % 8 == 0) balls[i]->SetLocalRotation(static_cast<float>(frame * 3 + static_cast<int>(i)));
    }
    // Integer division holds the text for three frames: 0 to 2 show 1000, frame 3 shows 1001. Each
    // new number is a string this scene has not shown before, so text rendering stays part of the
    // measured load.
    hud[0]->SetText("Score " + std::to_string(1000 + frame / 3));
  }
};

void BM_SceneFrameOffscreen(benchmark::State& state) {
  // The inner block ends the lifetimes of the scene renderer, the scene and the renderer, in that
  // order, before the directory is deleted.
  const auto root = MakeDataRoot();
  {
    RendererOptions o;
    o.dataRoot = root;
    auto renderer = SdlRenderer::CreateOffscreen(o, 1080, 1920);
    PlayScene scene;
    SceneRenderer sr;
    scene.Step(0);
    sr.RenderFrame(*renderer);  // warm the caches
    // Taken after the warm-up frame, so its calls are left out of the average.
    const long calls0 = renderer->DrawCalls();
    int frame = 1;
    for (auto _ : state) {
      scene.Step(frame++);
      sr.RenderFrame(*renderer);
    }
    // frame starts at 1 and rises once per iteration, so frame - 1 is the number of timed frames.
    state.counters["geometry_calls_per_frame"] =
        static_cast<double>(renderer->DrawCalls() - calls0) / static_cast<double>(frame - 1);
    // Unlike the counter above, this is a total and includes the warm-up frame.
    state.counters["text_renders"] = renderer->Texts().GetStats().renders;
  }
  // With an error_code, a failed clean-up does not throw and the benchmark still finishes.
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_SceneFrameOffscreen)->Unit(benchmark::kMillisecond);

// There is no warm-up here, so the first frame is timed too.
void BM_SceneFrameOwnWork(benchmark::State& state) {
  NullRenderer renderer;
  PlayScene scene;
  SceneRenderer sr;
  int frame = 0;
  for (auto _ : state) {
    scene.Step(frame++);
    sr.RenderFrame(renderer);
  }
  // frame started at 0, so it equals the iteration count. One draw for each sprite and label would
  // give 400 + 56 + 4 = 460; a lower figure means some were not drawn.
  state.counters["draws_per_frame"] = static_cast<double>(renderer.draws) / static_cast<double>(frame);
}
BENCHMARK(BM_SceneFrameOwnWork)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
