/*
 * Runs the game headless on short scripts and checks how the script player reports mistakes and
 * drives the demo scene. The tests share no state: a GameProcess supplies the folder for the
 * script and its dumps, Run gives back the exit code and output, and ReadJson loads the dumps the
 * script asked for. A dump therefore has to be read after the run, and the exit code is asserted
 * first, since a failed script may have written none.
 */
#include <gtest/gtest.h>

#include "GameProcess.h"

namespace {

using e2e::GameProcess;

TEST(ScriptPlayer, BadScriptsExitOneNamingTheLine) {
  // The message is matched directly behind the script's path, so it starts with a colon and the
  // line number. Where it is just ":2: ", the line is checked and the wording left open.
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"wait 0.1\nfly 1 2\n", ":2: unknown command 'fly'"},
      {"# comment\n\nwait x\n", ":3: bad number 'x'"},
      {"wait 0.05\nclick NoSuchButton\n", ":2: "},
      {"scene NoSuchScene 0.5\n", ":1: timed out"},
      {"until NoSuchMessage 1\n", ":1: unknown message 'NoSuchMessage'"},
      {"wait 0.1\nuntil Popup_Open 0.5\n", ":2: timed out"},
      {"click Pages\n", ":1: 'Pages' is not a button"},
      {"popup BuyPopup\n", ":1: popup 'BuyPopup' cannot be opened by a script"},
      {"popup SaveLoadPopup\n", ":1: popup SaveLoadPopup needs a signed-in account"},  // no sign-in on the demo
      // Control bytes from the script reach the terminal escaped, from the parser and from the player.
      {"\x1b[2Jfly\n", ":1: unknown command '\\x1B[2Jfly'"},
      {"click \x1b]0;title\x07\n", ":1: no active object '\\x1B]0;title\\x07'"},
      {"frames 1e300\n", ":1: at most 1000000000 frames"},
      {"type   \n", ":1: missing argument; usage: type TEXT"},
      {"type a\tb\n", ":1: the text holds a control character"},
      {"type \xff\xfe\n", ":1: the text is not UTF-8"},
      {"key return\n", ":1: unknown key 'return'; usage: key NAME, NAME: back, escape, enter, backspace,"},
      {"pad press a\n", ":1: no virtual gamepad: 'pad connect' first"},
      {"pad connect\npad connect\n", ":2: a virtual gamepad is connected already"},
  };
  for (const auto& c : cases) {
    GameProcess g;
    auto path = g.WriteScript("bad.txt", c.script);
    auto r = g.Run({"--headless", "--start-scene", "DemoScene", "--script", path.string(), "--dump-state",
                    (g.dir() / "state.json").string()});
    EXPECT_EQ(r.exitCode, 1) << c.script;
    EXPECT_NE(r.err.find(path.string() + c.message), std::string::npos) << c.script << " -> " << r.err;
    // Checked for each case, though two of them carry the byte: an error must not pass it on raw.
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
  }
}

TEST(ScriptPlayer, DemoButtonClickAndPageScroll) {
  GameProcess g;
  // The button is pressed once by its bare name and once by its path, and both must reach the same
  // object to make two clicks. The drag moves 700 to the left at a constant height, which takes
  // the pages from 0 to 1; the wait gives the scroll time to finish before the dump.
  auto path = g.WriteScript("demo.txt",
                            "scene DemoScene\n"
                            "click DemoButton\n"
                            "click MainCanvas/DemoButton\n"
                            "drag 900 930 200 930 0.3\n"
                            "wait 0.5\n"
                            "dump state.json\n"
                            "screenshot shot.png\n");
  auto r = g.Run({"--headless", "--start-scene", "DemoScene", "--script", path.string()}, {});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto j = g.ReadJson("state.json");
  EXPECT_EQ(j["scene"], "DemoScene");
  EXPECT_EQ(j["demo"]["clicks"], 2);
  EXPECT_EQ(j["demo"]["page"], 1);
}

TEST(ScriptPlayer, NoticePopupPausesGameTimeUntilTheBackKeyClosesIt) {
  GameProcess g;
  // The dumps stand on both sides of the back key, with two frames before each so that the popup
  // has opened or closed by then.
  auto path = g.WriteScript("notice.txt",
                            "scene DemoScene\n"
                            "click NoticeButton\n"
                            "frames 2\n"
                            "dump open.json\n"
                            "key back\n"
                            "frames 2\n"
                            "dump closed.json\n");
  auto r = g.Run({"--headless", "--start-scene", "DemoScene", "--script", path.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto open = g.ReadJson("open.json");
  EXPECT_EQ(open["popups"], nlohmann::json::array({"NoticePopup"}));
  EXPECT_DOUBLE_EQ(open["timeScale"].get<double>(), 0.0);
  auto closed = g.ReadJson("closed.json");
  EXPECT_EQ(closed["popups"], nlohmann::json::array());
  EXPECT_DOUBLE_EQ(closed["timeScale"].get<double>(), 1.0);
}

}  // namespace
