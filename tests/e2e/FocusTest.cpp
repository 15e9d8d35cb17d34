// The window and its focus, on a private virtual display: another window taking the focus pauses a
// player's run; with --keep-playing (scripted runs, demos) the run plays on.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "GameProcess.h"
#include "support/VirtualDisplay.h"

namespace {

using e2e::GameProcess;
using nlohmann::json;

// A window of the test's own that takes the keyboard focus on the display, as a player switching to
// another program does. Holds it until destroyed.
class FocusThief {
 public:
  explicit FocusThief(testing_support::VirtualDisplay& display) {
    display.UseInThisProcess();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the test process keeps its own signal handling
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window_ = SDL_CreateWindow("thief", 0, 0, 200, 200, SDL_WINDOW_SHOWN);
    if (!window_) return;
    SDL_RaiseWindow(window_);
    SDL_SetWindowInputFocus(window_);
    // Done once the display says the focus is ours (a bound only against a hang).
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!focused_ && std::chrono::steady_clock::now() < limit) {
      SDL_Event e;
      while (SDL_PollEvent(&e))
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  ~FocusThief() {
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }
  FocusThief(const FocusThief&) = delete;
  FocusThief& operator=(const FocusThief&) = delete;
  bool focused() const { return focused_; }

 private:
  SDL_Window* window_ = nullptr;
  bool focused_ = false;
};

const std::string kNewNormalRun =
    "scene MainScene 30\nframes 5\nclick MainCanvas/NormalModeButton\nframes 3\nclick SkipButton\n"
    "scene GameScene 30\nwait 1.5\n";

TEST(WindowFocus, ALostFocusPausesAPlayersRunButNotAKeepPlayingOne) {
  for (const bool keepPlaying : {false, true}) {
    SCOPED_TRACE(keepPlaying ? "--keep-playing" : "a player's window");
    testing_support::VirtualDisplay display;
    if (display.skipReason()) GTEST_SKIP() << *display.skipReason();
    ASSERT_TRUE(display.ok()) << display.error();
    GameProcess g;
    // Without the flag the script goes on once the pause window opens; with it the run is ended from
    // outside (SIGTERM, as a desktop session does) and the state is written at exit.
    auto script = g.WriteScript(
        "focus.txt", kNewNormalRun + "dump ready.json\n" + (keepPlaying ? "wait 600\n" : "until Popup_Open 120\n"));
    std::vector<std::string> args{"--mute", "--script", script.string(), "--dump-state", "end.json"};
    if (keepPlaying) args.push_back("--keep-playing");
    auto game = g.Start(args, {display.environment()});
    ASSERT_TRUE(game.WaitForFile("ready.json")) << game.Wait().err;
    {
      FocusThief thief(display);
      ASSERT_TRUE(thief.focused());
      if (keepPlaying) {
        // Long enough for a paused game to show it; a game that plays on passes whatever the time.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        game.Signal(SIGTERM);
      }
      auto r = game.Wait();
      ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    auto end = g.ReadJson("end.json");
    EXPECT_EQ(end["scene"], "GameScene");
    if (keepPlaying) {
      EXPECT_EQ(end["popups"], json::array());
      EXPECT_DOUBLE_EQ(end["timeScale"].get<double>(), 1.0);
    } else {
      EXPECT_EQ(end["popups"], json::array({"Pause"}));
    }
  }
}

}  // namespace
