#include <gtest/gtest.h>

#include "engine/ui/TextLayout.h"

using namespace engine;

namespace {

// Every character is half the size wide; lines are 1.2 × size tall.
TextMetrics Measure(std::string_view t, float size, bool) {
  int chars = 0;
  for (unsigned char c : t)
    if ((c & 0xC0) != 0x80) ++chars;
  return {0.5f * size * static_cast<float>(chars), 1.2f * size, size};
}

TextLayout Layout(std::string_view text, float maxWidth, TextAnchor a = TextAnchor::UpperLeft, Vec2 box = {},
                  float spacing = 1) {
  TextStyle base;
  base.size = 20;  // 10 per character, lines 24
  TextLayoutOptions o;
  o.maxWidth = maxWidth;
  o.alignment = a;
  o.box = box;
  o.lineSpacing = spacing;
  return LayoutText(ParseRichText(text, base), o, Measure);
}

TEST(TextLayout, WrapsAtSpacesKoreanTooIdeographsPerCharacterAndSplitsOverlongWords) {
  const struct {
    const char* in;
    float width;
    const char* want;
  } cases[] = {
      {"hello world", 1000, "hello world"},
      {"hello world", 80, "hello\nworld"},  // the space at the break is dropped
      {"aa bb cc dd", 50, "aa bb\ncc dd"},  // exactly 50 fits
      {"one\ntwo", 1000, "one\ntwo"},
      {"a\n\nb", 1000, "a\n\nb"},            // an empty line stays
      {"abcdefghij", 40, "abcd\nefgh\nij"},  // no space to break at: per character
      {"점수를 올리세요", 40, "점수를\n올리세요"},
      {"물고기를 키워 보세요", 50, "물고기를\n키워\n보세요"},  // Korean words stay whole
      {"점수를올리세요", 40, "점수를올\n리세요"},              // a word wider than the line: per syllable
      {"Best 최고점수", 80, "Best\n최고점수"},
      {"最高点数", 30, "最高点\n数"},  // ideographs break anywhere
      {"<b>bo</b>ld word", 40, "bold\nword"},  // a word across styles is not split
  };
  for (const auto& c : cases) EXPECT_EQ(Layout(c.in, c.width).JoinedLines(), c.want) << c.in;
}

TEST(TextLayout, AlignsLinesInTheBoxAndSpacesThem) {
  // Box 100 × 100; lines "ab" (20 wide) and "abcd" (40 wide), 24 tall each.
  const TextLayout centre = Layout("ab\nabcd", 1000, TextAnchor::MiddleCenter, {100, 100});
  ASSERT_EQ(centre.lines.size(), 2u);
  EXPECT_FLOAT_EQ(centre.height, 48);
  EXPECT_FLOAT_EQ(centre.runs[0].x, 40);
  EXPECT_FLOAT_EQ(centre.runs[1].x, 30);
  EXPECT_FLOAT_EQ(centre.runs[0].y, 26);  // (100 - 48) / 2
  EXPECT_FLOAT_EQ(centre.runs[1].y, 50);

  const TextLayout lowerRight = Layout("ab\nabcd", 1000, TextAnchor::LowerRight, {100, 100}, 1.5f);
  EXPECT_FLOAT_EQ(lowerRight.height, 24 * 1.5f + 24);
  EXPECT_FLOAT_EQ(lowerRight.runs[0].x, 80);
  EXPECT_FLOAT_EQ(lowerRight.runs[1].y, 100 - 24);
}

TEST(TextLayout, MixedSizesShareABaseline) {
  TextStyle base;
  base.size = 20;
  const TextLayout l = LayoutText(ParseRichText("a<size=40>B</size>c", base), {}, Measure);
  ASSERT_EQ(l.runs.size(), 3u);
  EXPECT_FLOAT_EQ(l.lines[0].height, 48);
  // ascent = size: the small runs sit 20 lower than the big one so baselines meet at 40.
  EXPECT_FLOAT_EQ(l.runs[0].y, 20);
  EXPECT_FLOAT_EQ(l.runs[1].y, 0);
  EXPECT_FLOAT_EQ(l.runs[1].x, 10);
  EXPECT_FLOAT_EQ(l.runs[2].x, 30);
}

TEST(TextLayout, MalformedUtf8IsKeptNotLooped) {
  const std::string bad = "ab\xff\xc3";
  const TextLayout l = Layout(bad, 1000);
  EXPECT_EQ(l.JoinedLines(), bad);
}

}  // namespace
