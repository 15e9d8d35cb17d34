/*
 * Checks the easing curves by value: exact ends with clamping outside 0..1, hand-computed points
 * in between, how far the two back curves overshoot, and the lookup from a name back to its curve.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// Written out by hand, so a curve added to EaseType gets the endpoint and name checks once it is
// listed here too.
const std::vector<EaseType> kAll = {EaseType::Linear,  EaseType::InQuad,   EaseType::OutQuad,    EaseType::InOutQuad,
                                    EaseType::InCubic, EaseType::OutCubic, EaseType::InOutCubic, EaseType::InBack,
                                    EaseType::OutBack, EaseType::InBounce, EaseType::OutBounce};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsOutside) {
  for (EaseType e : kAll) {
    SCOPED_TRACE(std::string(EaseName(e)));
    EXPECT_EQ(Ease(e, 0.0f), 0.0f);
    EXPECT_EQ(Ease(e, 1.0f), 1.0f);
    EXPECT_EQ(Ease(e, -0.5f), 0.0f);
    EXPECT_EQ(Ease(e, 1.5f), 1.0f);
    EXPECT_EQ(EaseFromName(EaseName(e)), e);
  }
  EXPECT_FALSE(EaseFromName("OutElastic").has_value());
}

TEST(Ease, KnownMidpoints) {
  // InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125. The bounce curves mirror each other, InBounce(t)
  // = 1 - OutBounce(1 - t), hence 1 - 0.765625 = 0.234375.
  struct Case {
    EaseType e;
    float t, expected;
  } cases[] = {
      {EaseType::Linear, 0.3f, 0.3f},        {EaseType::InQuad, 0.5f, 0.25f},
      {EaseType::OutQuad, 0.5f, 0.75f},      {EaseType::InOutQuad, 0.25f, 0.125f},
      {EaseType::InOutQuad, 0.75f, 0.875f},  {EaseType::OutCubic, 0.5f, 0.875f},
      {EaseType::InCubic, 0.5f, 0.125f},     {EaseType::OutBounce, 0.5f, 0.765625f},
      {EaseType::InBounce, 0.5f, 0.234375f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EaseName(c.e)));
    EXPECT_NEAR(Ease(c.e, c.t), c.expected, 1e-5f);
  }
  EXPECT_EQ(kDefaultEase, EaseType::OutQuad);
}

TEST(Ease, BackCurvesOvershootByAboutTenPercent) {
  float maxOut = 0, minIn = 0;
  // Steps of 0.01 land close enough to the extremes for the 2e-3 tolerance.
  for (int i = 1; i < 100; ++i) {
    maxOut = std::max(maxOut, Ease(EaseType::OutBack, i / 100.0f));
    minIn = std::min(minIn, Ease(EaseType::InBack, i / 100.0f));
  }
  // The standard overshoot of 1.70158 peaks at 1.0998 (and dips to -0.0998 for InBack).
  EXPECT_NEAR(maxOut, 1.0998f, 2e-3f);
  EXPECT_NEAR(minIn, -0.0998f, 2e-3f);
  EXPECT_GT(Ease(EaseType::OutBack, 0.6f), 1.0f);
}

}  // namespace
