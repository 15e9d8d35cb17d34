#include <gtest/gtest.h>

#include "app/TerminalText.h"

namespace {

TEST(EscapeForTerminal, KeepsPrintableTextAndEscapesControlsAndBrokenUtf8) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"plain: wait 1.5 # ok", "plain: wait 1.5 # ok"},
      {"한글 and ünïcode €", "한글 and ünïcode €"},
      {"bell\a tab\t nl\n del\x7f", "bell\\x07 tab\\x09 nl\\x0A del\\x7F"},
      {"\x1b[31mred", "\\x1B[31mred"},
      {"c1 \xc2\x9b csi", "c1 \\xC2\\x9B csi"},  // U+009B, the 8-bit CSI, written as UTF-8
      {"raw \x9b[2J", "raw \\x9B[2J"},           // a lone continuation byte
      {"cut \xed\x95", "cut \\xED\\x95"},        // a sequence cut short
      {"long \xc0\xaf", "long \\xC0\\xAF"},      // an overlong '/'
      {"surrogate \xed\xa0\x80", "surrogate \\xED\\xA0\\x80"},
  };
  for (const auto& c : cases) EXPECT_EQ(app::EscapeForTerminal(c.in), c.out) << c.in;
}

}  // namespace
