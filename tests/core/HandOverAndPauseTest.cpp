#include <gtest/gtest.h>

#include <any>

#include "CoreTest.h"
#include "core/GameTypes.h"
#include "core/TempDataManager.h"
#include "core/TimeManager.h"
#include "engine/time/Time.h"

using qb::ModeType;
using qb::TempDataManager;
using qb::TimeManager;
using Key = qb::TempDataManager::Key;

namespace {

class HandOver : public core_test::CoreTest {};

TEST_F(HandOver, StartsInItemModeAndKeepsOneValuePerKey) {
  auto& store = TempDataManager::Instance();
  EXPECT_EQ(std::any_cast<ModeType>(store.GetData(Key::Mode)), ModeType::Item);

  store.PushData(Key::Mode, ModeType::Normal);
  store.PushData(Key::Mode, ModeType::BossC);  // replaces without complaint
  EXPECT_EQ(std::any_cast<ModeType>(store.GetData(Key::Mode)), ModeType::BossC);
  EXPECT_EQ(std::any_cast<ModeType>(store.GetData(Key::Mode)), ModeType::BossC);  // reading keeps it

  EXPECT_EQ(std::any_cast<ModeType>(store.PopData(Key::Mode)), ModeType::BossC);
  EXPECT_FALSE(store.GetData(Key::Mode).has_value());
  EXPECT_FALSE(store.PopData(Key::Mode).has_value());
  // A reader that requires the value fails on none, as a programming error should.
  EXPECT_THROW(std::any_cast<ModeType>(store.GetData(Key::Mode)), std::bad_any_cast);
  EXPECT_THROW(std::any_cast<int>(store.GetData(Key::BossID)), std::bad_any_cast);

  store.PushData(Key::Score, 1234);
  EXPECT_EQ(std::any_cast<int>(store.GetData(Key::Score)), 1234);
}

class Pause : public core_test::CoreTest {
 protected:
  /// Scaled seconds that pass over a few frames.
  double GameTimeOver(int frames) {
    const double before = engine::Time::time();
    Frames(frames);
    return engine::Time::time() - before;
  }
};

TEST_F(Pause, StackedPopupsKeepTimeFrozenUntilTheLastCloses) {
  auto& time = TimeManager::Instance();
  time.Pause();  // first popup
  time.Pause();  // second popup
  EXPECT_TRUE(time.IsTimeStop());
  EXPECT_DOUBLE_EQ(GameTimeOver(5), 0.0);

  time.Resume();  // one closes
  EXPECT_TRUE(time.IsTimeStop());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_DOUBLE_EQ(GameTimeOver(5), 0.0);

  time.Resume();  // the last one closes
  EXPECT_FALSE(time.IsTimeStop());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_NEAR(GameTimeOver(5), 0.1, 1e-9);
}

TEST_F(Pause, ExtraResumesNeverDriveTheCountBelowZero) {
  auto& time = TimeManager::Instance();
  time.Pause();
  time.Resume();
  time.Resume();
  time.Resume();
  EXPECT_EQ(time.reference(), 0);
  EXPECT_FALSE(time.IsTimeStop());

  time.Pause();  // one pause still stops time ...
  EXPECT_TRUE(time.IsTimeStop());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  time.Resume();  // ... and one resume restarts it
  EXPECT_FALSE(time.IsTimeStop());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(Pause, DirectScaleAndForcedResume) {
  auto& time = TimeManager::Instance();
  time.Pause();
  time.Pause();
  time.SetTimeScale(0.5f);  // clears the flag, not the count
  EXPECT_FALSE(time.IsTimeStop());
  EXPECT_EQ(time.reference(), 2);
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);
  time.SetTimeScale(0);
  EXPECT_FALSE(time.IsTimeStop());

  time.ResumeForce();
  EXPECT_EQ(time.reference(), 0);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  time.Pause();
  time.Resume();  // the forced resume left nothing behind
  EXPECT_FALSE(time.IsTimeStop());
}

}  // namespace
