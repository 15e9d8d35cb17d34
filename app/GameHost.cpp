#include "app/GameHost.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/StateDump.h"
#include "app/TerminalText.h"
#include "app/WindowIcon.h"
#include "app/WindowPlacement.h"
#include "core/DesktopSettings.h"
#include "engine/Engine.h"
#include "engine/audio/AudioService.h"
#include "engine/input/Input.h"
#include "engine/input/SdlEventTranslator.h"
#include "engine/io/DataDirectory.h"
#include "engine/io/DirectoryLock.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Logging.h"
#include "engine/platform/Random.h"
#include "engine/platform/WindowControl.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WorldMotion.h"
#include "fishport/screen/FishingPortManager.h"

namespace app {

namespace {

engine::RendererOptions RenderOptions() {
  engine::RendererOptions r;
  r.dataRoot = engine::Resources::Root();
  return r;
}

/// Pictures taken of the game (screenshots, the share window's) show the state as it is, never a moment
/// between two frames.
struct DrawCurrentState {
  float saved = engine::Time::renderAlpha();
  DrawCurrentState() { engine::Time::SetRenderAlpha(1); }
  ~DrawCurrentState() { engine::Time::SetRenderAlpha(saved); }
  DrawCurrentState(const DrawCurrentState&) = delete;
  DrawCurrentState& operator=(const DrawCurrentState&) = delete;
};

void DrawFrame(const Content& content, engine::Renderer& r) {
  if (content.draw) {
    content.draw(r);
    return;
  }
  r.BeginFrame(engine::Color::Black());
  r.EndFrame();
}

/// Renders the current state offscreen at the logical size and writes it as PNG. The offscreen renderer
/// is made on first use and kept for later screenshots; the window (if any) stays the UI's renderer.
bool WriteScreenshot(const Content& content, std::unique_ptr<engine::SdlRenderer>& offscreen, engine::Renderer* window,
                     const std::string& file, std::string& error) {
  try {
    if (!offscreen) offscreen = engine::SdlRenderer::CreateOffscreen(RenderOptions());
    {
      const DrawCurrentState now;
      DrawFrame(content, *offscreen);
    }
    engine::UiSystem::Get().SetRenderer(window);
    if (!offscreen->SaveScreenshotPNG(file)) {
      error = "cannot write screenshot " + file;
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    error = std::string("cannot render screenshot: ") + e.what();
    return false;
  }
}

/// The log file keeps every line from info up (and more when asked); the terminal shows what
/// --log-level asks for, without the labels' markup.
void StartLogging(const Options& o) {
  engine::Logging::Init(engine::DataDirectory::Path(), std::min(engine::Logging::Level::info, o.logLevel));
  engine::Logging::SetConsoleLevel(o.logLevel);
  engine::Logging::SetConsoleText([](std::string_view text) { return engine::PlainText(text); });
}

}  // namespace

int RunGame(const Options& o, const Content& content) {
  if (!o.dataDir.empty()) engine::DataDirectory::SetOverride(o.dataDir);
  const std::filesystem::path dataDir = engine::DataDirectory::Path();
  // One game per data folder: a second one would write its own copy of the profile over the first's.
  // It leaves before touching anything there (not even the log).
  engine::DirectoryLock lock;
  std::string lockProblem;
  const auto locked = lock.Acquire(dataDir, &lockProblem);
  if (locked == engine::DirectoryLock::Result::Busy) {
    std::cerr << "quellbrand: the game is already running with the data directory " << dataDir.string() << "\n";
    return 1;
  }
  StartLogging(o);
  if (locked == engine::DirectoryLock::Result::Locked) {
    engine::Files::RemoveStaleTemporaries(dataDir);
  } else {
    engine::log::Warn("Data folder '{}' is not locked against a second game ({})", dataDir.string(), lockProblem);
  }
  if (!o.resources.empty()) engine::Resources::SetRoot(o.resources);
  if (o.seed) engine::Random().Seed(*o.seed);

  std::optional<Script> script;
  if (!o.script.empty()) {
    auto text = engine::Files::ReadAll(o.script);
    if (!text) {
      std::cerr << "quellbrand: cannot read script " << EscapeForTerminal(o.script) << "\n";
      return 2;
    }
    std::string err;
    script = Script::Parse(*text, o.script, err);
    if (!script) {
      std::cerr << err << "\n";
      return 1;
    }
  }

  engine::Application::ResetQuitRequest();
  engine::Application::SetHeadless(o.headless);
  engine::Engine::Reset();
  engine::Engine& eng = engine::Engine::Get();
  // Presses on world objects go to the collider under the pointer (touch areas are triggers).
  engine::PointerDispatcher::SetDefaultColliderQuery([](engine::Vec2 world) -> engine::GameObject* {
    auto* c = engine::Physics2D().OverlapPoint(world, engine::kAllLayers, true);
    return c ? &c->gameObject() : nullptr;
  });
  engine::Input& input = engine::Input::Global();
  input.Reset();
  // A headless run that takes no screenshot never draws: purely visual work may skip itself.
  bool drawsFrames = !o.headless || !o.screenshot.empty();
  if (script)
    for (const auto& c : script->commands) drawsFrames = drawsFrames || c.op == ScriptCommand::Op::Screenshot;
  engine::UiSystem::Get().SetFramesDrawn(drawsFrames);

  std::unique_ptr<engine::SdlRenderer> window;
  std::unique_ptr<engine::SdlRenderer> offscreen;  // screenshots
  std::unique_ptr<engine::FrameClock> clock;
  std::unique_ptr<engine::SdlEventTranslator> translator;
  std::unique_ptr<WindowKeeper> keeper;
  bool padsStarted = false;
  engine::WindowControl::Reset();
  if (o.headless) {
    eng.SetMaxFixedStepsPerFrame(0);
    auto virtualClock = std::make_unique<engine::VirtualClock>(eng.time().fixedDeltaTime);
    if (!o.frameTimes.empty()) virtualClock->set_frame_cycle(o.frameTimes);
    clock = std::move(virtualClock);
    engine::InstallAudio(engine::CreateAudioBackend(engine::AudioMode::Null));
  } else {
    // Without a desktop session SDL may still grab a console or framebuffer; a desktop game wants a
    // desktop, so say so (SDL_VIDEODRIVER still chooses a driver on purpose).
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
      std::cerr << "quellbrand: no display found (DISPLAY and WAYLAND_DISPLAY are unset); try --headless\n";
      return 1;
    }
    const engine::WindowOptions opened = StartWindowOptions(o);
    PrepareWindowIdentity();
    try {
      window = engine::SdlRenderer::CreateWindowed(RenderOptions(), opened);
    } catch (const std::exception& e) {
      std::cerr << "quellbrand: cannot open a window (" << e.what() << "); try --headless\n";
      return 1;
    }
    engine::UiSystem::Get().SetRenderer(window.get());  // labels measure with the window's fonts
    if (o.autoplay.replay) {
      // A replay's inputs land on the physics steps they were recorded at: one frame is one step, paced
      // to real time below.
      eng.SetMaxFixedStepsPerFrame(0);
      clock = std::make_unique<engine::VirtualClock>(eng.time().fixedDeltaTime);
    } else {
      eng.SetMaxFixedStepsPerFrame(4);
      clock = std::make_unique<engine::RealClock>();
    }
    engine::InstallAudio(engine::CreateAudioBackend(o.mute ? engine::AudioMode::Null : engine::AudioMode::Device));
    auto* wb = window->Window();
    if (wb) SetWindowIcon(wb->Window());
    if (wb) keeper = std::make_unique<WindowKeeper>(*wb, opened);
    SDL_Point ws = wb ? wb->WindowSize() : SDL_Point{o.windowWidth, o.windowHeight};
    translator = std::make_unique<engine::SdlEventTranslator>(
        input, engine::Vec2{static_cast<float>(ws.x), static_cast<float>(ws.y)},
        [r = window.get()](engine::Vec2 p, engine::Vec2 size) { return r->Mapping().WindowToLogical(p, size); });
    translator->SyncTextInput();  // SDL starts with text input on; no field has the focus yet
    // Game controllers: SDL announces those plugged in now, and later ones, as events for the translator.
    padsStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!padsStarted) engine::log::Warn("No game controller support ({})", SDL_GetError());
  }
  if (o.mute) engine::Audio().SetMuted(true);
  // The desktop's music volume from the first note on (the sound manager keeps it from then).
  engine::Audio().SetMusicVolume(qb::DesktopSettings::MusicVolume());
  qb::FishingPortManager::SetTestPanelAllowed(o.portTestPanel);

  ScriptPlayer::Hooks hooks = content.hooks;
  hooks.screenshot = [&](const std::string& f, std::string& err) {
    return WriteScreenshot(content, offscreen, window.get(), f, err);
  };
  hooks.dump = [](const std::string& f, std::string& err) { return StateDump::Write(f, err); };
  std::unique_ptr<ScriptPlayer> player;
  if (script) player = std::make_unique<ScriptPlayer>(std::move(*script), hooks);

  // The share window's picture of the screen: the window's frame, or one drawn offscreen without a window.
  struct CaptureGuard {
    ~CaptureGuard() { engine::ScreenCapture::SetSource({}); }
  } captureGuard;
  engine::ScreenCapture::SetSource([&]() -> engine::PixelImage {
    if (window) return window->ReadPixels();
    try {
      if (!offscreen) offscreen = engine::SdlRenderer::CreateOffscreen(RenderOptions());
      {
        const DrawCurrentState now;
        DrawFrame(content, *offscreen);
      }
      engine::UiSystem::Get().SetRenderer(nullptr);
      return offscreen->ReadPixels();
    } catch (const std::exception& e) {
      engine::log::Warn("Cannot draw the screen for a picture: {}", e.what());
      return {};
    }
  });

  int status = 0;
  std::unique_ptr<Autoplay> bot;
  try {
    if (content.registerAll) content.registerAll();
    if (o.autoplay.enabled) {
      bot = std::make_unique<Autoplay>(o.autoplay, std::cout);
      bot->Prepare();
      eng.scenes().LoadScene(content.firstScene);
    } else if (!o.startScene.empty()) {
      if (!eng.scenes().IsRegistered(o.startScene)) {
        std::cerr << "quellbrand: --start-scene: no scene named '" << o.startScene << "'\n";
        engine::Engine::Reset();
        return 2;
      }
      eng.scenes().LoadScene(o.startScene);
    } else if (!content.firstScene.empty()) {
      eng.scenes().LoadScene(content.firstScene);
    }

    Uint64 paceTicks = SDL_GetTicks64();
    // While the engine asks for lockstep (a run in play), the host's time is cut into frames of exactly
    // one physics step: as many as are due, at most four in a window (the rest is dropped, as the engine
    // drops steps beyond its cap). A host frame may run none; its input then waits for the next frame.
    const double lockstepFrame = eng.time().fixedDeltaTime;
    engine::FixedStepper lockstepFrames(lockstepFrame, o.headless ? 0 : 4);
    bool inLockstep = false;
    bool inputTaken = true;  // the frames since the last BeginFrame have seen the input
    // The window draws a run in play between its last two frames, as far as the real time left over from
    // whole steps reaches (WorldMotion), so that motion at the step rate looks smooth on any display. A
    // replay's frames are paced one per picture and draw as they are, as does everything headless.
    const bool smooth = window && !o.autoplay.replay;
    auto drawWindow = [&] {
      engine::Time::SetRenderAlpha(smooth && inLockstep ? static_cast<float>(lockstepFrames.fraction()) : 1.0f);
      DrawFrame(content, *window);
      window->Present();
    };
    for (;;) {
      const double delta = clock->NextFrameDelta();
      int frames = 1;
      if (eng.lockstep()) {
        if (!inLockstep) {
          lockstepFrames.Reset();
          eng.ResetFixedAccumulator();
        }
        inLockstep = true;
        frames = lockstepFrames.Advance(delta);
      } else {
        inLockstep = false;
      }
      if (inputTaken) input.BeginFrame();
      inputTaken = false;
      if (translator) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) translator->Handle(ev);
        if (input.ConsumeFullscreenToggle() && window->Window()) window->Window()->ToggleFullscreen();
      }
      if (keeper) keeper->Frame();
      // The window's close button, or the game itself (the quit question's Yes, the game-over quit).
      if (input.QuitRequested() || engine::Application::IsQuitRequested()) break;
      if (frames == 0) {
        if (window) drawWindow();
        continue;
      }
      if (bot) {
        auto st = bot->BeforeFrame();
        if (st == Autoplay::Status::Failed) {
          std::cerr << "quellbrand: " << bot->error() << "\n";
          status = 1;
          break;
        }
        if (st == Autoplay::Status::Finished) break;
      }
      if (player) {
        auto st = player->BeforeFrame();
        if (st == ScriptPlayer::Status::Failed) {
          std::cerr << player->error() << "\n";
          status = 1;
          break;
        }
        if (st == ScriptPlayer::Status::Finished) break;
        if (st == ScriptPlayer::Status::Killed) std::raise(SIGKILL);  // no saving, no clean-up: as a kill
      }
      for (const auto& ev : input.TakeAppEvents()) {
        if (o.keepPlaying) continue;
        if (ev.kind == engine::AppEvent::Kind::Pause)
          eng.BroadcastApplicationPause(ev.value);
        else
          eng.BroadcastApplicationFocus(ev.value);
      }
      const std::int64_t framesBefore = engine::Time::frameCount();
      float audioDelta = 0;
      for (int i = 0; i < frames; ++i) {
        if (i > 0) input.BeginFrame();
        if (smooth && inLockstep && i == frames - 1) engine::WorldMotion::Capture();  // what the picture starts from
        eng.RunFrame(inLockstep ? lockstepFrame : delta);
        audioDelta += eng.time().unscaledDeltaTime;
      }
      inputTaken = true;
      // A frame that ran more (a volley finished at once) took wall time the next frame must not replay.
      if (engine::Time::frameCount() > framesBefore + frames) clock->Resync();
      if (translator) translator->SyncTextInput();  // a text field focused or left this frame
      engine::Audio().Update(audioDelta);
      if (window) {
        drawWindow();
        if (o.autoplay.replay) {
          const Uint64 frameTicks = static_cast<Uint64>(eng.time().fixedDeltaTime * 1000.0f);
          const Uint64 now = SDL_GetTicks64();
          if (now < paceTicks + frameTicks) SDL_Delay(static_cast<Uint32>(paceTicks + frameTicks - now));
          paceTicks = SDL_GetTicks64();
        }
      }
      if (!player && !bot && o.headless && engine::Time::unscaledTime() + 1e-9 >= o.seconds) break;
      if (o.frames > 0 && engine::Time::frameCount() >= o.frames) break;
    }
    eng.BroadcastApplicationQuit();
    if (bot) bot->Finish();
  } catch (const std::exception& e) {
    std::cerr << "quellbrand: " << e.what() << "\n";
    status = 1;
  }

  if (status == 0) {
    std::string err;
    if (!o.screenshot.empty() && !WriteScreenshot(content, offscreen, window.get(), o.screenshot, err)) {
      std::cerr << "quellbrand: " << err << "\n";
      status = 1;
    }
    if (!o.dumpState.empty() && !StateDump::Write(o.dumpState, err)) {
      std::cerr << "quellbrand: " << err << "\n";
      status = 1;
    }
  }
  if (keeper) keeper->Save();
  keeper.reset();
  engine::WindowControl::Reset();
  engine::Engine::Reset();
  engine::InstallAudio(nullptr);
  offscreen.reset();
  translator.reset();  // closes the controllers it opened
  if (padsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  window.reset();
  return status;
}

}  // namespace app
