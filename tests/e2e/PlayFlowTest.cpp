// A player's path through the real binary, headless, each in a fresh data directory: first launch, the
// tutorial, a volley, losing and continuing, pausing and leaving, an interrupted volley resumed after the
// process was killed, buying an item from an empty slot, and the window under a virtual display.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>

#include "GameProcess.h"
#include "PlayFlowSupport.h"
#include "support/VirtualDisplay.h"

namespace {

using e2e::GameProcess;
using e2e::WriteRunAboutToBeLost;
using nlohmann::json;

// --- paths the scripts press ----------------------------------------------------------------------------------
constexpr const char* kNormalMode = "MainCanvas/NormalModeButton";
constexpr const char* kItemMode = "MainCanvas/ItemModeButton";
constexpr const char* kSkip = "SkipButton";
constexpr const char* kPause = "MainCanvas/HUD/NormalMode/PauseButton";
constexpr const char* kPauseHome = "MainCanvas/Pause/HomeButton";
constexpr const char* kContinue = "MainCanvas/GameOver/ContinueButton";
constexpr const char* kItemASlot = "MainCanvas/ItemController/Slot0/ItemIcon";
constexpr const char* kBuy = "MainCanvas/BuyPopup/Window/BuyButton";

// A new normal run from the main menu (the first press shows the tutorial, which is skipped), ready to aim.
// (A press in the very frame the menu appears is ignored: the scene loader is still finishing.)
const std::string kNewNormalRun = std::string("scene MainScene 30\nframes 5\n") + "click " + kNormalMode +
                                  "\n"
                                  "frames 3\n"
                                  "click " +
                                  kSkip +
                                  "\n"
                                  "scene GameScene 30\n"
                                  "wait 1.5\n";
// Aim up and to the right, release: a volley flies.
constexpr const char* kVolley = "drag 540 1300 640 1050 0.3\n";

// --- screenshots ---------------------------------------------------------------------------------------------

struct Region {
  int x, y, w, h;
};
struct Stats {
  double r = 0, g = 0, b = 0, spread = 0;  // mean colour and the luminance's standard deviation
};

class Png {
 public:
  explicit Png(const std::filesystem::path& file) {
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (s) {
      surface_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(s);
    }
  }
  ~Png() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  Png(const Png&) = delete;
  Png& operator=(const Png&) = delete;
  bool ok() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }

  /// Region in logical 1080×1920 coordinates, scaled to the picture.
  Stats Measure(Region r) const {
    const double kx = surface_->w / 1080.0, ky = surface_->h / 1920.0;
    const int x0 = static_cast<int>(r.x * kx), y0 = static_cast<int>(r.y * ky);
    const int x1 = std::min(surface_->w, static_cast<int>((r.x + r.w) * kx));
    const int y1 = std::min(surface_->h, static_cast<int>((r.y + r.h) * ky));
    Stats st;
    double sumL = 0, sumL2 = 0;
    long n = 0;
    for (int y = y0; y < y1; ++y) {
      const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
      for (int x = x0; x < x1; ++x) {
        const Uint8* p = row + x * 4;
        st.r += p[0];
        st.g += p[1];
        st.b += p[2];
        const double l = 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
        sumL += l;
        sumL2 += l * l;
        ++n;
      }
    }
    if (n == 0) return st;
    st.r /= n;
    st.g /= n;
    st.b /= n;
    const double mean = sumL / n;
    st.spread = std::sqrt(std::max(0.0, sumL2 / n - mean * mean));
    return st;
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

double Distance(const Stats& a, const Stats& b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

/// The whole picture has content, and each region stands out from the reference region (the background).
void ExpectContent(const GameProcess& g, const std::string& file, Region background,
                   std::initializer_list<Region> regions) {
  Png png(g.dir() / file);
  ASSERT_TRUE(png.ok()) << file;
  EXPECT_GT(png.Measure({0, 0, 1080, 1920}).spread, 12.0) << file << " looks blank";
  const Stats bg = png.Measure(background);
  for (const Region& r : regions) {
    const Stats s = png.Measure(r);
    EXPECT_TRUE(Distance(s, bg) > 20 || std::abs(s.spread - bg.spread) > 12)
        << file << ": region " << r.x << "," << r.y << " " << r.w << "x" << r.h << " looks like the background";
  }
}

// --- the tests -------------------------------------------------------------------------------------------------

TEST(PlayFlow, FirstLaunchReachesTheMainMenu) {
  GameProcess g;
  auto script = g.WriteScript("menu.txt",
                              "scene MainScene 30\n"
                              "frames 10\n"
                              "dump menu.json\n"
                              "screenshot menu.png\n");
  auto r = g.Run({"--headless", "--script", script.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto j = g.ReadJson("menu.json");
  EXPECT_EQ(j["scene"], "MainScene");
  EXPECT_EQ(j["popups"], json::array());
  EXPECT_EQ(j["run"], nullptr);  // no run yet
  // Top strip, the logo, the mode buttons, the round buttons row: against the plain bottom corner.
  ExpectContent(g, "menu.png", {0, 1800, 120, 120}, {{240, 200, 600, 300}, {240, 900, 600, 500}});
}

TEST(PlayFlow, TutorialOnTheFirstPressThenAVolleyMakesTheSecondTurn) {
  GameProcess g;
  auto script = g.WriteScript("volley.txt", kNewNormalRun +
                                                "dump start.json\n" + kVolley +
                                                "wait 0.8\n"
                                                "screenshot run.png\n"
                                                "until Play_Brick_Ready 120\n"
                                                "frames 3\n"
                                                "dump after.json\n");
  auto r = g.Run({"--headless", "--seed", "3", "--script", script.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto start = g.ReadJson("start.json");
  EXPECT_EQ(start["scene"], "GameScene");
  EXPECT_EQ(start["run"]["mode"], "Normal");
  EXPECT_EQ(start["run"]["turn"], 1);
  EXPECT_EQ(start["run"]["state"], "Aiming");
  auto after = g.ReadJson("after.json");
  EXPECT_EQ(after["run"]["turn"], 2);
  EXPECT_EQ(after["run"]["state"], "Aiming");
  EXPECT_EQ(after["hud"]["turn"], 2);
  // The score band at the top and the board against the empty lower field.
  ExpectContent(g, "run.png", {300, 1500, 200, 60}, {{0, 0, 1080, 200}, {200, 500, 700, 200}});
}

TEST(PlayFlow, ALostRunOffersContinuesAtRisingPrices) {
  GameProcess g;
  WriteRunAboutToBeLost(g);
  auto script = g.WriteScript("lost.txt", std::string("scene GameScene 30\n") +
                                              "wait 1.5\n"
                                              "dump resumed.json\n"
                                              "drag 540 1300 700 1050 0.3\n"  // away from the brick
                                              "until Play_GameOver 120\n"
                                              "wait 3\n"
                                              "dump over.json\n"
                                              "screenshot over.png\n"
                                              "click " +
                                              kContinue +
                                              "\n"
                                              "wait 2.5\n"
                                              "dump continued.json\n");
  auto r = g.Run({"--headless", "--seed", "4", "--script", script.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto resumed = g.ReadJson("resumed.json");
  EXPECT_EQ(resumed["run"]["turn"], 11);
  EXPECT_EQ(resumed["board"]["bricks"].size(), 1u);
  auto over = g.ReadJson("over.json");
  EXPECT_EQ(over["run"]["state"], "Lost");
  EXPECT_EQ(over["hud"]["gameOver"]["shown"], true);
  EXPECT_EQ(over["hud"]["gameOver"]["continuePrice"], 5);
  const int diamonds = over["profile"]["diamonds"].get<int>();
  auto cont = g.ReadJson("continued.json");
  EXPECT_EQ(cont["profile"]["diamonds"].get<int>(), diamonds - 5);
  EXPECT_EQ(cont["hud"]["gameOver"]["shown"], false);
  EXPECT_EQ(cont["hud"]["gameOver"]["continuePrice"], 7);
  EXPECT_EQ(cont["run"]["state"], "Aiming");  // the rows were cleared and play goes on
  // Six rows from the lowest brick's row 0 are cleared; the newest row (11) at the top is not among them.
  ASSERT_FALSE(cont["board"]["bricks"].empty());
  for (const auto& b : cont["board"]["bricks"]) EXPECT_EQ(b["row"], 11);
  // The continue panel in the middle stands out from the dimmed board at the bottom.
  ExpectContent(g, "over.png", {40, 1840, 80, 60}, {{240, 600, 600, 700}});
}

TEST(PlayFlow, PauseThenHomeReturnsToTheMenuAndTheNextLaunchDoesNotResume) {
  GameProcess g;
  auto first = g.WriteScript("pause.txt", kNewNormalRun + "click " + kPause +
                                              "\n"
                                              "frames 3\n"
                                              "dump paused.json\n"
                                              "screenshot pause.png\n"
                                              "click " +
                                              kPauseHome +
                                              "\n"
                                              "scene MainScene 30\n");
  auto r = g.Run({"--headless", "--script", first.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto paused = g.ReadJson("paused.json");
  EXPECT_EQ(paused["popups"], json::array({"Pause"}));
  EXPECT_DOUBLE_EQ(paused["timeScale"].get<double>(), 0.0);
  ExpectContent(g, "pause.png", {40, 1840, 80, 60}, {{290, 700, 500, 500}});

  auto second = g.WriteScript("again.txt",
                              "scene MainScene 30\n"
                              "frames 5\n"
                              "dump again.json\n");
  r = g.Run({"--headless", "--script", second.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(g.ReadJson("again.json")["scene"], "MainScene");
}

TEST(PlayFlow, AVolleyInterruptedByAKillIsFiredAgainAtTheNextLaunch) {
  GameProcess g;
  // The script ends the process itself, at a known moment of the volley: 0.3 s after the release.
  auto first = g.WriteScript("kill.txt", kNewNormalRun + kVolley +
                                             "wait 0.3\n"
                                             "dump flying.json\n"
                                             "kill\n"
                                             "dump never.json\n");
  auto killed = g.Run({"--headless", "--seed", "5", "--script", first.string()});
  EXPECT_EQ(killed.exitCode, 128 + SIGKILL) << killed.err;
  EXPECT_FALSE(std::filesystem::exists(g.dir() / "never.json"));
  auto flying = g.ReadJson("flying.json");
  ASSERT_EQ(flying["scene"], "GameScene");
  EXPECT_EQ(flying["run"]["state"], "Flying");

  // The next launch goes straight back into the run (no menu press) and, with nobody aiming, the saved
  // volley flies again and ends the turn.
  auto second = g.WriteScript("resume.txt",
                              "scene GameScene 30\n"
                              "dump resumed.json\n"
                              "wait 15\n"
                              "dump done.json\n");
  auto r = g.Run({"--headless", "--seed", "5", "--script", second.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto resumed = g.ReadJson("resumed.json");
  EXPECT_EQ(resumed["run"]["turn"], 1);
  EXPECT_NE(resumed["run"]["state"], "Aiming");
  auto done = g.ReadJson("done.json");
  EXPECT_EQ(done["run"]["turn"], 2);
  EXPECT_EQ(done["run"]["state"], "Aiming");
}

TEST(PlayFlow, AnEmptyItemSlotOpensTheBuyWindowAndTheBoughtItemCanBeUsed) {
  GameProcess g;
  auto script = g.WriteScript("item.txt", std::string("scene MainScene 30\nframes 5\n") + "click " + kItemMode +
                                              "\n"
                                              "scene GameScene 30\n"
                                              "wait 1.5\n"
                                              "dump before.json\n"
                                              "click " +
                                              kItemASlot +
                                              "\n"
                                              "frames 3\n"
                                              "dump buying.json\n"
                                              "click " +
                                              kBuy +
                                              "\n"
                                              "frames 3\n"
                                              "dump bought.json\n"
                                              "click " +
                                              kItemASlot +
                                              "\n"
                                              "frames 3\n"
                                              "dump used.json\n");
  auto r = g.Run({"--headless", "--script", script.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto before = g.ReadJson("before.json");
  EXPECT_EQ(before["run"]["mode"], "Item");
  EXPECT_EQ(before["profile"]["itemCounts"]["ItemA"], 0);
  const int diamonds = before["profile"]["diamonds"].get<int>();
  EXPECT_EQ(g.ReadJson("buying.json")["popups"], json::array({"BuyPopup"}));
  auto bought = g.ReadJson("bought.json");
  EXPECT_EQ(bought["popups"], json::array());
  EXPECT_LT(bought["profile"]["diamonds"].get<int>(), diamonds);
  EXPECT_GE(bought["profile"]["itemCounts"]["ItemA"].get<int>(), 1);
  EXPECT_EQ(bought["profile"]["newItemGot"], true) << "bought outside the shop: its button says so";
  // Tapping the slot again uses the item instead of offering to buy it.
  auto used = g.ReadJson("used.json");
  EXPECT_EQ(used["popups"], json::array());
  EXPECT_EQ(used["profile"]["itemCounts"]["ItemA"].get<int>(), bought["profile"]["itemCounts"]["ItemA"].get<int>() - 1);
}

TEST(PlayFlow, TheWindowStartsPlaysAVolleyAndQuitsUnderAVirtualDisplay) {
  testing_support::VirtualDisplay display;
  if (display.skipReason()) GTEST_SKIP() << *display.skipReason();
  ASSERT_TRUE(display.ok()) << display.error();
  GameProcess g;
  auto script = g.WriteScript("window.txt", kNewNormalRun + kVolley +
                                                "until Play_Brick_Ready 120\n"
                                                "dump after.json\n"
                                                "quit\n");
  auto r = g.Run({"--mute", "--keep-playing", "--script", script.string()}, {display.environment()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(g.ReadJson("after.json")["run"]["turn"], 2);
}

}  // namespace
