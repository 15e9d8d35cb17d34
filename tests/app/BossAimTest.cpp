/*
 * Checks that a volley's value accounts for blocks that shield bricks and for bricks that wear
 * out. Each test builds a small field and values a volley fired at angle 0, straight up, or at the
 * angle BestAngle picks.
 */
#include <gtest/gtest.h>

#include "app/BossAim.h"

namespace {

using app::bossaim::BestAngle;
using app::bossaim::Box;
using app::bossaim::Field;
using app::bossaim::Shot;
using app::bossaim::VolleyValue;

Field OpenField() {
  Field f;
  f.left = -3;
  f.right = 3;
  f.top = 5;
  f.bottom = -4;
  return f;
}

Shot Volley(int balls) {
  Shot s;
  s.origin = {0, -3.9f};
  s.balls = balls;
  return s;
}

TEST(BossAim, AimsPastABlockThatShieldsTheBrick) {
  Field f = OpenField();
  // The last value of a Box is its index in brickPoints; -1 marks a block that scores nothing.
  f.boxes.push_back(Box{{0, 3}, {0.4f, 0.3f}, 0, 0});
  f.brickPoints.push_back(20);
  f.boxes.push_back(Box{{0, 0}, {0.6f, 0.2f}, 0, -1});  // straight below the brick
  const Shot shot = Volley(6);
  EXPECT_EQ(VolleyValue(f, shot, 0), 0) << "straight up comes back off the block";
  const float best = BestAngle(f, shot, -80, 80);
  EXPECT_GT(VolleyValue(f, shot, best), 0) << best;
}

TEST(BossAim, AWornOutBrickLetsTheRestOfTheVolleyThrough) {
  Field f = OpenField();
  f.boxes.push_back(Box{{0, 0}, {0.4f, 0.3f}, 0, 0});
  f.boxes.push_back(Box{{0, 3}, {0.4f, 0.3f}, 0, 1});
  f.brickPoints = {1, 100};
  // One ball only breaks the lower brick; a volley of six also reaches the upper one.
  EXPECT_FLOAT_EQ(VolleyValue(f, Volley(1), 0), 1);
  // The lower brick holds 1 point, so a value above 2 has to include the upper one.
  EXPECT_GT(VolleyValue(f, Volley(6), 0), 2);
}

}  // namespace
