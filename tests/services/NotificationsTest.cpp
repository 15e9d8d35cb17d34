// Local notifications: what a scheduled reminder carries, one pending notification per id, cancelling,
// and the fishing port's reminders and achievements reaching the services once wired.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ServiceFakes.h"
#include "services/PushManager.h"

namespace {

using namespace services_test;
using qb::PushManager;

// Runs on the fixture's recorder, which logs requests without acting on them. Only the schedule
// test swaps in the service that tracks what is pending.
class Notifications : public ServicesTest {
 protected:
  PushManager& push() { return *PushManager::ins(); }
  // The fixture's manual clock stands still, so this text and the scheduled time start from the
  // same instant and can be compared exactly.
  std::string At(std::int64_t secondsFromNow) { return engine::DateTime::Now().AddSeconds(secondsFromNow).ToText(); }
};

TEST_F(Notifications, AReminderAppearsItsDelayFromNowWithTheAppsIcons) {
  struct Case {
    double minutes;
    std::int64_t seconds;
  };
  // Minutes become whole seconds from now: 900 gives 54000 and 0.5 gives 30. 1/120 of a minute is
  // half a second and must round up to 1, and -20 is raised to 0, so it fires now.
  const Case cases[] = {{900, 15 * 3600}, {0.5, 30}, {1.0 / 120, 1}, {0, 0}, {-20, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minutes);
    notifications->scheduled.clear();
    push().Push(2, "물고기가 배고파요~!!", "대형물고기 생존시간이 3시간 남았어요!", c.minutes);
    ASSERT_EQ(notifications->scheduled.size(), 1u);
    const auto& n = notifications->scheduled[0];
    EXPECT_EQ(n.id, 2);
    EXPECT_EQ(n.title, "물고기가 배고파요~!!");
    EXPECT_EQ(n.text, "대형물고기 생존시간이 3시간 남았어요!");
    EXPECT_EQ(n.fireAt.ToText(), At(c.seconds));
    // The request also carries the delay as it was passed in: -20 stays -20 here although fireAt
    // was raised to now.
    EXPECT_EQ(n.delayMinutes, c.minutes);
    EXPECT_EQ(n.largeIcon, "app_icon");
    EXPECT_EQ(n.smallIcon, "heart");
    EXPECT_EQ(n.smallIconColor, (engine::Color{1, 0, 0, 1}));
  }
  notifications->scheduled.clear();
  // NaN has no place on the clock, so nothing is scheduled. Infinity is still accepted and must
  // land more than 1000 years ahead, not wrap round into the past.
  push().Push(1, "t", "c", std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(notifications->scheduled.empty());
  push().Push(1, "t", "c", std::numeric_limits<double>::infinity());
  ASSERT_EQ(notifications->scheduled.size(), 1u);
  EXPECT_GT(notifications->scheduled[0].fireAt, engine::DateTime::Now().AddDays(365 * 1000));
}

TEST_F(Notifications, TheScheduleKeepsOnePendingNotificationPerId) {
  auto schedule = std::make_shared<qb::LocalNotificationSchedule>();
  qb::ServiceBackends b;
  b.notifications = schedule;
  qb::InstallServiceBackends(b);

  push().Push(3, "이무기가 배고파요~!!", "first", 60);
  push().Push(4, "용이 배고파요~!!", "dragon", 30);
  push().Push(3, "이무기가 배고파요~!!", "second", 900);
  auto pending = schedule->Pending();
  // Three pushes with two ids leave two entries, the later push replacing the text and time of id
  // 3. It stays first although it fires after id 4 (900 against 30 minutes), so the list is not in
  // firing order.
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].id, 3);
  EXPECT_EQ(pending[0].text, "second");
  EXPECT_EQ(pending[0].fireAt.ToText(), At(15 * 3600));

  push().PushClear(3);
  push().PushClear(0);  // nothing pending with that id
  pending = schedule->Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].id, 4);
  push().PushAllClear();
  EXPECT_TRUE(schedule->Pending().empty());
}

TEST_F(Notifications, CancellingReachesTheService) {
  push().PushClear(4);
  push().PushAllClear();
  EXPECT_EQ(notifications->cancelled, std::vector<int>{4});
  EXPECT_EQ(notifications->allCancelled, 1);
}

TEST_F(Notifications, TheFishingPortsRemindersAndAchievementsReachTheServicesOnceWired) {
  int refreshes = 0;
  // Wired before the port is used, since the port's reminders and achievements have to reach the
  // fakes.
  qb::WireServices({[&] { ++refreshes; }});
  auto* tank = engine::GameObject::Create("Tank");
  qb::PortInfo* port = qb::PortInfo::ins();
  port->Init();
  for (int i = 0; i < 10; ++i) port->Fish_Create(0, tank);
  port->NoDragon_Create(tank);

  // Ten fish and one little dragon make 11 requests, because the recorder appends repeated ids
  // instead of replacing them.
  ASSERT_EQ(notifications->scheduled.size(), 11u);
  const auto& fish = notifications->scheduled[0];
  EXPECT_EQ(fish.id, 0);
  EXPECT_EQ(fish.title, "물고기가 배고파요~!!");
  // A new creature lives 18 hours; the reminder comes 3 hours before that.
  EXPECT_EQ(fish.fireAt.ToText(), At(15 * 3600));
  EXPECT_EQ(notifications->scheduled.back().id, 3);
  EXPECT_EQ(refreshes, 10);

  ASSERT_EQ(games->achievements.size(), 2u);
  EXPECT_EQ(games->achievements[0].first, qb::ServiceSettings::AchievementTenSmallFish);
  EXPECT_EQ(games->achievements[1].first, qb::ServiceSettings::AchievementFirstLittleDragon);
  EXPECT_EQ(games->achievements[1].second, 100.0);
}

TEST(AchievementIds, EachPortNameHasTheBuildsId) {
  EXPECT_EQ(qb::AchievementIdFor("AchievementTenMediumFish"), qb::ServiceSettings::AchievementTenMediumFish);
  EXPECT_EQ(qb::AchievementIdFor("AchievementTenLargeFish"), qb::ServiceSettings::AchievementTenLargeFish);
  EXPECT_EQ(qb::AchievementIdFor("AchievementFirstDragon"), qb::ServiceSettings::AchievementFirstDragon);
  // A name without a mapping comes back unchanged.
  EXPECT_EQ(qb::AchievementIdFor("SomethingElse"), "SomethingElse");
}

}  // namespace
