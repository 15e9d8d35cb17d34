// BM_PlayStep/N: one fixed step (0.02 s, one frame of the headless runner) of the real game scene with N
// balls in flight over a full board: physics, contact hooks, the balls' rules and watchdogs, bricks, scoring messages,
// effects, sound requests (null audio), the play controller's landings and every component's per-frame
// work, as in a headless run without screenshots (nothing is drawn, so trails record nothing). Compare
// BM_PlayStep/400 with BM_OurWorld/400 of bench_engine_physics (the bare world step).
//
// The board is the run's first row plus eight rows of hit-point bricks with a fixed pattern of gaps,
// too strong to break while measuring. All balls are launched at once from the launch point at random
// angles; a pick-up announced as falling keeps the volley from ending, and each step the balls that
// landed are launched again, so N balls stay in the air.
//
// BM_BossPlayStep/N: the same step on a boss board of the same density with two moving blocks and two turning
// bars (kept within 1.5x of BM_PlayStep at the same N).
// BM_PlayScreenFrame/N/W: one frame of that same scene (board, HUD, trails, effects, N balls in flight) drawn
// by the software renderer on a W×(16/9·W) offscreen target, as headless screenshots and virtual
// displays draw it; the step between frames is not timed. BM_BareFrame/N/W is the floor to compare
// it with, in the same run: plain SDL calls on the same kind of target drawing a clear, 60 bricks with
// their numbers and N ball sprites of the game's sizes, no engine in between.
// BM_PlayScreenFrameSmooth/N/W: the same frame as the window draws a run between two steps: the world items'
// poses recorded before the step (timed with the frame) and every one drawn halfway from there.
//
// BM_FinishVolley/N: finishing a volley of N balls at once (the End key's work). The run has the same board of
// hit-point bricks, too strong to break, and fires N balls at a shallow angle (a volley of about 30 s); once it
// has flown the 15 s after which the finish is offered, the rest of it (about 15 s more) is played out at once.
// Compare its time with BM_PlayStep/N x steps (the frames the finish ran); gameSeconds is the whole volley's
// game time.
//
// BM_AutoplayRun/N: the autoplay bot playing runs of N balls frame after frame, as `quellbrand --headless
// --autoplay --balls N` does; gameSecondsPerSecond is the simulated game time per wall-clock second.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/Content.h"
#include "boss/BossData.h"
#include "boss/BossStageData.h"
#include "core/CoreReset.h"
#include "core/MessageManager.h"
#include "core/TempDataManager.h"
#include "engine/Engine.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/NullAudio.h"
#include "engine/input/Input.h"
#include "engine/io/DataDirectory.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/Random.h"
#include "engine/render/DrawHash.h"
#include "engine/render/FontLocator.h"
#include "engine/render/PngEncode.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WorldMotion.h"
#include "gameplay/balls/CharacterBase.h"
#include "gameplay/board/BossBoard.h"
#include "gameplay/bricks/BrickFactory.h"
#include "gameplay/bricks/BrickGage.h"
#include "gameplay/control/PlayController.h"
#include "gameplay/control/VolleyFinish.h"
#include "gameplay/floor/GameLayout.h"
#include "gameplay/scene/GameScene.h"
#include "gameplay/scene/RegisterPlay.h"
#include "profile/UserManager.h"
#include "run/StageSaveManager.h"

namespace {

namespace fs = std::filesystem;
using namespace qb;

constexpr int kRows = 8;
constexpr float kGapShare = 0.3f;
constexpr float kUnbreakable = 1e9f;
constexpr int kWarmUpSteps = 250;
constexpr double kStep = 0.02;

/// A fresh engine and process state on a scratch data directory, for one benchmark run.
class Fresh {
 public:
  /// `frames`: frames will be drawn (otherwise this is a headless run without screenshots).
  explicit Fresh(bool frames) {
    std::string pattern = (fs::temp_directory_path() / "qb-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    engine::Engine::Reset();
    engine::DataDirectory::SetOverride(dir_);
    engine::SettingsStore::ResetForTests();
    ResetCoreForTests();
    UserManager::ResetForTests();
    StageSaveManager::ResetForTests();
    engine::Input::Global().Reset();
    engine::InstallAudio(std::make_unique<engine::NullAudio>());
    engine::Random().Seed(42);
    RegisterPlay();
    engine::UiSystem::Get().SetFramesDrawn(frames);
  }
  ~Fresh() {
    PlayController::SetStartBallCountOverride(std::nullopt);
    engine::Engine::Reset();
    ResetCoreForTests();
    UserManager::ResetForTests();
    StageSaveManager::ResetForTests();
    engine::InstallAudio(nullptr);
    engine::SettingsStore::ResetForTests();
    engine::DataDirectory::SetOverride({});
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  Fresh(const Fresh&) = delete;
  Fresh& operator=(const Fresh&) = delete;

 private:
  fs::path dir_;
};

void FillBoard() {
  const GameSceneRefs& refs = CurrentGameSceneRefs();
  // The run's own first row stays; its hit-point brick is made as strong as the others.
  for (auto* gage : engine::GameObject::FindObjectsOfType<BrickGage>()) gage->SetHP(kUnbreakable);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(0, 1);
  for (int row = 1; row <= kRows; ++row) {
    for (int slot = 0; slot < layout::HORIZONTAL_SLOT_COUNT; ++slot) {
      if (u(rng) < kGapShare) continue;
      engine::GameObject* brick = refs.brickFactory->CreateBrick(BrickType::Brick01G);
      brick->SetParent(refs.brickBoard, false);
      brick->transform().SetPosition(
          {layout::SLOT_X[static_cast<std::size_t>(slot)], layout::TOP_ROW_Y - layout::ROW_HEIGHT_WORLD * row, 0});
      brick->GetComponent<BrickGage>()->SetHP(kUnbreakable);
    }
  }
}

/// Opens the play scene of a run of `mode` with N balls and plays its first frames; `build` runs once the
/// scene is loaded, before them.
PlayController* OpenPlayScene(ModeType mode, int balls, const std::function<void()>& build = {}) {
  TempDataManager::Instance().PushData(TempDataManager::Key::Mode, mode);
  PlayController::SetStartBallCountOverride(balls);
  auto& eng = engine::Engine::Get();
  eng.scenes().LoadScene("GameScene");
  if (build) build();
  for (int i = 0; i < 3; ++i) eng.RunFrame(kStep);
  return engine::GameObject::FindObjectOfType<PlayController>();
}

/// A play scene whose balls are fired again as soon as they land, so that all N stay in the air.
class KeptInTheAir {
 public:
  void Step() {
    Relaunch();
    engine::Engine::Get().RunFrame(kStep);
  }
  int InFlight() const {
    int n = 0;
    for (auto* b : pc_->balls()) n += b->IsMoving() ? 1 : 0;
    return n;
  }

 protected:
  explicit KeptInTheAir(bool drawn) : fresh_(drawn) {}
  /// Starts the balls and steps until the scene is steady.
  void WarmUp() {
    // A pick-up still falling: the volley waits for it, whatever lands meanwhile.
    MessageManager::Instance().Send<MessageID::Play_Ball_Item_Move>();
    Relaunch();
    for (int i = 0; i < kWarmUpSteps; ++i) Step();
  }

  Fresh fresh_;
  PlayController* pc_ = nullptr;

 private:
  void Relaunch() {
    auto& rng = engine::Random();
    for (auto* b : pc_->balls())
      if (!b->IsMoving()) b->Fire(rng.Range(-75.0f, 75.0f), 1);
  }
};

class PlayScene : public KeptInTheAir {
 public:
  explicit PlayScene(int balls, bool drawn = false) : KeptInTheAir(drawn) {
    pc_ = OpenPlayScene(ModeType::Normal, balls);
    FillBoard();
    WarmUp();
  }
};

/// A normal run of N balls on the board above, its volley fired and flown until the finish is offered.
class LongVolley {
 public:
  static constexpr float kAngle = 275.0f;  // 85 degrees to the right of straight up

  explicit LongVolley(int balls) : fresh_(false) {
    pc_ = OpenPlayScene(ModeType::Normal, balls);
    FillBoard();
    MessageManager::Instance().Send<MessageID::Play_Ball_Shot>(nullptr, std::vector<float>{kAngle});
    while (!VolleyFinish::Offered() && pc_->volleySeconds() < 60) engine::Engine::Get().RunFrame(kStep);
  }
  bool offered() const { return VolleyFinish::Offered(); }
  bool over() const { return pc_->state() == RunState::VolleyOver; }
  double gameSeconds() const { return pc_->volleySeconds(); }

 private:
  Fresh fresh_;
  PlayController* pc_ = nullptr;
};

void BM_FinishVolley(benchmark::State& state) {
  double steps = 0, seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto volley = std::make_unique<LongVolley>(static_cast<int>(state.range(0)));
    if (!volley->offered()) {
      state.SkipWithError("the volley ended before the finish was offered");
      break;
    }
    state.ResumeTiming();
    VolleyFinish::Request();
    state.PauseTiming();
    if (!volley->over()) {
      state.SkipWithError("the finish did not end the volley");
      break;
    }
    steps += VolleyFinish::LastFrames();
    seconds += volley->gameSeconds();
    volley.reset();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["steps"] = steps / n;
  state.counters["gameSeconds"] = seconds / n;
}

void BM_PlayStep(benchmark::State& state) {
  PlayScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.Step();
  state.counters["inFlight"] = scene.InFlight();
  state.counters["objects"] = static_cast<double>(engine::Engine::Get().objectCount());
}

/// A boss stage as dense as the endless board above: six rows of gauge bricks with the same share of gaps and
/// the boss brick, then two moving blocks and two turning bars in rows 6 and 7, animated every step.
BossStageData BossBenchLayout() {
  BossStageData d;
  BossStageData::Object gauges{"Gauge_9", {}, {}};
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(0, 1);
  auto at = [&d](float x, float y) {
    d.Positions.push_back(x);
    d.Positions.push_back(y);
    return static_cast<int>(d.Positions.size() / 2 - 1);
  };
  for (int row = 1; row < 6; ++row)
    for (int slot = 0; slot < layout::HORIZONTAL_SLOT_COUNT; ++slot)
      if (u(rng) >= kGapShare) gauges.PositionIndexes.push_back(at(slot + 0.5f, row + 0.5f));
  d.Scales = {1.5f, 0.4f, 2.0f, 0.2f};
  d.Objects.push_back(gauges);
  d.Objects.push_back({"Boss", {at(3.5f, 0.5f)}, {}});
  d.Objects.push_back({"Block", {at(2.0f, 6.5f), at(5.0f, 6.5f)}, {0}});
  d.Objects.push_back({"Block", {at(2.0f, 7.5f), at(5.0f, 7.5f)}, {1}});
  const int firstObstacle = static_cast<int>(gauges.PositionIndexes.size()) + 1;
  d.MoveAnimations.push_back({firstObstacle, {-1.0f, 0.0f, 1.0f, 0.0f}, 2.0f});
  d.MoveAnimations.push_back({firstObstacle + 1, {-0.5f, 0.0f, 0.5f, 0.0f}, 1.5f});
  d.RotateAnimations.push_back({firstObstacle + 2, 2.0f});
  d.RotateAnimations.push_back({firstObstacle + 3, -3.0f});
  return d;
}

/// The play scene of a boss run on that stage, its bricks too strong to break, N balls kept in the air.
class BossPlayScene : public KeptInTheAir {
 public:
  explicit BossPlayScene(int balls) : KeptInTheAir(false) {
    stage_.Type = "A";
    stage_.Number = 1;
    stage_.HP = 1000;
    stage_.StartBallCount = 1;
    stage_.PlusBallCount = 1;
    stage_.Turn = 1000;
    pc_ = OpenPlayScene(ModeType::BossA, balls, [this] {
      if (!CurrentGameSceneRefs().bossBoard->Build(stage_, layout_)) std::abort();
    });
    for (auto* gage : engine::GameObject::FindObjectsOfType<BrickGage>()) gage->SetHP(kUnbreakable);
    WarmUp();
  }

 private:
  BossData stage_;
  BossStageData layout_ = BossBenchLayout();
};

void BM_BossPlayStep(benchmark::State& state) {
  BossPlayScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.Step();
  state.counters["inFlight"] = scene.InFlight();
  state.counters["objects"] = static_cast<double>(engine::Engine::Get().objectCount());
}

int TargetHeight(int width) { return width * 16 / 9; }

void PlayScreenFrame(benchmark::State& state, bool between) {
  PlayScene scene(static_cast<int>(state.range(0)), true);
  const int w = static_cast<int>(state.range(1));
  engine::RendererOptions o;
  o.dataRoot = engine::Resources::Root();
  auto renderer = engine::SdlRenderer::CreateOffscreen(o, w, TargetHeight(w));
  engine::SceneRenderer sr;
  // A steady frame: the caches warm and the layers that stay put kept.
  for (int i = 0; i < 2 * engine::SdlRenderer::kLayerSettleFrames; ++i) {
    scene.Step();
    sr.RenderFrame(*renderer);
  }
  const int rasters0 = renderer->Textures().GetStats().rasterisations;
  const long captures0 = renderer->LayerCaptures();
  engine::Time::SetRenderAlpha(between ? 0.5f : 1.0f);
  double captureSeconds = 0;
  for (auto _ : state) {
    if (between) {
      const auto t0 = std::chrono::steady_clock::now();
      engine::WorldMotion::Capture();
      captureSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.PauseTiming();
    scene.Step();
    state.ResumeTiming();
    sr.RenderFrame(*renderer);
  }
  engine::Time::SetRenderAlpha(1);
  state.counters["inFlight"] = scene.InFlight();
  state.counters["rasters"] = renderer->Textures().GetStats().rasterisations - rasters0;
  state.counters["layerRedraws"] = static_cast<double>(renderer->LayerCaptures() - captures0);
  state.counters["keptItems"] = sr.stats().keptItems;
  if (between) {
    state.counters["captureUs"] = captureSeconds * 1e6 / static_cast<double>(state.iterations());
    // The drawing's own part: the same listing into a renderer that only hashes the draws, drawn as it is
    // and between the steps in turn (the difference is what drawing between them adds).
    engine::DrawHash hash(*renderer);
    double seconds[2] = {0, 0};
    constexpr int kRounds = 200;
    for (int i = 0; i < kRounds; ++i)
      for (int k = 0; k < 2; ++k) {
        engine::Time::SetRenderAlpha(k == 0 ? 1.0f : 0.5f);
        const auto t0 = std::chrono::steady_clock::now();
        sr.Draw(hash);
        seconds[k] += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      }
    engine::Time::SetRenderAlpha(1);
    state.counters["listUs"] = seconds[0] * 1e6 / kRounds;
    state.counters["listBetweenUs"] = seconds[1] * 1e6 / kRounds;
  }
}

void BM_PlayScreenFrame(benchmark::State& state) { PlayScreenFrame(state, false); }
void BM_PlayScreenFrameSmooth(benchmark::State& state) { PlayScreenFrame(state, true); }

/// The bare frame's pictures: the game's own ball and brick art at their drawn sizes, numbers from
/// the game's font.
class BareScene {
 public:
  explicit BareScene(int width) : w_(width), h_(TargetHeight(width)) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888);
    r_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!r_ || TTF_Init() != 0) std::abort();
    const float k = static_cast<float>(w_) / 1080.0f;  // target pixels per logical pixel
    ballPx_ = std::max(1, static_cast<int>(std::lround(layout::BALL_PICTURE_SIZE * layout::PIXELS_PER_UNIT * k)));
    brickW_ = static_cast<int>(std::lround(layout::SLOT_WIDTH_WORLD * layout::PIXELS_PER_UNIT * k));
    brickH_ = static_cast<int>(std::lround(layout::ROW_HEIGHT_WORLD * layout::PIXELS_PER_UNIT * k));
    ball_ = Svg("Textures/Balls/Character_001.svg", ballPx_, ballPx_);
    brick_ = Svg("Textures/Bricks/Brick01_0.svg", brickW_, brickH_);
    const auto face = engine::LocateFont("sans-serif:lang=ko:weight=bold", true);
    TTF_Font* font = face ? TTF_OpenFont(face->file.c_str(), std::max(1, static_cast<int>(40 * k))) : nullptr;
    if (!font) std::abort();
    for (int i = 0; i < kBricks; ++i) {
      SDL_Surface* s = TTF_RenderUTF8_Blended(font, std::to_string(10 + i * 7).c_str(), SDL_Color{255, 255, 255, 255});
      labels_.push_back(SDL_CreateTextureFromSurface(r_, s));
      labelSize_.push_back({s->w, s->h});
      SDL_FreeSurface(s);
    }
    TTF_CloseFont(font);
  }
  ~BareScene() {
    for (auto* t : labels_) SDL_DestroyTexture(t);
    SDL_DestroyTexture(ball_);
    SDL_DestroyTexture(brick_);
    SDL_DestroyRenderer(r_);
    SDL_FreeSurface(surface_);
    TTF_Quit();
  }
  BareScene(const BareScene&) = delete;
  BareScene& operator=(const BareScene&) = delete;

  void Frame(int frame, int balls) {
    SDL_SetRenderDrawColor(r_, 16, 24, 32, 255);
    SDL_RenderClear(r_);
    const int x0 = (w_ - 7 * brickW_) / 2, y0 = h_ / 8;
    for (int i = 0; i < kBricks; ++i) {
      const SDL_Rect b{x0 + (i % 7) * brickW_, y0 + (i / 7) * brickH_, brickW_, brickH_};
      SDL_RenderCopy(r_, brick_, nullptr, &b);
      const SDL_Rect l{b.x + (brickW_ - labelSize_[i].x) / 2, b.y + (brickH_ - labelSize_[i].y) / 2, labelSize_[i].x,
                       labelSize_[i].y};
      SDL_RenderCopy(r_, labels_[static_cast<std::size_t>(i)], nullptr, &l);
    }
    for (int i = 0; i < balls; ++i) {
      const int t = i * 37 + frame * 5;
      const SDL_Rect b{(t * 3) % (w_ - ballPx_), (t * 7) % (h_ - ballPx_), ballPx_, ballPx_};
      SDL_RenderCopy(r_, ball_, nullptr, &b);
    }
    SDL_RenderFlush(r_);
  }

 private:
  static constexpr int kBricks = 60;
  SDL_Texture* Svg(const std::string& resource, int w, int h) {
    const std::string file = (engine::Resources::Root() / resource).string();
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) std::abort();
    SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
  }

  int w_, h_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* r_ = nullptr;
  int ballPx_ = 0, brickW_ = 0, brickH_ = 0;
  SDL_Texture* ball_ = nullptr;
  SDL_Texture* brick_ = nullptr;
  std::vector<SDL_Texture*> labels_;
  std::vector<SDL_Point> labelSize_;
};

// A screenshot's encoding of a play screen at 1080×1920, at zlib level L with row filters F (1: libpng
// picks one per row, its default; 0: none). The game uses level 1 without filters (engine/render/PngEncode.h);
// bytes is the file size.
void BM_ScreenshotPng(benchmark::State& state) {
  PlayScene scene(400, true);
  engine::RendererOptions o;
  o.dataRoot = engine::Resources::Root();
  auto renderer = engine::SdlRenderer::CreateOffscreen(o, 1080, 1920);
  engine::SceneRenderer sr;
  sr.RenderFrame(*renderer);
  const engine::PixelImage frame = renderer->ReadPixels();
  std::string png;
  for (auto _ : state)
    if (!engine::EncodePng(frame, static_cast<int>(state.range(0)), state.range(1) != 0, png))
      state.SkipWithError("encoding failed");
  state.counters["bytes"] = static_cast<double>(png.size());
}

void BM_BareFrame(benchmark::State& state) {
  BareScene scene(static_cast<int>(state.range(1)));
  const int balls = static_cast<int>(state.range(0));
  int frame = 0;
  for (auto _ : state) scene.Frame(frame++, balls);
}

}  // namespace

void BM_AutoplayRun(benchmark::State& state) {
  Fresh fresh(false);
  std::ostringstream out;
  app::AutoplayOptions o;
  o.enabled = true;
  o.balls = static_cast<int>(state.range(0));
  o.continueAfterGameOver = true;
  UserManager::Instance().AddDiamond(1000000);
  app::Autoplay bot(o, out);
  bot.Prepare();
  auto& eng = engine::Engine::Get();
  app::RegisterGameScenes();
  eng.scenes().LoadScene(app::kFirstScene);
  auto& input = engine::Input::Global();
  std::int64_t frames = 0;
  for (auto _ : state) {
    input.BeginFrame();
    if (bot.BeforeFrame() == app::Autoplay::Status::Failed) {
      state.SkipWithError(bot.error().c_str());
      break;
    }
    eng.RunFrame(kStep);
    ++frames;
  }
  state.counters["gameSecondsPerSecond"] =
      benchmark::Counter(static_cast<double>(frames) * kStep, benchmark::Counter::kIsRate);
  state.counters["turns"] = bot.turns();
}

BENCHMARK(BM_PlayStep)->Arg(100)->Arg(400)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FinishVolley)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BossPlayStep)->Arg(400)->Unit(benchmark::kMicrosecond);
// 400 frames are 8 s of play: the field behind the board cross-fades every 6 s, so the mean covers both
// its still and its fading frames.
BENCHMARK(BM_PlayScreenFrame)
    ->ArgsProduct({{400}, {540, 1080}})
    ->Args({100, 1080})
    ->Args({1000, 1080})
    ->Iterations(400)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayScreenFrameSmooth)->Args({400, 540})->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenshotPng)->Args({1, 0})->Args({6, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareFrame)->ArgsProduct({{400}, {540, 1080}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoplayRun)->Arg(400)->Unit(benchmark::kMicrosecond)->MinTime(5.0)->UseRealTime();

BENCHMARK_MAIN();
