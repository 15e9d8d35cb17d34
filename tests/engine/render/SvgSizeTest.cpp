/*
 * Runs a table of SVG snippets through ParseSvgNativeSize and compares each result with the
 * expected size, or with none where the text must be refused.
 */
#include "engine/render/SvgSize.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SvgSizeTest, ReadsWidthHeightOrViewBox) {
  struct Case {
    const char* doc;
    std::optional<Vec2> size;
  };
  // A lone width takes its height from the viewBox ratio, 100 * 50 / 200 = 25; percentages give
  // way to the viewBox; 72pt and 1in both come to 96.
  const Case cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80"/>)", Vec2{120, 80}},
      {R"(<?xml version="1.0"?><svg width='64px' height='32px' viewBox='0 0 10 10'></svg>)", Vec2{64, 32}},
      {R"(<svg viewBox="0 0 200 50"><rect/></svg>)", Vec2{200, 50}},
      {R"(<svg viewBox="0,0,200,50" width="100%" height="100%"></svg>)", Vec2{200, 50}},
      {R"(<svg width="100" viewBox="0 0 200 50"></svg>)", Vec2{100, 25}},
      {"<svg\n  width=\"72pt\"\n  height=\"1in\">", Vec2{96, 96}},
      // stroke-width must not be taken for width
      {R"(<svg stroke-width="3" viewBox="0 0 10 20"></svg>)", Vec2{10, 20}},
      {R"(<svgfoo width="1" height="1"/>)", std::nullopt},
      {R"(<svg width="0" height="10"/>)", std::nullopt},
      {"not an svg at all", std::nullopt},
      {R"(<svg width="10" height="10)", std::nullopt},  // unterminated tag
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.doc);
    // Comparing optionals covers refusals too: an empty result equals nullopt but no size.
    EXPECT_EQ(ParseSvgNativeSize(c.doc), c.size);
  }
}

}  // namespace
}  // namespace engine
