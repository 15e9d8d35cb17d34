#include "gameplay/control/VolleyFinish.h"

#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "gameplay/control/PlayController.h"

namespace qb {

namespace {

bool g_busy = false;
int g_lastFrames = 0;

PlayController* Controller() { return engine::GameObject::FindObjectOfType<PlayController>(); }

bool InFlight(const PlayController& pc) { return pc.state() == RunState::Firing || pc.state() == RunState::Flying; }

/// Game time runs and nothing stands over the field.
bool PlayRunning() {
  if (engine::Time::timeScale() <= 0.0f) return false;
  const PopupManager* popups = PopupManager::Instance();
  return !popups || popups->OpenPopups().empty();
}

}  // namespace

bool VolleyFinish::Offered() {
  if (g_busy) return false;
  const PlayController* pc = Controller();
  return pc && !IsBossMode(pc->mode()) && InFlight(*pc) && pc->volleySeconds() >= OFFER_SECONDS && PlayRunning();
}

bool VolleyFinish::Request() {
  if (!Offered()) return false;
  g_busy = true;
  engine::Engine::Get().AfterFrame([] { Run(); });
  return true;
}

bool VolleyFinish::Busy() { return g_busy; }

int VolleyFinish::LastFrames() { return g_lastFrames; }

void VolleyFinish::Run() {
  auto& eng = engine::Engine::Get();
  const auto sound = [] { return SoundManager::HasInstance() ? SoundManager::Instance() : nullptr; };
  const bool wasQuiet = sound() && sound()->IsQuiet();
  if (sound()) sound()->SetQuiet(true);
  // Frames as long as the one the finish was asked in (the headless runner's are one fixed step each; a
  // window's last about as long as its next ones would); a frame sees no new input.
  double frame = eng.lastFrameDelta();
  const double step = eng.time().fixedDeltaTime;
  if (frame < step * 0.25 || frame > eng.time().maximumDeltaTime) frame = step;
  const double startTime = engine::Time::time();
  int frames = 0;
  for (;;) {
    const PlayController* pc = Controller();
    if (!pc || !InFlight(*pc) || !PlayRunning()) break;
    if (engine::Time::time() - startTime >= LIMIT_SECONDS) break;
    engine::Input::Global().BeginFrame();
    eng.RunFrame(frame);
    ++frames;
  }
  if (sound()) sound()->SetQuiet(wasQuiet);
  g_lastFrames = frames;
  g_busy = false;
}

}  // namespace qb
