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
      "quit\n";
  std::string err;
  auto s = Script::Parse(text, "t.txt", err);
  ASSERT_TRUE(s) << err;
  ASSERT_EQ(s->commands.size(), 15u);
  EXPECT_EQ(s->commands[0].op, Op::Wait);
  EXPECT_EQ(s->commands[0].line, 3);
  EXPECT_DOUBLE_EQ(s->commands[0].numbers[0], 0.5);
  EXPECT_EQ(s->commands[6].op, Op::Drag);
  EXPECT_EQ(s->commands[6].numbers.size(), 5u);
  EXPECT_EQ(s->commands[7].text, "Window/Yes");
  EXPECT_EQ(s->commands[9].numbers, std::vector<double>{30});
  EXPECT_TRUE(s->commands[10].numbers.empty());
  EXPECT_EQ(s->commands.back().op, Op::Quit);
}

TEST(ScriptParse, BadLinesNameFileAndLine) {
  struct Case {
    const char* text;
    const char* expected;  // substring of the error
  };
  const Case cases[] = {
      {"jump 1 2", "t.txt:1: unknown command 'jump'"},
      {"wait\n", "t.txt:1: wrong number of arguments"},
      {"# ok\nwait abc", "t.txt:2: bad number 'abc'"},
      {"tap 1", "t.txt:1: wrong number of arguments"},
      {"tap 1 2 3", "t.txt:1: wrong number of arguments"},
      {"drag 1 2 3 4", "wrong number of arguments"},
      {"frames 1.5", "whole number"},
      {"wait -1", "must not be negative"},
      {"key escape", "unknown key 'escape'"},
      {"click", "missing argument"},
      {"until", "missing argument"},
      {"until Msg soon", "bad number 'soon'"},
      {"wait nan", "bad number"},
      {"wait 1e999", "bad number"},
      {"move 0x10 5", "bad number"},
  };
  for (const auto& c : cases) {
    std::string err;
    EXPECT_FALSE(Script::Parse(c.text, "t.txt", err)) << c.text;
    EXPECT_NE(err.find(c.expected), std::string::npos) << c.text << " -> " << err;
  }
}

}  // namespace
