// Services that never answer must not leave a screen waiting: every kept callback is answered with a
// failure once its time is up, the loading overlay goes, and a paused run starts again.
#include <gtest/gtest.h>

#include "ServiceFakes.h"
#include "core/TimeManager.h"
#include "services/AdManager.h"
#include "services/GoogleManager.h"
#include "services/SNSManager.h"
#include "services/ScreenShotSharePopup.h"

namespace {

using namespace services_test;
using Result = qb::IVideoAds::ShowResult;

class NoHang : public ServicesTest {
 protected:
  /// Runs frames until `seconds` of real time have passed.
  void Wait(double seconds) {
    const double until = engine::Time::unscaledTime() + seconds;
    while (engine::Time::unscaledTime() < until) Frame(0.25);
  }
};

TEST_F(NoHang, CloudRequestsThatGetNoAnswerFailAndTakeTheOverlayDown) {
  games->answering = Answering::Never;
  auto& google = *qb::GoogleManager::Instance();
  std::optional<bool> connected, saved;
  std::optional<std::pair<bool, std::string>> loaded;
  google.Login([&](bool ok) { connected = ok; });
  google.SaveData([&](bool ok) { saved = ok; }, "cloud-text");
  google.LoadData([&](bool ok, const std::string& d) { loaded = std::make_pair(ok, d); });
  // The game is paused behind the overlay: the wait runs on real time all the same.
  qb::TimeManager::Instance().Pause();
  Wait(qb::kServiceAnswerTimeoutSeconds - 1);
  EXPECT_TRUE(popups().IsLoadingShown());
  EXPECT_FALSE(connected || saved || loaded);
  Wait(2);
  EXPECT_EQ(connected, std::optional<bool>(false));
  EXPECT_EQ(saved, std::optional<bool>(false));
  EXPECT_EQ(loaded, std::make_optional(std::make_pair(false, std::string{})));
  EXPECT_FALSE(popups().IsLoadingShown());
  EXPECT_EQ(google.Waiting(), 0u);

  // Answers that come after all are ignored: each callback ran once.
  int calls = 0;
  google.Login([&](bool) { ++calls; });
  Wait(qb::kServiceAnswerTimeoutSeconds + 1);
  for (auto& answer : games->held) answer();
  Frames(2);
  EXPECT_EQ(calls, 1);
}

TEST_F(NoHang, TheScreenshotWindowsLoadingOverlayGoesWhenSharingGetsNoAnswer) {
  share->answering = Answering::Never;
  qb::RegisterServiceTemplates();
  engine::GameObject* window = popups().ShowPopup(qb::PopupManager::Popup::ScreenShotSharePopup);
  ASSERT_NE(window, nullptr);
  auto* sharePopup = window->GetComponent<qb::ScreenShotSharePopup>();
  ASSERT_NE(sharePopup, nullptr);
  engine::GameObject* ui = engine::Engine::Get().Resolve(sharePopup->UI);
  ASSERT_NE(ui, nullptr);
  EXPECT_FALSE(ui->activeSelf()) << "hidden until the picture is taken";
  Frames(3);
  EXPECT_TRUE(sharePopup->IsPictureTaken());
  EXPECT_TRUE(ui->activeSelf());

  // No renderer in this run: the picture is empty and the share fails at once.
  sharePopup->OnClickYes();
  EXPECT_TRUE(popups().IsLoadingShown());
  Frames(2);
  EXPECT_FALSE(popups().IsLoadingShown());
  EXPECT_EQ(NoticeText(), std::optional<std::string>("Failed to upload screenshot."));
}

TEST_F(NoHang, ASilentSocialNetworkStillEndsSignInAndSharing) {
  share->answering = Answering::Never;
  auto& sns = *qb::SNSManager::Instance();
  std::optional<bool> login, shared;
  sns.LoginFacebook([&](bool ok) { login = ok; });
  qb::ScreenPicture picture{1, 1, {255, 0, 0}};
  sns.ShareScreenshot_Facebook(picture, [&](bool ok) { shared = ok; });
  ASSERT_EQ(share->pictures.size(), 1u);
  EXPECT_EQ(share->pictures[0].rgb, picture.rgb);
  Wait(qb::kServiceAnswerTimeoutSeconds + 1);
  EXPECT_EQ(login, std::optional<bool>(false));
  EXPECT_EQ(shared, std::optional<bool>(false));
  EXPECT_FALSE(sns.IsFacebookLogin());
  // Late answers change nothing.
  for (auto& answer : share->held) answer(true);
  Frames(2);
  EXPECT_FALSE(sns.IsFacebookLogin());
  EXPECT_EQ(sns.Waiting(), 0u);
}

TEST_F(NoHang, SignInAndSharingAnswersArriveOnALaterFrame) {
  auto& sns = *qb::SNSManager::Instance();
  std::optional<bool> login;
  sns.LoginFacebook([&](bool ok) { login = ok; });
  EXPECT_FALSE(login.has_value());
  Frames(1);
  EXPECT_EQ(login, std::optional<bool>(true));
  EXPECT_TRUE(qb::SNSManager::IsFacebookAuntificated());
  sns.LogoutFacebook();
  EXPECT_FALSE(sns.IsFacebookLogin());
  EXPECT_EQ(share->logouts, 1);
}

TEST_F(NoHang, ARewardedVideoThatNeverEndsCountsAsNotWatched) {
  auto& manager = *qb::AdManager::Instance();
  std::vector<bool> answers;
  manager.SetRewardVideo(qb::AdManager::RewardType::Diamond);
  manager.ShowRewardedVideoAd([&](bool watched) { answers.push_back(watched); });
  ASSERT_EQ(videos->placements.size(), 1u);
  Wait(qb::kVideoAnswerTimeoutSeconds + 1);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(manager.IsShowingVideo());
}

TEST_F(NoHang, ThePlayScreensStoppedTimeRunsAgainWhenItsVideoPaysNothing) {
  StartedHub();
  struct Case {
    const char* what;
    std::optional<Result> result;  // nullopt: the network never answers
  };
  for (const Case& c : {Case{"skipped", Result::Skipped}, Case{"failed", Result::Failed}, Case{"silent", {}}}) {
    SCOPED_TRACE(c.what);
    hub()._RewardSt = 4;
    hub().ShowRewardedAd();
    qb::TimeManager::Instance().SetTimeScale(0);  // as the play screen does after starting its video
    if (c.result) videos->Report(*c.result);
    Frame();
    if (!c.result) {
      EXPECT_EQ(engine::Time::timeScale(), 0.0f);
      Wait(qb::kVideoAnswerTimeoutSeconds + 1);
    }
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  }
  // A popup that paused the game keeps it paused.
  hub().ShowRewardedAd();
  qb::TimeManager::Instance().Pause();
  videos->Report(Result::Skipped);
  Frame();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  qb::TimeManager::Instance().Resume();
}

TEST_F(NoHang, WithNullServicesEveryWaitEndsOnItsOwn) {
  qb::InstallServiceBackends({});
  qb::g_Utile::ins()->init();
  ASSERT_TRUE(RunUntil([] { return qb::g_Utile::ins()->StartProjectInit; }, 10));
  std::optional<bool> connected, login, watched;
  qb::GoogleManager::Instance()->Login([&](bool ok) { connected = ok; });
  qb::SNSManager::Instance()->LoginFacebook([&](bool ok) { login = ok; });
  qb::AdManager::Instance()->ShowRewardedVideoAd([&](bool ok) { watched = ok; });
  qb::g_Utile::ins()->OnBtnFaceBook();  // no browser: only logged
  Frames(2);
  EXPECT_EQ(connected, std::optional<bool>(false));
  EXPECT_EQ(login, std::optional<bool>(false));
  EXPECT_EQ(watched, std::optional<bool>(false));
  EXPECT_FALSE(popups().IsLoadingShown());
  EXPECT_FALSE(qb::g_Utile::ins()->bLogin());
}

}  // namespace
