// Finishing a long volley at once: offered after 15 s of flight in endless runs, never in boss runs, and
// the end state is the one waiting would have reached, bit for bit.
#include <fstream>

#include "PlayTestSupport.h"
#include "engine/io/Files.h"
#include "engine/ui/Button.h"
#include "gameplay/board/BoardDump.h"
#include "gameplay/control/VolleyFinish.h"
#include "gameplay/scene/HudBuild.h"
#include "profile/ProfileDump.h"

namespace {

using namespace playtest;
using qb::VolleyFinish;

class VolleyFinishTest : public PlaySceneTest {
 protected:
  /// Balls enough for a volley that is still being fired after 15 s.
  static constexpr int kBalls = 320;

  struct EndState {
    std::string runSave, scores;
    nlohmann::json dump;
    std::int64_t frame = 0;
  };

  static std::string FileText(const std::filesystem::path& path) { return engine::Files::ReadAll(path).value_or(""); }

  nlohmann::json Dump() const {
    // Everything the state dump says about the run (its "sound" section counts the sounds played, which a
    // finish leaves out).
    return {{"run", qb::RunDumpSection()},        {"board", qb::BoardDumpSection()},     {"hud", qb::HudDumpSection()},
            {"aim", qb::AimDumpSection()},        {"profile", qb::ProfileDumpSection()}, {"time", engine::Time::time()},
            {"frame", engine::Time::frameCount()}};
  }

  /// A seeded run's first volley, flown out or finished at once as soon as that is offered, to the next turn.
  void PlayLongVolley(bool finish, EndState& out) {
    StartRun(qb::ModeType::Normal, qb::CharacterID::Character_001, kBalls);
    Shoot(-65.0f);
    ASSERT_TRUE(RunUntil([&] { return pc()->volleySeconds() >= VolleyFinish::OFFER_SECONDS; }));
    ASSERT_TRUE(qb::HudDumpSection()["finishOffered"].get<bool>());
    ASSERT_EQ(pc()->state(), RunState::Firing);
    if (finish) {
      const std::string saved = FileText(qb::StageSaveManager::Instance().STAGE_SAVE_PATH());
      engine::Input::Global().InjectKeyDown(engine::Key::End);
      Frame();
      engine::Input::Global().InjectKeyUp(engine::Key::End);
      EXPECT_GT(VolleyFinish::LastFrames(), 0);
      EXPECT_EQ(pc()->state(), RunState::VolleyOver);
      EXPECT_FALSE(VolleyFinish::Offered());
      // Nothing wrote the run save meanwhile: a kill during the finish resumes the volley as fired.
      EXPECT_EQ(FileText(qb::StageSaveManager::Instance().STAGE_SAVE_PATH()), saved);
    }
    ASSERT_TRUE(RunUntilState(RunState::Aiming));
    out.runSave = FileText(qb::StageSaveManager::Instance().STAGE_SAVE_PATH());
    out.scores = FileText(qb::UserManager::Instance().SAVE_PATH_SCORE());
    out.dump = Dump();
    out.frame = engine::Time::frameCount();
  }
};

TEST_F(VolleyFinishTest, AFinishedVolleyEndsExactlyAsTheFlownOne) {
  EndState flown, finished;
  PlayLongVolley(false, flown);
  ASSERT_FALSE(HasFailure());
  // A second process on a fresh data folder.
  TearDown();
  for (const auto& entry : std::filesystem::directory_iterator(data_.Path())) std::filesystem::remove_all(entry);
  SetUp();
  PlayLongVolley(true, finished);
  ASSERT_FALSE(HasFailure());

  ASSERT_FALSE(flown.runSave.empty());
  EXPECT_EQ(finished.runSave, flown.runSave);
  EXPECT_EQ(finished.scores, flown.scores);
  EXPECT_EQ(finished.dump, flown.dump) << finished.dump.dump(1) << "\n---\n" << flown.dump.dump(1);
  EXPECT_EQ(finished.frame, flown.frame);
  EXPECT_GT(flown.dump["run"]["score"].get<int>(), 0);
}

TEST_F(VolleyFinishTest, OfferedOnlyAfterFifteenSecondsOfFlightAndPressedByItsButton) {
  StartRun(qb::ModeType::Item, qb::CharacterID::Character_001, kBalls);
  EXPECT_FALSE(VolleyFinish::Offered());  // aiming
  EXPECT_FALSE(VolleyFinish::Request());
  Shoot(20.0f);
  ASSERT_TRUE(RunUntil([&] { return pc()->volleySeconds() >= VolleyFinish::OFFER_SECONDS - 0.1; }));
  EXPECT_FALSE(VolleyFinish::Offered());
  EXPECT_EQ(engine::GameObject::Find("FinishVolleyButton"), nullptr);  // hidden
  ASSERT_TRUE(RunUntil([&] { return engine::GameObject::Find("FinishVolleyButton") != nullptr; }, 10));
  EXPECT_TRUE(VolleyFinish::Offered());
  auto* button = engine::GameObject::Find("FinishVolleyButton")->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr);
  // Between frames the finish runs at once.
  ASSERT_TRUE(button->Click());
  EXPECT_EQ(pc()->state(), RunState::VolleyOver);
  Frame();
  EXPECT_EQ(engine::GameObject::Find("FinishVolleyButton"), nullptr);
  ASSERT_TRUE(FinishVolley());
  EXPECT_EQ(pc()->turn(), 2);
}

}  // namespace
