// Waiting-time rules of the rewarded videos, the advert manager's video and banner operations, and the
// promotional banner's close button.
#include <gtest/gtest.h>

#include "ServiceFakes.h"
#include "core/MessageManager.h"
#include "engine/io/SettingsStore.h"
#include "services/AdManager.h"
#include "services/RewardVideo.h"

namespace {

using namespace services_test;
using qb::AdManager;
using qb::RewardVideoBase;
using qb::RewardVideoDiamond;
using qb::RewardVideoItem;
using Result = qb::IVideoAds::ShowResult;

class RewardLimits : public ServicesTest {
 protected:
  // The same instant the fixture sets the clock to. At() counts from here and not from the current
  // time, so repeated calls do not add up: At(178) then At(179) moves the clock by one second.
  engine::DateTime start() const { return *engine::DateTime::FromText("2026-03-14 09:30:00"); }
  void At(std::int64_t secondsAfterStart) { clock->Set(start().AddSeconds(secondsAfterStart)); }
  // A running total, so tests take it before an action and compare the difference.
  std::uint64_t VideoEnds() const {
    return qb::MessageManager::Instance().SentCount(qb::MessageID::Ad_End_RewardVideo);
  }
};

TEST_F(RewardLimits, TheSecondClockCountsUtcSecondsCutTo32Bits) {
  clock->Set(engine::DateTime::FromTimeT(1773480600));  // 2026-03-14 09:30:00 UTC
  EXPECT_EQ(RewardVideoBase::GetNowSecond(), 484567960);
  // Advancing the clock by 1234 seconds raises the value by exactly 1234, so subtracting two
  // readings gives the elapsed seconds.
  clock->Advance(1234);
  EXPECT_EQ(RewardVideoBase::GetNowSecond(), 484567960 + 1234);
}

TEST_F(RewardLimits, ADiamondVideoIsReadyAgain179SecondsAfterItsReward) {
  RewardVideoDiamond video;
  video.Init();
  EXPECT_TRUE(video.IsShowRewardedVideoAd()) << "never rewarded: ready";
  const auto ends = VideoEnds();
  video.HandleOnRewarded();
  // The reward does two things at once: it announces the end of the video on the message bus and
  // stores the current second, from which the wait is counted.
  EXPECT_EQ(VideoEnds(), ends + 1);
  EXPECT_EQ(engine::Settings().GetInt(RewardVideoDiamond::SAVE_KEY), RewardVideoBase::GetNowSecond());
  // Diamond videos have no daily allowance, and -1 says so; 0 would read as used up.
  EXPECT_EQ(video.GetRewardVideoLeftCount(), -1);

  struct Case {
    int after;
    bool ready;
  };
  // The time left is 180 minus the seconds passed, and a video is ready once that is 1 or less.
  // After 178 seconds 2 are left and it is refused; after 179 one is left and it is ready. The
  // time left is not held at zero: after 4000 seconds it is -3820.
  for (const Case c :
       {Case{0, false}, Case{1, false}, Case{178, false}, Case{179, true}, Case{180, true}, Case{4000, true}}) {
    SCOPED_TRACE(c.after);
    At(c.after);
    EXPECT_EQ(video.IsShowRewardedVideoAd(), c.ready);
    EXPECT_EQ(video.GetRewardVideoLeftTime(), 180 - c.after);
    RewardVideoDiamond restarted;  // the stored second survives a restart
    restarted.Init();
    EXPECT_EQ(restarted.IsShowRewardedVideoAd(), c.ready);
  }
}

TEST_F(RewardLimits, TenItemVideosADayEachAtLeast599SecondsAfterThePrevious) {
  RewardVideoItem video;
  video.Init();
  EXPECT_EQ(video.GetRewardVideoLeftCount(), 10);
  std::int64_t t = 0;
  // t is the offset of the current reward from the start. At t + 598 two of the 600 seconds are
  // left, so the video is refused; at t + 599 one is left and the next round may begin. After ten
  // rounds t is 5990, which is 11:09:50 on the same day.
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(video.IsShowRewardedVideoAd());
    video.HandleOnRewarded();
    EXPECT_EQ(video.GetRewardVideoLeftCount(), 10 - n);
    EXPECT_EQ(video.GetRewardVideoLeftTime(), 600);
    At(t + 598);
    EXPECT_FALSE(video.IsShowRewardedVideoAd());
    t += 599;
    At(t);
  }
  // The wait after the tenth reward is already over here, so only the used-up count can refuse.
  EXPECT_FALSE(video.IsShowRewardedVideoAd()) << "the day's ten are used";
  At(t + 3600);
  RewardVideoItem sameDay;
  sameDay.Init();
  EXPECT_EQ(sameDay.GetRewardVideoLeftCount(), 0);
  EXPECT_FALSE(sameDay.IsShowRewardedVideoAd());

  // The allowance follows the calendar date, not 24 hours: one second past midnight is enough. The
  // new day is stored even though no reward has been paid yet.
  clock->Set(*engine::DateTime::FromText("2026-03-15 00:00:01"));
  RewardVideoItem nextDay;
  nextDay.Init();
  EXPECT_EQ(nextDay.GetRewardVideoLeftCount(), 10);
  EXPECT_TRUE(nextDay.IsShowRewardedVideoAd());
  EXPECT_EQ(engine::Settings().GetString(RewardVideoItem::DAY_KEY), "2026-03-15 00:00:01");
}

TEST_F(RewardLimits, DamagedStoredValuesAreReadSafely) {
  auto& settings = engine::Settings();
  struct Case {
    const char* day;
    int count;
    int expected;
  };
  // A stored count holds only if its day can be read and matches the clock's date, and it is then
  // kept within 0 to 10: 57 becomes 10 and -3 becomes 0.
  const Case cases[] = {
      {"2026-03-14 08:00:00", 4, 4},    // same day: kept
      {"2026-03-13 23:59:59", 4, 10},   // yesterday: a new day's ten
      {"14/03/2026 08:00", 4, 10},      // unreadable day: a new day's ten
      {"2026-03-14 08:00:00", 57, 10},  // more than a day has
      {"2026-03-14 08:00:00", -3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.day) + " / " + std::to_string(c.count));
    settings.SetString(RewardVideoItem::DAY_KEY, c.day);
    settings.SetInt(RewardVideoItem::COUNT_KEY, c.count);
    RewardVideoItem video;
    video.Init();
    EXPECT_EQ(video.GetRewardVideoLeftCount(), c.expected);
  }
}

// ---- AdManager -------------------------------------------------------------------------------------

class Adverts : public RewardLimits {
 protected:
  AdManager& manager() { return *AdManager::Instance(); }
  std::vector<bool> answers;
  // Appends each answer, so the list shows how often the callbacks ran as well as what they were
  // told.
  AdManager::OnRewarded Record() {
    return [this](bool watched) { answers.push_back(watched); };
  }
};

TEST_F(Adverts, CountersAnswerForTheKindChosenLast) {
  // Before a kind is chosen there is no video to ask, and both counters answer 0.
  EXPECT_EQ(manager().GetRewardVideoLeftCount(), 0);
  EXPECT_EQ(manager().GetRewardVideoLeftTime(), 0);
  // Paid 535 seconds ago, so 600 - 535 = 65 seconds are left. The day stored below is the clock's
  // date, which keeps the count of 2 valid.
  engine::Settings().SetInt(RewardVideoItem::SAVE_KEY, RewardVideoBase::GetNowSecond() - 535);
  engine::Settings().SetInt(RewardVideoItem::COUNT_KEY, 2);
  engine::Settings().SetString(RewardVideoItem::DAY_KEY, "2026-03-14 07:00:00");
  manager().SetRewardVideo(AdManager::RewardType::Item);
  EXPECT_EQ(manager().GetRewardVideoLeftCount(), 2);
  EXPECT_EQ(manager().GetRewardVideoLeftTime(), 65);
  manager().SetRewardVideo(AdManager::RewardType::Diamond);
  EXPECT_EQ(manager().GetRewardVideoLeftCount(), -1);
  EXPECT_EQ(manager().GetRewardVideoLeftTime(), 0) << "never paid: no wait, not the whole clock as a negative wait";
}

TEST_F(Adverts, AWatchedVideoRecordsTheRewardThenAnswersOnce) {
  auto& bus = qb::MessageManager::Instance();
  qb::MessageSender endSender = nullptr;
  // Writes the sender through a pointer into the test's own variable, so out must be set before a
  // video can end.
  struct Listener : engine::Component {
    qb::MessageSender* out = nullptr;
    void OnEnd(qb::MessageSender sender) { *out = sender; }
  };
  auto* listener = engine::GameObject::Create("Listener")->AddComponent<Listener>();
  listener->out = &endSender;
  bus.Subscribe<qb::MessageID::Ad_End_RewardVideo>(listener, &Listener::OnEnd);

  manager().SetRewardVideo(AdManager::RewardType::Item);
  manager().ShowRewardedVideoAd(Record());
  ASSERT_EQ(videos->placements.size(), 1u);
  videos->Report(Result::Finished);
  videos->Report(Result::Finished);  // a faulty network reports twice
  EXPECT_TRUE(answers.empty()) << "answered on a later frame";
  Frames(2);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(endSender, static_cast<qb::MessageSender>(&manager()));
  // One reward is booked despite the two reports: 10 - 1 = 9 videos left and a full wait of 600
  // seconds.
  EXPECT_EQ(manager().GetRewardVideoLeftCount(), 9);
  EXPECT_EQ(manager().GetRewardVideoLeftTime(), 600);

  // Too soon for the next one: refused without showing a video.
  manager().ShowRewardedVideoAd(Record());
  Frames(1);
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  // Still one placement: the refusal came from the waiting time and never reached the network.
  EXPECT_EQ(videos->placements.size(), 1u);
}

TEST_F(Adverts, AVideoThatIsNotWatchedToTheEndRecordsNothing) {
  manager().SetRewardVideo(AdManager::RewardType::Diamond);
  const auto ends = VideoEnds();
  for (const Result result : {Result::Skipped, Result::Failed}) {
    manager().ShowRewardedVideoAd(Record());
    // A second request while the first is showing is refused at once.
    manager().ShowRewardedVideoAd(Record());
    videos->Report(result);
    Frames(1);
  }
  // Each of the two rounds gives two failures, one for the refused second request and one for the
  // reported result.
  EXPECT_EQ(answers, (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(VideoEnds(), ends);
  // No reward means no waiting time, which is also why the second round could start right after
  // the first.
  EXPECT_TRUE(manager().RewardVideoInfo()->IsShowRewardedVideoAd());
}

TEST_F(Adverts, BannerOperationsMoveTheHubsBanner) {
  StartedHub();
  manager().MoveUpper();
  manager().MoveLower();
  manager().HideBanner();
  const std::string id(qb::g_Utile::BannerViewId);
  // Moving a banner means destroying it, creating it at the new place and loading it again. The
  // list starts with DestroyBanner because start-up had already created one; the fake does not
  // record a destroy without a banner.
  EXPECT_EQ(ads->calls,
            (std::vector<std::string>{"DestroyBanner", "CreateBanner Top " + id, "LoadBanner", "DestroyBanner",
                                      "CreateBanner Bottom " + id, "LoadBanner", "HideBanner"}));
  bool closed = false;
  // No interstitial is loaded here, yet the callback must still run, or a caller waiting for the
  // close would be stuck.
  manager().ShowInterstitial([&] { closed = true; });
  Frames(1);
  EXPECT_TRUE(closed);
}

TEST_F(Adverts, TheBannerPanelsBackKeyClosesItWithAtMostOneInterstitial) {
  StartedHub();
  ads->interstitialLoaded = true;
  auto* panel = engine::GameObject::Create("MyBanner");
  auto* banner = panel->AddComponent<qb::MyBanner>();
  Frames(1);
  PressBack();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(ads->interstitialsShown, 1);
  // The panel is already closed, so neither another back key nor its X button may show a second
  // interstitial.
  PressBack();
  banner->OnClick_XButton();
  EXPECT_EQ(ads->interstitialsShown, 1);

  // Its X button with nothing loaded: the panel goes, no interstitial.
  ads->interstitialLoaded = false;
  auto* other = engine::GameObject::Create("MyBanner2");
  other->AddComponent<qb::MyBanner>()->OnClick_XButton();
  EXPECT_FALSE(other->activeSelf());
  EXPECT_EQ(ads->interstitialsShown, 1);
}

}  // namespace
