// Achievements and leaderboards kept on this machine: what the boards keep and in which order, the file
// surviving a restart, and a damaged file kept aside instead of overwritten. Then the desktop's rewarded
// video: the interlude pays only when seen to the end, and answers once however it goes away.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ServiceFakes.h"
#include "core/TimeManager.h"
#include "engine/io/DataDirectory.h"
#include "services/LocalRecords.h"
#include "services/RewardInterlude.h"
#include "services/ServiceSettings.h"
#include "services/backends/FolderPlayGames.h"
#include "services/backends/InterludeVideoAds.h"

namespace {

using namespace services_test;
using qb::LocalRecords;
using qb::ModeType;
using Result = qb::IVideoAds::ShowResult;
namespace fs = std::filesystem;

const std::string kScore(qb::ServiceSettings::LeaderboardBestScore);
const std::string kTurn(qb::ServiceSettings::LeaderboardBestTurn);

// Write plants a file before a LocalRecords is constructed, and Read returns a file's raw text, so
// the tests can compare the disk with what the object reports. A second LocalRecords in a test
// stands for a restart.
class Records : public ServicesTest {
 protected:
  fs::path file() const { return engine::DataDirectory::Path() / LocalRecords::kFileName; }
  void Write(const std::string& text) { std::ofstream(file()) << text; }
  std::string Read(const fs::path& path) const {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::vector<std::int64_t> Scores(const std::vector<LocalRecords::Run>& runs) {
    std::vector<std::int64_t> out;
    for (const auto& r : runs) out.push_back(r.score);
    return out;
  }
};

TEST_F(Records, BoardsRankRunsAndASingleValueIsKeptOnlyWhenNoRunReachesIt) {
  LocalRecords records;
  records.AddRun(120, 30, ModeType::Normal);
  // The minute between runs gives them different dates, which is what orders the two runs that
  // both score 120.
  clock->Advance(60);
  records.AddRun(400, 12, ModeType::Item);
  clock->Advance(60);
  records.AddRun(120, 45, ModeType::Daily);

  EXPECT_EQ(Scores(records.Board(kScore)), (std::vector<std::int64_t>{400, 120, 120})) << "ties: earlier first";
  EXPECT_EQ(records.Board(kScore)[1].turn, 30);
  // Turns rank from high to low, so the order is 45, 30, 12. The run with the best score, 400 in
  // Item mode, comes last here: the boards order the same runs independently.
  const auto turns = records.Board(kTurn);
  ASSERT_EQ(turns.size(), 3u);
  EXPECT_EQ(turns[0].turn, 45);
  EXPECT_EQ(turns[2].mode, ModeType::Item);
  EXPECT_TRUE(records.Board("another-board").empty());

  // The menus report the best before opening the lists: a value a run reaches adds nothing ...
  records.ReportScore(kScore, 400);
  records.ReportScore(kTurn, 45);
  EXPECT_EQ(records.Board(kScore).size(), 3u);
  EXPECT_EQ(records.Board(kTurn).size(), 3u);
  // ... a higher one (a best from before the records were kept) is kept with only that number known.
  records.ReportScore(kScore, 900);
  const auto best = records.Board(kScore).front();
  EXPECT_EQ(best.score, 900);
  // -1 marks an unknown turn, and the mode is empty for the same reason. Code that displays a run
  // must expect both.
  EXPECT_EQ(best.turn, -1);
  EXPECT_FALSE(best.mode.has_value());
  EXPECT_EQ(records.Board(kTurn).size(), 3u) << "a run known only by its score is not on the turn board";

  // Kept in the file: a new start reads the same boards.
  LocalRecords again;
  EXPECT_EQ(Scores(again.Board(kScore)), (std::vector<std::int64_t>{900, 400, 120, 120}));
  EXPECT_EQ(again.Board(kTurn)[0].date, records.Board(kTurn)[0].date);
  EXPECT_EQ(again.Board(kTurn)[0].mode, ModeType::Daily);
  // DamagedCopy has a value only when a file had to be set aside on loading.
  EXPECT_FALSE(again.DamagedCopy());
}

TEST_F(Records, AContinuedRunEndingAgainReplacesItsEntry) {
  LocalRecords records;
  records.AddRun(300, 40, ModeType::Normal);
  records.AddRun(120, 20, ModeType::Item);
  clock->Advance(60);
  // The last argument says that the run continues the one before it, so 180 takes the place of the
  // Item run's 120 and no third entry appears. The entry also takes the date of the new ending.
  records.AddRun(180, 30, ModeType::Item, true);  // the item run, continued
  EXPECT_EQ(Scores(records.Board(kScore)), (std::vector<std::int64_t>{300, 180}));
  EXPECT_EQ(records.Board(kScore)[1].date, clock->Now());

  // A new session knows no run of its own to continue: the report is a run of its own.
  LocalRecords again;
  // Which run can be continued is known only to the object that added it. After a restart the flag
  // finds none, so 200 is added and the 180 stays.
  again.AddRun(200, 31, ModeType::Item, true);
  EXPECT_EQ(Scores(again.Board(kScore)), (std::vector<std::int64_t>{300, 200, 180}));
}

TEST_F(Records, AnAchievementIsUnlockedOnceWithItsDate) {
  LocalRecords records;
  EXPECT_TRUE(records.Unlock("fish"));
  const auto first = records.UnlockedAt("fish");
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(*first, clock->Now());
  clock->Advance(3600);
  // False means that nothing new was unlocked. The first date must stay as well, which is checked
  // after the reload below.
  EXPECT_FALSE(records.Unlock("fish"));
  EXPECT_TRUE(records.Unlock("dragon"));
  // An empty id is refused and leaves no entry, so the count after the reload is two.
  EXPECT_FALSE(records.Unlock(""));

  LocalRecords again;
  EXPECT_EQ(again.UnlockedAt("fish"), first);
  EXPECT_EQ(again.Unlocked().size(), 2u);
  EXPECT_FALSE(again.UnlockedAt("never").has_value());
}

TEST_F(Records, OnlyTheBestRunsOfEachBoardAreKept) {
  LocalRecords records;
  const auto n = static_cast<int>(LocalRecords::MAX_RUNS_PER_BOARD);
  // Scores rise while turns fall: the best of each board are different runs.
  for (int i = 0; i < 3 * n; ++i) {
    records.AddRun(i, 3 * n - i, ModeType::Normal);
    clock->Advance(1);
  }
  const auto scores = records.Board(kScore);
  const auto turns = records.Board(kTurn);
  // A run is kept if either board needs it, so 2n remain. Board returns them all, including those
  // kept only for the sake of the other board.
  ASSERT_EQ(scores.size(), 2u * n);
  EXPECT_EQ(scores.front().score, 3 * n - 1);
  EXPECT_EQ(turns.front().turn, 3 * n);
  // The n-th best turn belongs to run n - 1: 3n - (n - 1) = 2n + 1, or 21 when n is 10.
  EXPECT_EQ(turns[n - 1].turn, 2 * n + 1) << "the best turns are all still there";
}

TEST_F(Records, ADamagedFileIsKeptAsideAndTheRecordsStartEmpty) {
  struct Case {
    const char* what;
    std::string text;
  };
  // A single bad entry condemns the whole file here, unlike in the notification schedule, where it
  // costs only itself. The last case is one byte over the limit and is turned away for its size.
  const Case cases[] = {
      {"not JSON", "{\"achievements\": ["},
      {"a run with a negative score", R"({"runs":[{"score":-5,"turn":1,"mode":0,"date":"2026-01-01 10:00:00"}]})"},
      {"a date that is not one", R"({"achievements":[{"id":"a","date":"yesterday"}]})"},
      {"an unknown mode", R"({"runs":[{"score":5,"turn":1,"mode":99,"date":"2026-01-01 10:00:00"}]})"},
      {"larger than a records file", std::string(LocalRecords::MAX_FILE_BYTES + 1, ' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts without a records file and without copies set aside earlier. The copies are
    // matched by prefix, since their names begin with the name of the records file.
    for (const auto& entry : fs::directory_iterator(engine::DataDirectory::Path()))
      if (entry.path().filename().string().rfind("records.json", 0) == 0) fs::remove(entry.path());
    Write(c.text);
    LocalRecords records;
    EXPECT_TRUE(records.Board(kScore).empty());
    ASSERT_TRUE(records.DamagedCopy().has_value());
    EXPECT_EQ(Read(*records.DamagedCopy()), c.text) << "kept word for word";
    // The damaged file is moved away, not copied, so its old place is empty until the first change
    // writes a new file.
    EXPECT_FALSE(fs::exists(file())) << "nothing is written before a change";

    records.AddRun(10, 2, ModeType::Normal);
    EXPECT_EQ(Read(*records.DamagedCopy()), c.text);
    LocalRecords again;
    EXPECT_EQ(again.Board(kScore).size(), 1u);
    // The new file is sound, so the next start does not report the damage again, although the old
    // copy still exists.
    EXPECT_FALSE(again.DamagedCopy().has_value());
  }
}

TEST_F(Records, TheLocalPlatformKeepsReportsOnlyWhileSignedIn) {
  qb::FolderPlayGames games;
  bool answer = true;
  games.ReportProgress("fish", 100, [&](bool ok) { answer = ok; });
  EXPECT_FALSE(answer);
  // Signed out, a run with a valid mode is refused just like an achievement: the account is what
  // decides.
  games.ReportRun(50, 5, 0, false, [&](bool ok) { answer = ok; });
  EXPECT_FALSE(answer);
  EXPECT_TRUE(games.Records().Unlocked().empty());

  games.Authenticate({});
  games.ReportProgress("fish", 50, [&](bool ok) { answer = ok; });
  EXPECT_FALSE(games.Records().UnlockedAt("fish").has_value()) << "only a full report unlocks";
  // An empty callback is accepted; the report takes effect all the same.
  games.ReportProgress("fish", 100, {});
  EXPECT_TRUE(games.Records().UnlockedAt("fish").has_value());
  games.ReportRun(50, 5, static_cast<int>(ModeType::Item), false, [&](bool ok) { answer = ok; });
  EXPECT_TRUE(answer);
  // The mode arrives as a plain number and is checked before it becomes a ModeType. Stored
  // unchecked, it would be one of the unknown modes that make a records file count as damaged.
  games.ReportRun(50, 5, 42, false, [&](bool ok) { answer = ok; });
  EXPECT_FALSE(answer) << "not a mode";
  games.ReportScore("no-such-board", 5, [&](bool ok) { answer = ok; });
  EXPECT_FALSE(answer);
  // One entry shows that the run reported while signed out, the one with mode 42 and the score for
  // an unknown board left nothing behind.
  ASSERT_EQ(games.Records().Board(kScore).size(), 1u);
  EXPECT_EQ(games.Records().Board(kScore)[0].mode, ModeType::Item);
}

// ---- the interlude ---------------------------------------------------------------------------------

class Interlude : public ServicesTest {
 protected:
  qb::InterludeVideoAds interludes;
  std::vector<Result> answers;
  // Each callback appends to `answers`, so the list shows both what was answered and how often; a
  // second answer to the same Show would appear as an extra entry.
  qb::IVideoAds::ShowCallback Record() {
    return [this](Result r) { answers.push_back(r); };
  }
};

TEST_F(Interlude, SeenToTheEndItFinishesOnceAndGameTimeRunsAgain) {
  interludes.Show("rewardedVideo", Record());
  Frames(1);
  ASSERT_NE(qb::ShownRewardInterlude(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 0) << "game time waits while it shows";
  // The second request is answered with Failed at once and must not disturb the first, which still
  // finishes below. That is why Failed comes first in the list.
  interludes.Show("rewardedVideo", Record());
  EXPECT_EQ(answers, std::vector<Result>{Result::Failed}) << "one at a time";

  // Real seconds count down, so a paused game does not hold it up.
  Frames(static_cast<int>(qb::RewardInterlude::SECONDS / 0.02) - 5);
  EXPECT_EQ(answers.size(), 1u);
  Frames(10);
  EXPECT_EQ(answers, (std::vector<Result>{Result::Failed, Result::Finished}));
  EXPECT_EQ(qb::ShownRewardInterlude(), nullptr);
  // Game time has to be restored when the interlude ends, or the game would stay frozen.
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(Interlude, TakenAwayEarlyInAnyWayItIsSkippedOnce) {
  // Its close button, the back key, and its screen going away.
  const std::function<void(qb::RewardInterlude&)> ways[] = {
      [](qb::RewardInterlude& i) { i.OnClickClose(); },
      [this](qb::RewardInterlude&) { PressBack(); },
      [](qb::RewardInterlude& i) { engine::GameObject::Destroy(i.gameObject().parent()); },
  };
  for (const auto& way : ways) {
    answers.clear();
    interludes.Show("rewardedVideo", Record());
    // 20 frames are 0.4 seconds, enough for the interlude to be on screen and still counting when
    // it is taken away.
    Frames(20);
    qb::RewardInterlude* shown = qb::ShownRewardInterlude();
    ASSERT_NE(shown, nullptr);
    way(*shown);
    // Runs on past the full length, so a countdown still alive after the closing would add a late
    // Finished to the answers.
    Frames(int(qb::RewardInterlude::SECONDS / 0.02) + 10);
    EXPECT_EQ(answers, std::vector<Result>{Result::Skipped});
    EXPECT_EQ(qb::ShownRewardInterlude(), nullptr);
    // Destroying the interlude's parent can take the main canvas with it. A further round needs
    // one, since Show fails without it, as the next test checks.
    if (!engine::GameObject::FindWithTag("MainCanvas")) MakeMainCanvas();
  }
}

TEST_F(Interlude, WithoutAScreenToShowItOnItFails) {
  engine::GameObject::Destroy(engine::GameObject::FindWithTag("MainCanvas"));
  // A frame passes between Destroy and Show so that the canvas is really gone when the interlude
  // looks for it.
  Frames(1);
  interludes.Show("rewardedVideo", Record());
  // No frame runs after Show, so the failure has to be reported within the call itself and the
  // caller is not left waiting.
  EXPECT_EQ(answers, std::vector<Result>{Result::Failed});
}

}  // namespace
