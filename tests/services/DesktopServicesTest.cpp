// The desktop's own services: the notification schedule kept on disk, screenshots saved to the pictures
// folder, the pictures folder itself, opt-in analytics in a local file, and the notice when no browser takes
// a web address.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "ServiceFakes.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/Application.h"
#include "engine/platform/UserFolders.h"
#include "services/PushManager.h"
#include "services/UrlNotice.h"
#include "services/backends/DesktopNotifications.h"
#include "services/backends/LocalFileAnalytics.h"
#include "services/backends/PicturesFolderShare.h"

namespace {

using namespace services_test;
namespace fs = std::filesystem;

// Builds a request with a fixed title, which the first test reads back after it has been on disk.
// The id matters most: Schedule replaces and Cancel removes by it.
qb::NotificationRequest Reminder(int id, const std::string& text, engine::DateTime at) {
  qb::NotificationRequest r;
  r.id = id;
  r.title = "물고기가 배고파요~!!";
  r.text = text;
  r.fireAt = at;
  return r;
}

std::vector<int> Ids(const std::vector<qb::NotificationRequest>& list) {
  std::vector<int> ids;
  for (const auto& r : list) ids.push_back(r.id);
  return ids;
}

// A new DesktopNotifications stands for a new run of the game. The presenter is shared by the
// instances a test makes, so its list gathers what was shown across those runs, while pending
// reminders pass from one to the next only through the file.
class DesktopNotificationsTest : public ServicesTest {
 protected:
  fs::path File() const { return engine::DataDirectory::Path() / qb::DesktopNotifications::kFileName; }
  std::shared_ptr<qb::RecordingNotificationPresenter> shown = std::make_shared<qb::RecordingNotificationPresenter>();
};

TEST_F(DesktopNotificationsTest, AReminderIsKeptOnDiskAndShownOnceWhenDue) {
  const auto now = engine::DateTime::Now();
  {
    // The inner scope ends this instance before the next one is made, so nothing but the file can
    // carry the reminders over.
    qb::DesktopNotifications first(shown);
    first.Schedule(Reminder(0, "small", now.AddHours(15)));
    first.Schedule(Reminder(3, "first", now.AddHours(1)));
    first.Schedule(Reminder(3, "second", now.AddHours(2)));  // replaces the pending one
    first.Schedule(Reminder(4, "dragon", now.AddHours(20)));
    first.Cancel(4);
  }
  // The next run reads what the last one left.
  qb::DesktopNotifications next(shown);
  // Four calls to Schedule leave two entries: id 3 was given twice and counts once, and id 4 was
  // cancelled. Index 1 below is therefore the reminder with id 3.
  ASSERT_EQ(Ids(next.Pending()), (std::vector<int>{0, 3}));
  EXPECT_EQ(next.Pending()[1].text, "second");
  EXPECT_EQ(next.Pending()[1].fireAt, now.AddHours(2));

  next.Update();
  EXPECT_TRUE(shown->shown.empty());
  // Advance takes seconds, so this lands exactly on the fire time of id 3: a reminder is due as
  // soon as the clock equals its time, not only once it has passed.
  clock->Advance(2 * 3600);
  next.Update();
  // The second Update at the same time must find nothing left to show; the list below would
  // otherwise hold 3 twice.
  next.Update();
  ASSERT_EQ(Ids(shown->shown), std::vector<int>{3});
  EXPECT_EQ(shown->shown[0].title, "물고기가 배고파요~!!");
  EXPECT_EQ(shown->shown[0].text, "second");
  // Forgotten on disk too: a later start does not show it again.
  qb::DesktopNotifications later(shown);
  // The reminder set for 15 hours ahead is not yet due at 2 hours, so showing id 3 must leave it
  // in the file.
  EXPECT_EQ(Ids(later.Pending()), std::vector<int>{0});
  later.CancelAll();
  // A fresh instance reads the file again, which proves that CancelAll emptied the schedule on
  // disk and not just in memory.
  EXPECT_TRUE(qb::DesktopNotifications(shown).Pending().empty());
}

TEST_F(DesktopNotificationsTest, WithTheSwitchOffADueReminderIsDroppedUnshown) {
  engine::Settings().SetInt(qb::DesktopNotifications::kSwitchKey, 0);
  qb::DesktopNotifications schedule(shown);
  schedule.Schedule(Reminder(1, "medium", engine::DateTime::Now().AddMinutes(5)));
  // 600 seconds is past the 5 minutes (300 seconds) set above, so the reminder is due when Update
  // runs.
  clock->Advance(600);
  schedule.Update();
  EXPECT_TRUE(shown->shown.empty());
  EXPECT_TRUE(schedule.Shown().empty());
  // The due reminder is removed even though it was not shown, so it cannot pop up late when the
  // switch is turned on again.
  EXPECT_TRUE(schedule.Pending().empty());
}

TEST_F(DesktopNotificationsTest, ADamagedScheduleIsKeptAsideAndTheGameGoesOn) {
  // Three depths of damage: text that does not parse, valid JSON whose top level is a list and not
  // an object, and an object whose "pending" is a number and not a list.
  for (const char* damaged : {"{not json", "[1, 2]", "{\"pending\": 5}"}) {
    SCOPED_TRACE(damaged);
    // The copy set aside in the round before would make the exists check below pass by itself, so
    // it is removed first.
    fs::remove_all(File().string() + ".bad");
    std::ofstream(File()) << damaged;
    qb::DesktopNotifications schedule(shown);
    EXPECT_TRUE(schedule.Pending().empty());
    EXPECT_TRUE(fs::exists(File().string() + ".bad"));
    // After the damage the same instance must still be able to write a good schedule, which a
    // second instance then reads.
    schedule.Schedule(Reminder(2, "large", engine::DateTime::Now().AddHours(1)));
    EXPECT_EQ(Ids(qb::DesktopNotifications(shown).Pending()), std::vector<int>{2});
    fs::remove(File());
  }
  // One bad entry costs only itself.
  std::ofstream(File()) << R"({"version":1,"pending":[{"id":1,"title":"t","text":"x","fireAt":"never"},
                              {"id":2,"title":"t","text":"y","fireAt":"2026-03-14 10:00:00"}]})";
  // Entry 1 has a fireAt that is no date and is left out; entry 2 is read as usual. Damage inside
  // one entry is thus treated differently from damage to the file's structure, which sets the
  // whole file aside.
  EXPECT_EQ(Ids(qb::DesktopNotifications(shown).Pending()), std::vector<int>{2});
}

TEST_F(DesktopNotificationsTest, TheGamesRemindersGoThroughPushManagerToTheSchedule) {
  auto schedule = std::make_shared<qb::DesktopNotifications>(shown);
  qb::ServiceBackends b;
  b.notifications = schedule;
  qb::InstallServiceBackends(b);
  // The last argument is a delay in minutes: 90 here, matched by the clock's 90 * 60 seconds
  // below.
  qb::PushManager::ins()->Push(4, "용이 배고파요~!!", "dragon", 90);
  // The test never calls Update on the schedule itself; running frames has to be enough to get a
  // due reminder shown.
  Frames(2);
  EXPECT_TRUE(shown->shown.empty());
  clock->Advance(90 * 60);
  Frames(2);
  ASSERT_EQ(Ids(shown->shown), std::vector<int>{4});
}

// ---- pictures ---------------------------------------------------------------------------------------------

class PicturesTest : public ServicesTest {
 protected:
  /// A stand-in for xdg-user-dir that prints `answer` (exit status `status`).
  void FakeUserDir(const std::string& answer, int status = 0) {
    // The script exits with 3 unless its first argument is PICTURES, so a wrong question shows up
    // as a failed program. The answer is put between single quotes for the shell and must not
    // contain one itself.
    const auto script = scratch.Write("user-dir", "#!/bin/sh\n[ \"$1\" = PICTURES ] || exit 3\nprintf '%s\\n' '" +
                                                      answer + "'\nexit " + std::to_string(status) + "\n");
    // Without the execute permission the script could not be started, and the tests would see the
    // fallback folder instead of its answer.
    chmod(script.c_str(), 0755);
    engine::UserFolders::SetUserDirProgram(script);
  }
  // The program is set through a static call and outlives the fixture, so it is cleared here;
  // later tests would otherwise go on asking this test's script.
  void TearDown() override {
    engine::UserFolders::SetUserDirProgram({});
    ServicesTest::TearDown();
  }
  core_test::ScratchDir scratch;
  core_test::ScopedEnv home{"HOME", nullptr};
};

TEST_F(PicturesTest, ThePicturesFolderIsXdgsAnswerElseTheHomeFolder) {
  // HOME points into the scratch folder so that the fallback can be told apart from the script's
  // answer and the real home folder is left alone.
  setenv("HOME", scratch.Path().c_str(), 1);
  FakeUserDir((scratch.Path() / "Bilder").string());
  EXPECT_EQ(engine::UserFolders::Pictures(), scratch.Path() / "Bilder");
  EXPECT_TRUE(fs::is_directory(scratch.Path() / "Bilder"));  // made when missing

  // Each answer is unusable for its own reason: a relative path, an empty line, and a good
  // absolute path from a program that exits with 1. The last shows that the exit status counts
  // even when the output looks right.
  for (auto [answer, status] : {std::pair<std::string, int>{"relative/dir", 0}, {"", 0}, {"/x", 1}}) {
    FakeUserDir(answer, status);
    EXPECT_EQ(engine::UserFolders::Pictures(), scratch.Path()) << answer;
  }
  engine::UserFolders::SetUserDirProgram(scratch.Path() / "missing-program");
  EXPECT_EQ(engine::UserFolders::Pictures(), scratch.Path());
}

TEST_F(PicturesTest, AScreenshotIsSavedAsAPngOfItsOwnAndTheWindowSaysWhere) {
  const fs::path folder = scratch.Path() / "pics";
  fs::create_directories(folder);
  // The share asks a function for its folder instead of holding a path. An empty optional from it
  // means that there is no folder, as with `nowhere` below.
  auto share = std::make_shared<qb::PicturesFolderShare>([folder] { return std::optional<fs::path>(folder); });
  qb::ServiceBackends b;
  b.share = share;
  qb::InstallServiceBackends(b);

  // A picture of 2 x 2 pixels at 3 bytes each needs 2 * 2 * 3 = 12 bytes.
  qb::ScreenPicture picture{2, 2, std::vector<std::uint8_t>(12, 200)};
  std::vector<fs::path> saved;
  for (int i = 0; i < 2; ++i) {
    bool answer = false;
    share->ShareScreenshot(picture, [&](bool ok) { answer = ok; });
    EXPECT_TRUE(answer);
    saved.emplace_back(share->LastSharedPlace());
  }
  // The same second twice: the second picture does not replace the first.
  EXPECT_EQ(saved[0], folder / "Quellbrand_2026-03-14_09-30-00.png");
  EXPECT_EQ(saved[1], folder / "Quellbrand_2026-03-14_09-30-00_2.png");
  for (const auto& file : saved) {
    const auto bytes = engine::Files::ReadAll(file);
    ASSERT_TRUE(bytes);
    // A PNG file begins with the byte 0x89 followed by the letters PNG, so the letters are at
    // offsets 1 to 3.
    EXPECT_EQ(bytes->substr(1, 3), "PNG");
  }

  bool loggedIn = false;
  share->Login([&](bool ok) { loggedIn = ok; });
  EXPECT_TRUE(loggedIn);

  // Starts as true so that the false expected below can only come from the callback. A 3 x 3
  // picture would need 27 bytes and gets 3, so it is refused before it could be read past its end.
  bool answer = true;
  share->ShareScreenshot(qb::ScreenPicture{3, 3, {1, 2, 3}}, [&](bool ok) { answer = ok; });  // bytes missing
  EXPECT_FALSE(answer);
  qb::PicturesFolderShare nowhere([] { return std::optional<fs::path>(); });
  answer = true;
  nowhere.ShareScreenshot(picture, [&](bool ok) { answer = ok; });
  EXPECT_FALSE(answer);
}

// ---- analytics ----------------------------------------------------------------------------------------------

TEST_F(ServicesTest, AnalyticsStayOffUntilSwitchedOnAndThenGoToALocalFileAsJsonLines) {
  const fs::path file = engine::DataDirectory::Path() / qb::LocalFileAnalytics::kFileName;
  qb::LocalFileAnalytics analytics;
  EXPECT_FALSE(qb::LocalFileAnalytics::Enabled());
  analytics.Event("event", "메인", "공유하기", "스크린 샷", 0);
  // While analytics are off an event does not even create an empty file.
  EXPECT_FALSE(fs::exists(file));

  qb::LocalFileAnalytics::SetEnabled(true);
  analytics.Event("event", "메인", "공유하기", "스크린 샷", 0);
  // The label holds quotes and a line break. Both must be escaped in the JSON, since a raw line
  // break would split the record in two for the getline loop below.
  analytics.Event("event", "", "내물고기", "물고기 소->중 \"quoted\"\nline", 7);
  // The switch is static and is looked at for each event: turning it affects the instance that
  // already exists.
  qb::LocalFileAnalytics::SetEnabled(false);
  analytics.Event("event", "메인", "dropped", "", 0);

  std::ifstream in(file);
  std::vector<engine::Json> lines;
  for (std::string line; std::getline(in, line);) {
    auto j = engine::ParseJsonObject(line);
    ASSERT_TRUE(j) << line;
    lines.push_back(*j);
  }
  // Of the four events only the two sent while the switch was on are there.
  ASSERT_EQ(lines.size(), 2u);
  // Comparing the whole object also rules out extra fields: the first argument, "event", is not
  // written to the line.
  EXPECT_EQ(lines[0], (engine::Json{{"time", "2026-03-14T09:30:00"},
                                    {"category", "메인"},
                                    {"action", "공유하기"},
                                    {"label", "스크린 샷"},
                                    {"value", 0}}));
  EXPECT_EQ(lines[1]["label"], "물고기 소->중 \"quoted\"\nline");
  EXPECT_EQ(lines[1]["value"], 7);
}

// ---- web addresses -----------------------------------------------------------------------------------------

TEST_F(ServicesTest, AWebAddressNoBrowserTookShowsANotice) {
  core_test::ScratchDir dir;
  // The program starts properly but exits with 4, which stands for a browser that would not take
  // the address.
  const auto failing = dir.Write("opener", "#!/bin/sh\nexit 4\n");
  chmod(failing.c_str(), 0755);
  engine::Application::SetUrlOpener(failing.string());
  qb::ServiceBackends b;
  b.urls = std::make_shared<qb::SystemUrlOpener>();
  qb::InstallServiceBackends(b);

  hub().OpenWebAddress("https://example.com/page");
  EXPECT_FALSE(NoticeText());  // handed to the program; its answer comes later
  // Waits for the program to end so that its failure is known. The notice for it still appears
  // only at the Frame() below, while the refused ftp address gets its notice within the call.
  engine::Application::WaitForUrlOpeners();
  hub().OpenWebAddress("ftp://example.com/refused");  // refused at once
  ASSERT_TRUE(NoticeText());
  EXPECT_NE(NoticeText()->find("ftp://example.com/refused"), std::string::npos);
  Frame();
  ASSERT_TRUE(NoticeText());
  EXPECT_NE(NoticeText()->find("https://example.com/page"), std::string::npos);
  // The opener is a static setting, so it is put back for the tests that follow.
  engine::Application::SetUrlOpener({});
}

}  // namespace
