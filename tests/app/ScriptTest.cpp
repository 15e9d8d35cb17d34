/*
 * Checks the parser that turns script text into a list of commands, or into one error message
 * naming the file and line. The accepting tests look at how arguments are spread over a command's
 * text, name and numbers, and how key and button names resolve. The rejecting ones look at the
 * wording of the error, the numeric limits and the escaping of control bytes.
 */
#include <gtest/gtest.h>

#include "app/Script.h"

namespace {

using app::Script;
using Op = app::ScriptCommand::Op;

TEST(ScriptParse, ReadsEveryCommandSkippingCommentsAndBlankLines) {
  const std::string text =
      "# a comment\n"
      "\n"
      "wait 0.5   # trailing comment\n"
      "frames 3\n"
      "down 10 20\nmove 11 21\nup 12 22\ntap 5 6\n"
      "drag 1 2 3 4 0.25\n"
      "click Window/Yes\n"
      "key back\n"
      "until Play_Turn_CurrentTurn 30\n"
      "until Play_Ball_Shot\n"
      "scene MainScene\n"
      "screenshot out.png\n"
      "dump state.json\n"
      "quit\n"
      "kill\n";
  std::string err;
  auto s = Script::Parse(text, "t.txt", err);
  ASSERT_TRUE(s) << err;
  ASSERT_EQ(s->commands.size(), 16u);
  EXPECT_EQ(s->commands[0].op, Op::Wait);
  EXPECT_EQ(s->commands[0].line, 3);
  EXPECT_DOUBLE_EQ(s->commands[0].numbers[0], 0.5);
  EXPECT_EQ(s->commands[6].op, Op::Drag);
  EXPECT_EQ(s->commands[6].numbers.size(), 5u);
  EXPECT_EQ(s->commands[7].text, "Window/Yes");
  // The number after until is optional: 30 is kept when given, and the list stays empty without
  // it, so a reader must check before using numbers[0].
  EXPECT_EQ(s->commands[9].numbers, std::vector<double>{30});
  EXPECT_TRUE(s->commands[10].numbers.empty());
  EXPECT_EQ(s->commands[14].op, Op::Quit);
  EXPECT_EQ(s->commands.back().op, Op::Kill);
}

TEST(ScriptParse, KeysAndTheGamepadByName) {
  std::string err;
  auto s = Script::Parse(
      "key escape\nkey shift+left\nkeydown a\nkeyup a\npad connect\npad press lb\n"
      "pad stick -1 0.25\npad disconnect\n",
      "t.txt", err);
  ASSERT_TRUE(s) << err;
  ASSERT_EQ(s->commands.size(), 8u);
  // The command keeps the key's name as text and ScriptKeys resolves it; escape and back are the
  // same key.
  EXPECT_EQ(app::ScriptKeys(s->commands[0].text), std::vector<engine::Key>{engine::Key::Back});
  // A combination resolves to several keys, with the modifier ahead of the key it modifies.
  EXPECT_EQ(app::ScriptKeys(s->commands[1].text), (std::vector<engine::Key>{engine::Key::Shift, engine::Key::Left}));
  EXPECT_EQ(s->commands[2].op, Op::KeyDown);
  EXPECT_EQ(s->commands[3].op, Op::KeyUp);
  EXPECT_EQ(s->commands[5].op, Op::Pad);
  // A pad command keeps its action in text and the button in name, while stick positions go to
  // numbers.
  EXPECT_EQ(s->commands[5].text, "press");
  EXPECT_EQ(app::ScriptPadButton(s->commands[5].name), engine::PadButton::LeftShoulder);
  EXPECT_EQ(s->commands[6].numbers, (std::vector<double>{-1, 0.25}));
}

TEST(ScriptParse, BadLinesNameFileAndLine) {
  struct Case {
    const char* text;
    const char* expected;  // substring of the error
  };
  // Most expected strings leave out the file and line; the ones with "t.txt:2:" or "t.txt:1:" pin
  // the prefix too. Several texts lack a final newline, so the last line must be parsed without
  // one.
  const Case cases[] = {
      {"jump 1 2", "t.txt:1: unknown command 'jump'"},
      {"wait\n", "t.txt:1: wrong number of arguments"},
      {"# ok\nwait abc", "t.txt:2: bad number 'abc'"},
      {"tap 1", "t.txt:1: wrong number of arguments"},
      {"tap 1 2 3", "t.txt:1: wrong number of arguments"},
      {"drag 1 2 3 4", "wrong number of arguments"},
      {"frames 1.5", "whole number"},
      {"wait -1", "must not be negative"},
      {"key return", "unknown key 'return'"},
      {"key shift+", "unknown key 'shift+'"},
      {"keydown backspace", "unknown key 'backspace'"},  // a text key has no holding
      {"pad", "missing argument; usage: pad connect|disconnect"},
      {"pad wiggle", "unknown gamepad action 'wiggle'"},
      {"pad press z", "unknown gamepad button 'z'"},
      {"pad down", "wrong number of arguments"},
      {"pad stick 0.5", "wrong number of arguments"},
      {"pad stick 1.5 0", "the stick goes from -1 to 1 each way"},
      {"pad stick x 0", "bad number 'x'"},
      {"click", "missing argument"},
      {"until", "missing argument"},
      {"until Msg soon", "bad number 'soon'"},
      {"wait nan", "bad number"},
      {"wait 1e999", "bad number"},
      {"move 0x10 5", "bad number"},
      // Numbers that parse but no run can wait for, or no screen holds.
      {"frames 1e300", "t.txt:1: at most 1000000000 frames"},
      {"frames 1000000001", "at most 1000000000 frames"},
      {"clock 1.5", "whole number of seconds"},
      {"clock 1000000001", "at most 1000000000 seconds"},
      {"clock", "wrong number of arguments; usage: clock SECONDS"},
      {"wait 1e308", "t.txt:1: at most 10000000 seconds"},
      {"until Play_Ball_Shot 1e308", "at most 10000000 seconds"},
      {"scene MainScene 2e7", "at most 10000000 seconds"},
      {"drag 0 0 10 10 1e9", "at most 10000000 seconds"},
      {"tap 1e300 5", "coordinates must lie within"},
      {"drag 0 0 -3e38 10 1", "coordinates must lie within"},
      {"kill now", "wrong number of arguments"},
  };
  // A fresh err for each case keeps one case's message from satisfying the next.
  for (const auto& c : cases) {
    std::string err;
    EXPECT_FALSE(Script::Parse(c.text, "t.txt", err)) << c.text;
    EXPECT_NE(err.find(c.expected), std::string::npos) << c.text << " -> " << err;
  }
}

TEST(ScriptParse, LimitsAreAccepted) {
  std::string err;
  // These values sit exactly on the limits, which are therefore inclusive: 1000000000 frames pass
  // here, while 1000000001 are refused above. Coordinates are accepted at 100000 in both
  // directions.
  auto s = Script::Parse("frames 1000000000\nwait 10000000\ntap -100000 100000\n", "t.txt", err);
  ASSERT_TRUE(s) << err;
  EXPECT_EQ(s->commands.size(), 3u);
}

TEST(ScriptParse, ErrorsShowControlBytesEscaped) {
  std::string err;
  // Both the file name and the unknown command carry escape sequences, and both must come out as
  // visible \x1B text, since the message may be printed to a terminal. The command word ends at
  // the space, so the trailing 1 is not quoted.
  EXPECT_FALSE(Script::Parse("wait 1\n\x1b]0;owned\x07\x1b[2J 1\n", "t\x1b[31m.txt", err));
  EXPECT_EQ(err, "t\\x1B[31m.txt:2: unknown command '\\x1B]0;owned\\x07\\x1B[2J'");
}

}  // namespace
