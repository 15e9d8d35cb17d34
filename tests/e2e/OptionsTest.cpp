// The options screen through the real binary: the language chosen there (and kept over a restart), the
// sound switch and its click, the volumes and the window kept over a restart, and the tutorial replay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameProcess.h"
#include "support/VirtualDisplay.h"
#include "support/Hangul.h"

namespace {

using e2e::GameProcess;
using nlohmann::json;

// From the start to the options screen (a press in the menu's first frames is ignored: the loader is
// still finishing).
const std::string kToOptions =
    "scene MainScene 30\nframes 5\nclick MainCanvas/TopBar/SettingButton\nscene OptionScene 30\nframes 3\n";
// Whatever the machine's locale: a Korean device (whose first start asks for the terms to be accepted)
// or an American one.
const std::vector<std::string> kKoreanDevice{"LC_ALL=ko_KR.UTF-8"};
// The default for RunScript, which is why most tests here can compare labels with English texts.
// LC_ALL outranks LANG and the other LC_ variables, so this one entry settles the locale.
const std::vector<std::string> kAmericanDevice{"LC_ALL=en_US.UTF-8"};
// Goes in front of kToOptions on a Korean device's first start only. A later start in the same
// folder no longer asks, and a script waiting for AgreeScene there would wait in vain.
const std::string kAcceptTerms =
    "scene AgreeScene 30\nframes 3\nclick MainCanvas/Window/Check1\nclick MainCanvas/Window/Check2\n";

// Counts the texts that contain Hangul, not the characters: 0 means that no listed text is left in
// Korean. An entry that is not a string makes get throw.
int HangulTexts(const json& dump) {
  int n = 0;
  for (const auto& t : dump["options"]["texts"]) n += testing_support::HasHangul(t.get<std::string>()) ? 1 : 0;
  return n;
}

// Runs one script to its end in the given folder; calling it again with the same GameProcess is a
// restart that finds what the earlier run stored. `extra` replaces the default --headless, so a
// test that needs a real window passes its own flags. A failed ASSERT returns from this helper
// only, and the test goes on to read its dumps.
void RunScript(const GameProcess& g, const std::string& name, const std::string& script,
               const std::vector<std::string>& env = kAmericanDevice, std::vector<std::string> extra = {"--headless"}) {
  auto file = g.WriteScript(name, script);
  std::vector<std::string> args = std::move(extra);
  args.insert(args.end(), {"--mute", "--script", file.string()});
  auto r = g.Run(args, env);
  ASSERT_EQ(r.exitCode, 0) << r.err;
}

// Chooses the second language twice in one run, answering No and then Yes, with a dump after each
// answer. A second start then checks that the choice outlives the process, although the locale
// still asks for Korean.
TEST(Options, EnglishChosenWithYesSwitchesEveryTextAndIsKeptWhileNoChangesNothing) {
  GameProcess g;
  RunScript(g, "choose.txt",
            kAcceptTerms + kToOptions +
                "click MainCanvas/TabBar/Tab_1\nclick MainCanvas/Window/Tab2/2\nframes 2\n"
                "click MainCanvas/NoticePopup/Window/No\nframes 2\ndump no.json\n"
                "click MainCanvas/Window/Tab2/2\nframes 2\nclick MainCanvas/NoticePopup/Window/Yes\nframes 2\n"
                "dump yes.json\nclick MainCanvas/TabBar/Tab_0\nframes 2\ndump settings.json\n",
            kKoreanDevice);
  const json no = g.ReadJson("no.json"), yes = g.ReadJson("yes.json"), settings = g.ReadJson("settings.json");
  EXPECT_EQ(no["options"]["language"], "KOR");
  EXPECT_EQ(no["options"]["selectedLanguageButton"], "1");
  // Shows that the counter finds Korean texts at all; without it the zeros expected below could
  // come from an empty list.
  EXPECT_GT(HangulTexts(no), 3);
  // The two dumps are taken on different tabs, so the switch is checked beyond the page on which
  // it was made.
  for (const json* d : {&yes, &settings}) {
    EXPECT_EQ((*d)["options"]["language"], "USA");
    EXPECT_EQ((*d)["options"]["storedLanguage"], "USA");
    EXPECT_EQ(HangulTexts(*d), 0) << (*d)["options"]["texts"].dump();
  }
  EXPECT_EQ(yes["options"]["selectedLanguageButton"], "2");

  // The next start, on the same Korean device, keeps the choice and shows it chosen.
  RunScript(g, "again.txt", kToOptions + "dump again.json\n", kKoreanDevice);
  const json again = g.ReadJson("again.json");
  // The locale is still Korean, so USA can only come from the stored choice.
  EXPECT_EQ(again["options"]["language"], "USA");
  EXPECT_EQ(again["options"]["selectedLanguageButton"], "2");
  EXPECT_EQ(HangulTexts(again), 0);
}

// The click sound of a press obeys the setting that the press has just made. With n sounds played
// before, the muting press leaves n and the unmuting press makes it n + 1.
TEST(Options, MutingShowsSoundOffDimmedAndThePressesClickFollowsTheNewSetting) {
  GameProcess g;
  RunScript(g, "mute.txt",
            kToOptions +
                "dump before.json\nclick MainCanvas/Window/Tab1/SoundButton\nframes 2\ndump muted.json\n"
                "click MainCanvas/Window/Tab1/SoundButton\nframes 2\ndump unmuted.json\n");
  const json before = g.ReadJson("before.json"), muted = g.ReadJson("muted.json"), unmuted = g.ReadJson("unmuted.json");
  // The extra parentheses keep the preprocessor from splitting the macro's arguments at the commas
  // inside the braces. The braces hold pairs that begin with a string, so they build an object
  // with two members.
  EXPECT_EQ(muted["options"]["labels"]["MuteState"], (json{{"text", "Sound OFF"}, {"alpha", 0.5}}));
  EXPECT_TRUE(muted["sound"]["mute"]);
  EXPECT_EQ(muted["sound"]["oneShotsPlayed"], before["sound"]["oneShotsPlayed"]);
  EXPECT_EQ(unmuted["options"]["labels"]["MuteState"], (json{{"text", "Sound ON"}, {"alpha", 1.0}}));
  EXPECT_EQ(unmuted["sound"]["oneShotsPlayed"].get<int>(), before["sound"]["oneShotsPlayed"].get<int>() + 1);
}

// Two presses on the music and five on the effects give 0.8 and 0.5, as a start at 1.0 with steps
// of 0.1 does. The different counts would show up volumes that were swapped or stored as one.
TEST(Options, VolumesSurviveARestart) {
  GameProcess g;
  RunScript(g, "volume.txt",
            kToOptions +
                "click MainCanvas/TabBar/Tab_2\n"
                "click MainCanvas/Window/Tab3/Music/MinusButton\nclick MainCanvas/Window/Tab3/Music/MinusButton\n"
                "click MainCanvas/Window/Tab3/Effects/MinusButton\nclick MainCanvas/Window/Tab3/Effects/MinusButton\n"
                "click MainCanvas/Window/Tab3/Effects/MinusButton\nclick MainCanvas/Window/Tab3/Effects/MinusButton\n"
                "click MainCanvas/Window/Tab3/Effects/MinusButton\n");
  RunScript(g, "after.txt", "scene MainScene 30\nframes 3\ndump after.json\n");
  const json after = g.ReadJson("after.json");
  // The f suffix is needed: the game's value is a float widened to double, about 0.80000001, and
  // EXPECT_DOUBLE_EQ allows only 4 units in the last place, so a plain 0.8 would fail.
  EXPECT_DOUBLE_EQ(after["sound"]["musicVolume"].get<double>(), 0.8f);
  EXPECT_DOUBLE_EQ(after["sound"]["outputMusicVolume"].get<double>(), 0.8f);
  EXPECT_DOUBLE_EQ(after["sound"]["effectsVolume"].get<double>(), 0.5f);
  EXPECT_FALSE(after["sound"]["mute"]);  // the game's own switch is untouched
}

// The button is pressed three times: off to on, on to off, and on again. The last press has no
// dump of its own; it leaves the setting on for the second start, which plays a new run and looks
// at its bricks.
TEST(Options, HighContrastSwitchesAtOnceIsKeptAndShadesTheNextRunsBricks) {
  GameProcess g;
  const std::string button = "click MainCanvas/Window/Tab3/HighContrastRow/HighContrastButton\nframes 2\n";
  RunScript(g, "contrast.txt",
            kToOptions + "click MainCanvas/TabBar/Tab_2\nframes 2\ndump off.json\n" + button + "dump on.json\n" +
                button + "dump offAgain.json\n" + button);
  EXPECT_FALSE(g.ReadJson("off.json")["options"]["desktop"]["highContrast"]);
  EXPECT_TRUE(g.ReadJson("on.json")["options"]["desktop"]["highContrast"]);
  EXPECT_FALSE(g.ReadJson("offAgain.json")["options"]["desktop"]["highContrast"]);

  RunScript(g, "run.txt",
            "scene MainScene 30\nframes 5\nclick MainCanvas/NormalModeButton\nframes 3\nclick SkipButton\n"
            "scene GameScene 30\nwait 1.5\ndump run.json\n");
  const json run = g.ReadJson("run.json");
  // Checked before the bricks, so that a setting lost over the restart is told apart from one that
  // is kept but not applied.
  EXPECT_TRUE(run["options"]["desktop"]["highContrast"]);
  int shaded = 0;
  for (const auto& brick : run["board"]["bricks"]) {
    if (brick["maxHp"].get<double>() <= 0) continue;  // ball bricks carry no shade
    EXPECT_EQ(brick["shade"], 4) << brick.dump();  // the first row is the newest: full strength
    ++shaded;
  }
  // Without this the test would pass on a board with no bricks, or with ball bricks alone, as the
  // loop would have checked nothing.
  EXPECT_GT(shaded, 0);
}

// Each popup list is compared as a whole, so the second dump also shows that the warning has
// closed and not merely been covered by the cloud window.
TEST(Options, SaveAndLoadWarnsThenOpensTheCloudWindowForTheDesktopsSignedInAccount) {
  GameProcess g;
  RunScript(g, "cloud.txt",
            kToOptions +
                "click MainCanvas/Window/Tab1/SaveLoadButton\nframes 2\ndump warning.json\n"
                "click MainCanvas/NoticePopup/Window/OK\nframes 3\ndump cloud.json\n");
  const json warning = g.ReadJson("warning.json"), cloud = g.ReadJson("cloud.json");
  // In braces a single string builds an array of one element, which is the shape of the popup
  // list.
  EXPECT_EQ(warning["popups"], (json{"NoticePopup"}));
  EXPECT_EQ(cloud["popups"], (json{"SaveLoadPopup"}));
  // The label offers to sign out although the script never signed in: the account is there from
  // the start.
  EXPECT_EQ(cloud["options"]["labels"]["GoogleSignState"]["text"], "Sign out");
}

// Two runs share the folder: the first types the path of an ordinary file and must change nothing,
// the second types a folder and then saves to it. `synced` is never created by the test, so the
// game has to make it. The first confirms with the button and the second with Enter, which covers
// both ways.
TEST(Options, TheCloudFolderChosenOnTheDesktopTabTakesTheCloudCopiesAndAFileIsRefused) {
  GameProcess g;
  // Both are absolute paths, and the notices and the stored setting are compared with exactly this
  // text.
  const std::filesystem::path synced = g.dir() / "synced", file = g.dir() / "a-file";
  std::ofstream(file) << "not a folder";
  const std::string field = "MainCanvas/Window/Tab3/CloudFolderRow/";
  RunScript(g, "folder.txt",
            kToOptions + "click MainCanvas/TabBar/Tab_2\nclick " + field + "Field\ntype " + file.string() +
                "\nclick " + field + "CloudFolderButton\nframes 2\ndump refused.json\n");
  const json refused = g.ReadJson("refused.json");
  EXPECT_EQ(refused["notice"], "That is not a folder:\n" + file.string());
  // Also pins the default, a folder named cloud inside the data folder, which the end of the test
  // relies on.
  EXPECT_EQ(refused["options"]["desktop"]["cloudFolder"], (g.dir() / "cloud").string()) << "nothing changed";

  // Closes the notice, goes back to the first tab and saves through the cloud window. The save is
  // followed by LogoScene and then MainScene; waiting for both keeps the game running until then,
  // so the slot file is looked for after the save and not during it.
  RunScript(g, "chosen.txt",
            kToOptions + "click MainCanvas/TabBar/Tab_2\nclick " + field + "Field\ntype " + synced.string() +
                "\nkey enter\nframes 2\ndump chosen.json\nclick MainCanvas/NoticePopup/Window/OK\n"
                "click MainCanvas/TabBar/Tab_0\nclick MainCanvas/Window/Tab1/SaveLoadButton\nframes 2\n"
                "click MainCanvas/NoticePopup/Window/OK\nframes 3\n"
                "click MainCanvas/SaveLoadPopup/Window/SaveButton\nwait 0.3\n"
                "click MainCanvas/NoticePopup/Window/Yes\nscene LogoScene\nscene MainScene\n");
  const json chosen = g.ReadJson("chosen.json");
  EXPECT_EQ(chosen["notice"], "Cloud copies are kept in\n" + synced.string());
  EXPECT_EQ(chosen["options"]["desktop"]["cloudFolder"], synced.string());
  EXPECT_TRUE(std::filesystem::is_regular_file(synced / "quellbrand_profile.slot"));
  // The copy must go to the chosen folder instead of the default one, not to both.
  EXPECT_FALSE(std::filesystem::exists(g.dir() / "cloud" / "quellbrand_profile.slot"));
}

TEST(Options, TheCouponButtonOpensTheCouponWindow) {
  GameProcess g;
  RunScript(g, "coupon.txt", kToOptions + "click MainCanvas/Window/Tab1/CouponButton\nframes 3\ndump coupon.json\n");
  // Comparing the whole list also rules out a notice opened in place of the window or on top of
  // it.
  EXPECT_EQ(g.ReadJson("coupon.json")["popups"], (json{"CouponInputPopup"}));
}

// Skip must close the replay without leaving the options, so the last dump checks the scene as
// well as the page.
TEST(Options, TheTutorialReplayOpensOnItsFirstPageAndSkipStaysOnTheOptions) {
  GameProcess g;
  RunScript(g, "tutorial.txt",
            kToOptions +
                "click MainCanvas/Window/Tab1/TutorialButton\nframes 3\ndump open.json\n"
                "click SkipButton\nframes 3\ndump closed.json\n");
  const json open = g.ReadJson("open.json"), closed = g.ReadJson("closed.json");
  EXPECT_EQ(open["options"]["tutorialPage"], 0);
  // With the replay closed the page is null; 0 would mean that the first page is open.
  EXPECT_EQ(closed["options"]["tutorialPage"], nullptr);
  EXPECT_EQ(closed["scene"], "OptionScene");
}

// Four starts share one data folder, and each checks at its beginning what the one before stored
// at its end, so their order matters. They need a real window, hence the virtual display and flags
// without --headless.
TEST(Options, TheWindowKeepsItsSizePlaceAndFullscreenOverARestart) {
  testing_support::VirtualDisplay display;
  if (display.skipReason()) GTEST_SKIP() << *display.skipReason();
  ASSERT_TRUE(display.ok()) << display.error();
  GameProcess g;
  // Passing an environment replaces RunScript's default, so the locale has to be given again next
  // to the display.
  const std::vector<std::string> env{display.environment(), "LC_ALL=en_US.UTF-8"};
  // A size given once on the command line; the game remembers the window as it leaves it.
  RunScript(g, "first.txt", "frames 10\ndump first.json\n", env,
            {"--keep-playing", "--window-width", "600", "--window-height", "900"});
  const json first = g.ReadJson("first.json");
  EXPECT_EQ(first["options"]["window"]["width"], 600);
  EXPECT_EQ(first["options"]["window"]["height"], 900);

  // The next start opens it so, where it was; the options' size button asks for the next size.
  RunScript(g, "second.txt",
            "frames 10\ndump second.json\n" + kToOptions +
                "click MainCanvas/TabBar/Tab_2\nclick MainCanvas/Window/Tab3/WindowSizeRow/WindowSizeButton\n"
                "frames 10\ndump resized.json\n",
            env, {"--keep-playing"});
  const json second = g.ReadJson("second.json"), resized = g.ReadJson("resized.json");
  // This start has no size flags, so 600 by 900 can only come from what the first one stored.
  EXPECT_EQ(second["options"]["window"]["width"], 600);
  EXPECT_EQ(second["options"]["window"]["height"], 900);
  // Where the first start left it (stored as it closed).
  EXPECT_EQ(second["options"]["desktop"]["windowX"], first["options"]["window"]["x"]);
  EXPECT_EQ(second["options"]["desktop"]["windowY"], first["options"]["window"]["y"]);
  // The `desktop` values are the stored settings and the `window` values the real window: both are
  // compared, since a place could be stored correctly and still not be applied.
  EXPECT_EQ(second["options"]["window"]["x"], first["options"]["window"]["x"]);
  EXPECT_EQ(second["options"]["window"]["y"], first["options"]["window"]["y"]);
  // One press moves from 600 by 900 to 720 by 1280, and the stored size must follow the window, as
  // the third start opens from it.
  EXPECT_EQ(resized["options"]["window"]["width"], 720);
  EXPECT_EQ(resized["options"]["window"]["height"], 1280);
  EXPECT_EQ(resized["options"]["desktop"]["windowWidth"], 720);
  EXPECT_EQ(resized["options"]["desktop"]["windowHeight"], 1280);

  // Fullscreen from the options, kept too; the window's own size waits for its return.
  RunScript(
      g, "third.txt",
      "frames 10\ndump third.json\n" + kToOptions +
          "click MainCanvas/TabBar/Tab_2\nclick MainCanvas/Window/Tab3/FullscreenRow/FullscreenButton\nframes 10\n",
      env, {"--keep-playing"});
  // Dumped before the script presses the fullscreen button, so this still checks the size that the
  // second start left. The press comes last and is checked by the fourth start.
  const json third = g.ReadJson("third.json");
  EXPECT_EQ(third["options"]["window"]["width"], 720);
  EXPECT_EQ(third["options"]["window"]["height"], 1280);
  // full.json is taken at once and shows the stored fullscreen; the same button then switches it
  // off for windowed.json.
  RunScript(
      g, "fourth.txt",
      "frames 10\ndump full.json\n" + kToOptions +
          "click MainCanvas/TabBar/Tab_2\nclick MainCanvas/Window/Tab3/FullscreenRow/FullscreenButton\nframes 10\n"
          "dump windowed.json\n",
      env, {"--keep-playing"});
  const json full = g.ReadJson("full.json"), windowed = g.ReadJson("windowed.json");
  EXPECT_TRUE(full["options"]["window"]["fullscreen"]);
  EXPECT_FALSE(windowed["options"]["window"]["fullscreen"]);
  // Back at 720 by 1280: the screen's size while fullscreen must not have overwritten the window's
  // own, even across the restart.
  EXPECT_EQ(windowed["options"]["window"]["width"], 720);
  EXPECT_EQ(windowed["options"]["window"]["height"], 1280);
}

}  // namespace
