// Cost of one offscreen frame of the game's typical load: 400 world sprites (balls and bricks, some
// rotated) and 60 text labels, through the software renderer headless runs use. Also the cost of a
// cache miss: rasterising an SVG and rendering a new line of text.
#include "engine/render/SdlRenderer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {
using namespace engine;

// A small data root with a gradient ball and a brick, like the shipped art.
std::filesystem::path MakeDataRoot() {
  const auto root = std::filesystem::temp_directory_path() / ("quellbrand-bench-render-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Textures");
  std::ofstream(root / "Textures" / "Ball.svg") << R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
  <defs><radialGradient id="g" gradientUnits="userSpaceOnUse" cx="24" cy="24" r="36">
    <stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#2266ff"/></radialGradient></defs>
  <circle cx="32" cy="32" r="30" fill="url(#g)"/></svg>)svg";
  std::ofstream(root / "Textures" / "Brick.svg") << R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128">
  <defs><linearGradient id="b" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="128">
    <stop offset="0" stop-color="#ff8844"/><stop offset="1" stop-color="#aa3311"/></linearGradient></defs>
  <rect x="4" y="4" width="120" height="120" rx="16" fill="url(#b)" stroke="#ffffff" stroke-width="4"/></svg>)svg";
  return root;
}

struct Scene {
  std::unique_ptr<SdlRenderer> renderer;
  ImageRef ball = nullptr, brick = nullptr;
  std::filesystem::path root;

  Scene(int targetW, int targetH) : root(MakeDataRoot()) {
    RendererOptions o;
    o.dataRoot = root;
    renderer = SdlRenderer::CreateOffscreen(o, targetW, targetH);
    ball = renderer->LoadImage("Textures/Ball");
    brick = renderer->LoadImage("Textures/Brick");
  }
  ~Scene() {
    renderer.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  void Frame(int frame, bool withLabels) {
    Renderer& r = *renderer;
    r.BeginFrame(Color::Hex(0x101820));
    // 7 columns × 8 rows of bricks with their hit counts, 344 balls in flight.
    for (int i = 0; i < 56; ++i) {
      const float x = 40 + (i % 7) * 144.0f, y = 300 + (i / 7) * 144.0f;
      r.DrawImage(brick, {x, y, 136, 136});
    }
    for (int i = 0; i < 344; ++i) {
      const float t = static_cast<float>(i * 37 + frame * 5);
      const float x = 40 + std::fmod(t * 3.1f, 1000.0f), y = 200 + std::fmod(t * 1.7f, 1600.0f);
      ImageStyle s;
      if (i % 8 == 0) s.rotation = static_cast<float>(frame * 3 + i);  // a few spin, most draw straight
      r.DrawImage(ball, {x, y, 36, 36}, s);
    }
    if (withLabels) {
      for (int i = 0; i < 56; ++i) {
        const float x = 40 + (i % 7) * 144.0f, y = 300 + (i / 7) * 144.0f;
        r.DrawText(std::to_string(10 + i * 7), 48, true, Color::White(), x + 40, y + 40);
      }
      r.DrawText("Score " + std::to_string(1000 + frame % 3), 56, true, Color::White(), 40, 60);  // changes
      r.DrawText("x 344", 40, false, Color::Hex(0xffee88), 800, 1800);
      r.DrawText("최고 기록", 40, false, Color::White(), 40, 140);
      r.DrawText("Stage 12", 40, false, Color::White(), 800, 60);
    }
    r.EndFrame();
  }
};

void BM_Frame400Sprites60Labels(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  scene.Frame(0, true);  // warm the caches
  const long calls0 = scene.renderer->DrawCalls();
  int frame = 1;
  for (auto _ : state) scene.Frame(frame++, true);
  state.counters["geometry_calls_per_frame"] =
      static_cast<double>(scene.renderer->DrawCalls() - calls0) / static_cast<double>(frame - 1);
  state.counters["text_renders"] = scene.renderer->Texts().GetStats().renders;
}
BENCHMARK(BM_Frame400Sprites60Labels)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

void BM_Frame400SpritesOnly(benchmark::State& state) {
  Scene scene(1080, 1920);
  scene.Frame(0, false);
  int frame = 1;
  for (auto _ : state) scene.Frame(frame++, false);
}
BENCHMARK(BM_Frame400SpritesOnly)->Unit(benchmark::kMillisecond);

void BM_Labels60Cached(benchmark::State& state) {
  // The per-draw cost of static labels without filling pixels: drawn off screen, each is still
  // looked up in the text cache and then culled.
  Scene scene(1080, 1920);
  scene.renderer->BeginFrame();
  std::vector<std::string> labels;
  for (int i = 0; i < 60; ++i) labels.push_back(std::to_string(100 + i * 13));
  for (const auto& l : labels) scene.renderer->DrawText(l, 48, true, Color::White(), 10, 10);
  scene.renderer->EndFrame();
  for (auto _ : state) {
    for (const auto& l : labels) scene.renderer->DrawText(l, 48, true, Color::White(), -5000, 10);
  }
  state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_Labels60Cached);

void BM_SvgRasterise(benchmark::State& state) {
  Scene scene(1080, 1920);
  const int px = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // A fresh renderer each time, so every iteration is a cache miss.
    state.PauseTiming();
    scene.renderer = nullptr;
    RendererOptions o;
    o.dataRoot = scene.root;
    scene.renderer = SdlRenderer::CreateOffscreen(o, 64, 64);
    ImageRef ball = scene.renderer->LoadImage("Textures/Ball");
    state.ResumeTiming();
    benchmark::DoNotOptimize(scene.renderer->Textures().Get(ball, static_cast<float>(px), static_cast<float>(px)));
  }
}
BENCHMARK(BM_SvgRasterise)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
