/*
 * Checks how marked-up text is cut into styled spans, how colour values are read and how tags are
 * stripped for plain output. Describe flattens a list of spans into one string, so a whole parse
 * can be compared with a single literal and a mismatch prints readably. Markup that is unknown,
 * malformed or closes nothing is expected to stay in the text, both in ParseRichText and in
 * PlainText.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

using namespace engine;

namespace {

// A compact description of spans: "text|size|b|#rrggbbaa" per span.
std::string Describe(const std::vector<TextSpan>& spans) {
  std::string out;
  for (const TextSpan& s : spans) {
    if (!out.empty()) out += " + ";
    out += "[" + s.text + "|" + std::to_string(static_cast<int>(s.style.size));
    if (s.style.bold) out += "|b";
    if (s.style.color) {
      char buf[16];
      const Color& c = *s.style.color;
      // Adding 0.5 rounds to the nearest step before the cast cuts the fraction off; otherwise a
      // channel parsed from 80 could come out as 7f when 128 / 255 * 255 lands just under 128.
      std::snprintf(buf, sizeof buf, "|#%02x%02x%02x%02x", static_cast<int>(c.r * 255 + 0.5f),
                    static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f),
                    static_cast<int>(c.a * 255 + 0.5f));
      out += buf;
    }
    out += "]";
  }
  return out;
}

TEST(RichText, ParsesTheSupportedTagsAndShowsEverythingElse) {
  const struct {
    const char* in;
    const char* want;
  } cases[] = {
      {"plain", "[plain|40]"},
      {"a <color=#ff8000>b</color> c", "[a |40] + [b|40|#ff8000ff] + [ c|40]"},
      {"<color=#11223380>x</color>", "[x|40|#11223380]"},
      {"<color=red>R</color><color=Grey>G</color>", "[R|40|#ff0000ff] + [G|40|#808080ff]"},
      {"<color=\"yellow\">y</color>", "[y|40|#ffff00ff]"},
      {"<size=60>big <b>bold</b></size> small", "[big |60] + [bold|60|b] + [ small|40]"},
      {"<b><size=20>x</size>y</b>", "[x|20|b] + [y|40|b]"},
      {"<color=red>a<color=blue>b</color>c</color>", "[a|40|#ff0000ff] + [b|40|#0000ffff] + [c|40|#ff0000ff]"},
      {"line1\nline2", "[line1\nline2|40]"},
      {"<u>under</u>", "[<u>under</u>|40]"},                    // unknown tag: text
      {"<color=#zzz>x</color>", "[<color=#zzz>x</color>|40]"},  // bad value: text, and its close too
      {"<size=-3>x", "[<size=-3>x|40]"},
      {"</b>x", "[</b>x|40]"},  // nothing to close
      {"1 < 2 > 0", "[1 < 2 > 0|40]"},
      {"<<b>x</b>", "[<|40] + [x|40|b]"},
      {"<b>open to the end", "[open to the end|40|b]"},
      {"<i>slanted</i>", "[slanted|40]"},
  };
  TextStyle base;
  // 40 marks text that no size tag covers. In the nested size case it goes 60, 60 bold, then 40
  // again, so a close restores the style from before its tag.
  base.size = 40;
  for (const auto& c : cases) EXPECT_EQ(Describe(ParseRichText(c.in, base)), c.want) << c.in;
}

TEST(RichText, OffLeavesTagsAsText) {
  TextStyle base;
  EXPECT_EQ(ParseRichText("<b>x</b>", base, false).front().text, "<b>x</b>");
}

TEST(RichText, ColourValues) {
  EXPECT_EQ(ParseColorValue("#FF0000"), Color::Hex(0xff0000));
  // With eight digits the last pair is the alpha, here 00.
  EXPECT_EQ(ParseColorValue("#00ff0000")->a, 0.0f);
  EXPECT_EQ(ParseColorValue("orange"), Color::Hex(0xffa500));
  EXPECT_EQ(ParseColorValue("gray"), ParseColorValue("grey"));
  EXPECT_FALSE(ParseColorValue("#12345"));
  // Eight characters is a valid length, so this one fails on the last digit alone.
  EXPECT_FALSE(ParseColorValue("#1234567g"));
  EXPECT_FALSE(ParseColorValue("reddish"));
  EXPECT_FALSE(ParseColorValue(""));
}

TEST(PlainText, DropsTheTagsAndKeepsWhatIsNotATag) {
  EXPECT_EQ(PlainText("<color=blue>[Singleton]</color> An instance"), "[Singleton] An instance");
  EXPECT_EQ(PlainText("<b>Dragon Ball</b> + <size=30>5</size>"), "Dragon Ball + 5");
  // The closing tag stays because no open tag matches it.
  EXPECT_EQ(PlainText("a <3 for <Player> and </b>"), "a <3 for <Player> and </b>");
}

}  // namespace
