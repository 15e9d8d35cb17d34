#pragma once
// A fishing port on a manual clock with a fresh settings store: records are placed straight into the
// lists (with deadlines relative to the clock), reminders and achievements are recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../profile/SaveTestSupport.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/DateTime.h"
#include "fishport/PortInfo.h"

namespace port_test {

class PortFixture : public savetest::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    engine::Engine::Reset();
    qb::ResetSingletonsForTests();
    clock = std::make_shared<engine::ManualClock>(*engine::DateTime::FromText("2026-05-01 12:00:00"));
    scopedClock_ = std::make_unique<engine::ScopedClockSource>(clock);
    qb::PortInfo::SetServices(qb::PortInfo::Services{[this](int id, const std::string&, const std::string&, int delay) {
                                                       reminders.push_back({id, delay});
                                                     },
                                                     [this](const std::string& a) { achievements.push_back(a); },
                                                     {}});
    tank = engine::GameObject::Create("Tank");
    port().Init();
  }
  void TearDown() override {
    qb::PortInfo::SetServices({});
    scopedClock_.reset();
    engine::Engine::Reset();
    qb::ResetSingletonsForTests();
    SaveTest::TearDown();
  }

  static qb::PortInfo& port() { return *qb::PortInfo::ins(); }
  engine::DateTime Now() const { return clock->Now(); }
  std::vector<qb::FishRecord>& List(int kind) { return port().FishList[static_cast<std::size_t>(kind)]; }

  /// Appends a record whose deadline is `secondsLeft` from now (negative: already dead); recounts.
  qb::FishRecord Add(int kind, std::int64_t secondsLeft, int level = 0) {
    auto r = std::make_shared<qb::FishData>();
    r->FishLv = level > 0 ? level : (kind >= 3 ? 5 : 1);
    r->LastTime = Now().AddSeconds(secondsLeft);
    List(kind).push_back(r);
    port().NoDieFishReCount();
    return r;
  }
  void AddMany(int kind, int count, std::int64_t secondsLeft) {
    for (int i = 0; i < count; ++i) Add(kind, secondsLeft);
  }
  std::int64_t SecondsLeft(const qb::FishRecord& r) const {
    return engine::DateTime::SecondsBetween(Now(), r->LastTime);
  }
  /// Kind counts of the stored records, read back from the settings store.
  std::vector<int> StoredCounts() const {
    std::vector<int> counts;
    if (auto lists = qb::PortInfo::PeekStoredRecords())
      for (const auto& l : *lists) counts.push_back(static_cast<int>(l.size()));
    return counts;
  }

  static constexpr std::int64_t kHour = 3600;
  struct Reminder {
    int id, delay;
  };
  std::vector<Reminder> reminders;
  std::vector<std::string> achievements;
  std::shared_ptr<engine::ManualClock> clock;
  engine::GameObject* tank = nullptr;

 private:
  std::unique_ptr<engine::ScopedClockSource> scopedClock_;
};

}  // namespace port_test
