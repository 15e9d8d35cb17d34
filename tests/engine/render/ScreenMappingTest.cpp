#include "engine/render/ScreenMapping.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct FitCase {
  const char* name;
  Vec2 target;
  float scale;
  Vec2 offset;
};

TEST(ScreenMappingTest, FitsLogicalScreenUniformlyAndCentresIt) {
  const FitCase cases[] = {
      {"half-size window", {540, 960}, 0.5f, {0, 0}},
      {"same size", {1080, 1920}, 1.0f, {0, 0}},
      {"landscape fullscreen: bars left and right", {1920, 1080}, 1080.0f / 1920.0f, {656, 0}},
      {"square: bars left and right", {1000, 1000}, 1000.0f / 1920.0f, {218, 0}},
      {"tall phone: bars top and bottom", {1080, 2400}, 1.0f, {0, 240}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScreenMapping m({1080, 1920}, c.target);
    EXPECT_FLOAT_EQ(m.Scale(), c.scale);
    EXPECT_EQ(m.Offset(), c.offset);
    // The screen fits inside the target and touches both sides along one axis.
    const RectF s = m.ScreenInTarget();
    EXPECT_GE(s.x, 0);
    EXPECT_GE(s.y, 0);
    EXPECT_LE(s.Right(), c.target.x + 0.01f);
    EXPECT_LE(s.Bottom(), c.target.y + 0.01f);
    EXPECT_TRUE(std::abs(s.w - c.target.x) < 1.01f || std::abs(s.h - c.target.y) < 1.01f);
  }
}

TEST(ScreenMappingTest, LogicalAndTargetConvertBothWays) {
  const ScreenMapping m({1080, 1920}, {1000, 1000});
  for (Vec2 p : {Vec2{0, 0}, Vec2{1080, 1920}, Vec2{540, 960}, Vec2{-10, 2000}}) {
    const Vec2 back = m.ToLogical(m.ToTarget(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
  }
  const RectF r = m.RectToTarget({108, 192, 216, 384});
  EXPECT_NEAR(r.x, 218 + 108 * m.Scale(), 1e-3);
  EXPECT_NEAR(r.w, 216 * m.Scale(), 1e-3);
}

TEST(ScreenMappingTest, WindowPointsBecomeLogicalPixelsIncludingHighDpiAndBars) {
  // A 540×960 window drawn at 1080×1920 pixels (2× display): mouse units are window points.
  const ScreenMapping hiDpi({1080, 1920}, {1080, 1920});
  EXPECT_EQ(hiDpi.WindowToLogical({270, 480}, {540, 960}), (Vec2{540, 960}));

  // A square window: the left bar maps to negative x, outside the screen.
  const ScreenMapping square({1080, 1920}, {1000, 1000});
  const Vec2 centre = square.WindowToLogical({500, 500}, {1000, 1000});
  EXPECT_NEAR(centre.x, 540, 2.0);  // offset is whole pixels, so the centre may shift by under one pixel
  EXPECT_NEAR(centre.y, 960, 1e-3);
  const Vec2 onBar = square.WindowToLogical({100, 500}, {1000, 1000});
  EXPECT_LT(onBar.x, 0);
  EXPECT_FALSE(square.InsideScreen(onBar));
  EXPECT_TRUE(square.InsideScreen(centre));

  EXPECT_EQ(square.NormalizedToLogical({0.5f, 0.0f}), square.ToLogical({500, 0}));
}

TEST(ScreenMappingTest, DegenerateSizesDoNotDivideByZero) {
  const ScreenMapping m({1080, 1920}, {0, 0});  // minimised window
  EXPECT_GT(m.Scale(), 0);
  const Vec2 p = m.ToLogical({0, 0});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
}  // namespace engine
