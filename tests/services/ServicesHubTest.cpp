// The services hub: its start-up reaching every service, the dependency answer from a worker thread,
// interstitial pacing across restarts, rewarded-video payments, sign-in, leaderboards, analytics and the
// social links.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "ServiceFakes.h"
#include "core/MessageManager.h"
#include "core/TimeManager.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/Application.h"
#include "services/RewardVideo.h"

namespace {

using namespace services_test;
using qb::g_Utile;
using qb::IVideoAds;
using Result = IVideoAds::ShowResult;

// Adds nothing to ServicesTest; it only gives the tests below their suite name. The fakes they
// inspect (ads, videos, games, events, sessions, urls) and the helpers hub(), StartedHub() and
// RestartApplication() come from that base.
class Hub : public ServicesTest {};

// Calls init() before, during and after the start-up, so the run counts below fail if a repeated
// call begins a second one.
TEST_F(Hub, StartUpReachesEveryServiceOnceAndInOrder) {
  hub().init();
  hub().init();  // the main menu asks again while the first start is still waiting
  // Fifty frames at the default 0.02 s make one second of game time; the predicate is tested
  // before each frame, so a quick start ends the wait early.
  ASSERT_TRUE(RunUntil([&] { return hub().StartProjectInit; }, 50));
  hub().init();  // and again once it is done
  Frames(2);

  EXPECT_EQ(hub().StartUpRuns(), 1);
  EXPECT_EQ(events->checks, 1);
  EXPECT_TRUE(hub().HasAnalyticsHandle());
  EXPECT_EQ(events->collection, std::optional<bool>(true));
  EXPECT_EQ(events->properties["sign_up_method"], "Google");
  EXPECT_EQ(sessions->initialized, std::string(qb::ServiceSettings::ToastA_Appkey) + "|" +
                                       std::string(qb::ServiceSettings::ToastA_COMPANYID) + "|" +
                                       std::string(engine::Application::Version()));
  EXPECT_EQ(sessions->sessions, std::vector<std::string>{"start"});
  // Comparing the whole list fixes the order and also fails on any additional call, such as a
  // second LoadBanner from a repeated start.
  EXPECT_EQ(ads->calls, (std::vector<std::string>{
                            "Initialize", "CreateBanner Bottom " + std::string(g_Utile::BannerViewId), "LoadBanner",
                            "CreateInterstitial " + std::string(g_Utile::InterstitialId), "LoadInterstitial"}));
  EXPECT_EQ(videos->initialized, std::string(g_Utile::VideoAdsGameId) + " live");
  EXPECT_EQ(games->activated, "debug");
  EXPECT_EQ(games->authentications, 1);
  EXPECT_TRUE(hub().bLogin());
  ASSERT_TRUE(hub().slot0.has_value());
  EXPECT_EQ(hub().slot0->Data(), "New game");
  EXPECT_EQ(hub().slot0->State(), "Initialized, modified");
}

TEST_F(Hub, TheWorkerThreadsDependencyAnswerIsPickedUpByTheMainThread) {
  events->check = FakeEventAnalytics::Check::OnWorkerThread;
  hub().init();
  // Several frames without an answer show that the sequence really waits, rather than being merely
  // one frame behind.
  Frames(5);
  EXPECT_FALSE(hub().StartProjectInit);
  EXPECT_FALSE(hub().HasAnalyticsHandle());
  EXPECT_TRUE(ads->calls.empty()) << "nothing after the check may start before its answer";

  events->AnswerFromWorker();
  // Makes sure the fake truly answered from another thread; an answer on the test's own thread
  // would leave the hand-over between threads untested.
  EXPECT_NE(events->answeredOn, std::this_thread::get_id());
  // The answer only filled the slot; the sequence goes on when the main thread polls it.
  EXPECT_FALSE(hub().StartProjectInit);
  EXPECT_TRUE(ads->calls.empty());
  Frames(1);
  EXPECT_TRUE(hub().StartProjectInit);
  EXPECT_TRUE(hub().HasAnalyticsHandle());
  EXPECT_FALSE(ads->calls.empty());
}

TEST_F(Hub, AFailedOrSilentDependencyCheckLeavesOnlyThatServiceOut) {
  for (const auto check : {FakeEventAnalytics::Check::Fails, FakeEventAnalytics::Check::Never}) {
    SCOPED_TRACE(check == FakeEventAnalytics::Check::Fails ? "fails" : "never answers");
    RestartApplication();
    MakeMainCanvas();
    events->check = check;
    // What the fakes recorded in the first pass is cleared by hand, so the empty and exact-list
    // checks of the second pass see only its own events.
    events->kept = nullptr;
    events->collection.reset();
    events->events.clear();
    sessions->events.clear();
    hub().init();
    // 2000 frames of 0.05 s allow up to 100 s of game time, so even a check that never answers has
    // time to be given up. The default step would cover only 40 s.
    ASSERT_TRUE(RunUntil([&] { return hub().StartProjectInit; }, 2000, 0.05));
    EXPECT_FALSE(hub().HasAnalyticsHandle());
    EXPECT_FALSE(events->collection.has_value());
    EXPECT_EQ(games->activated, "debug");
    EXPECT_TRUE(ads->banner);

    // With no handle for the one service, the event must still reach the other: leaving a service
    // out may neither block nor lose the events of the rest.
    hub().Logevent("메인", "리더보드", "구글", 0);
    EXPECT_TRUE(events->events.empty());
    EXPECT_EQ(sessions->events, std::vector<std::string>{"event|메인|리더보드|구글|0"});
  }
}

TEST_F(Hub, EveryThirdInterstitialOpportunityShowsOneCountedAcrossRestarts) {
  StartedHub();
  std::vector<int> shownAt;
  for (int call = 1; call <= 7; ++call) {
    // The restart falls between the third and fourth calls, so the count has to come back from the
    // settings store rather than from the hub's memory.
    if (call == 4) {
      RestartApplication();
      StartedHub();
    }
    // Read after a possible restart and compared after the call, so the call's own number is
    // recorded and not just how many adverts were shown.
    const int before = ads->interstitialsShown;
    hub().Start_Interstitial_Ad();
    if (ads->interstitialsShown > before) shownAt.push_back(call);
  }
  EXPECT_EQ(shownAt, (std::vector<int>{1, 4, 7}));
  // This is the proof that the count survived: had it begun again at call 4, only calls 4 to 7
  // would be counted and the stored value would be 4 instead of 7.
  EXPECT_EQ(engine::Settings().GetInt(g_Utile::PLAY_COUNT_KEY), 7);
}

// The first call finds nothing loaded and must show nothing; the flag is then set by hand, so
// loading is the only difference between the two calls.
TEST_F(Hub, CallInterstitialShowsOnlyALoadedOne) {
  StartedHub();
  hub().Call_Interstitial();
  EXPECT_EQ(ads->interstitialsShown, 0);
  ads->interstitialLoaded = true;
  hub().Call_Interstitial();
  EXPECT_EQ(ads->interstitialsShown, 1);
}

TEST_F(Hub, BannersMoveOnlyOnceTheAdvertsHaveStartedAndNeverThrow) {
  // Both calls come before the start-up and must leave no trace, not even a DestroyBanner for a
  // banner that does not exist yet.
  hub().BannerTopSetting();
  hub().Hide_Banner();
  EXPECT_TRUE(ads->calls.empty());

  StartedHub();
  hub().BannerTopSetting();
  hub().BannerCreateSetting();
  hub().Hide_Banner();
  const std::string id(g_Utile::BannerViewId);
  // Each move is destroy, create at the new place, load, in that order, while hiding is a single
  // call that keeps the banner. The list must hold no start-up calls when StartedHub returns, or
  // this exact comparison fails.
  EXPECT_EQ(ads->calls,
            (std::vector<std::string>{"DestroyBanner", "CreateBanner Top " + id, "LoadBanner", "DestroyBanner",
                                      "CreateBanner Center " + id, "LoadBanner", "HideBanner"}));
  // From here the fake's banner calls throw, and the hub has to absorb that instead of passing it
  // on to the screen that asked.
  ads->throwOnBanner = true;
  EXPECT_NO_THROW(hub().BannerBottomSetting());
}

// ---- rewarded videos -------------------------------------------------------------------------------

struct BuyWindow : engine::Component {
  // Counts the payments of a video of kind 3; a counter rather than a flag, so a double payment
  // shows as 2.
  void OnReward() { ++rewards; }
  int rewards = 0;
};
struct Controller : engine::Component {
  void GetReward() { ++rewards; }
  int rewards = 0;
};

// Goes through the four kinds one after another on the same hub. Every video is reported twice
// before the next frame, so both reports are waiting when the hub handles results, and a second
// payment would show in the balance, the message count or the receivers' counters.
TEST_F(Hub, AFinishedVideoPaysItsKindExactlyOnceEvenWhenReportedTwice) {
  StartedHub();
  auto* buy = engine::GameObject::Create("BuyPopup")->AddComponent<BuyWindow>();
  auto* play = engine::GameObject::Create("PlayController")->AddComponent<Controller>();
  hub().SetPopupInstance(buy);
  hub().SetPCInstance(play);
  auto& bus = qb::MessageManager::Instance();

  // kind 2: exactly 1000 Dragon Balls and the notice with the new balance
  hub()._RewardSt = 2;
  hub().ShowRewardedAd();
  EXPECT_EQ(videos->placements.back(), "rewardedVideo");
  videos->Report(Result::Finished);
  EXPECT_EQ(qb::PortInfo::ins()->GamePoint(), 0.0f) << "a result is handled on a later frame, not inside the call";
  // The second report arrives before any frame has run; the balance below must then be 1000 and
  // not 2000.
  videos->Report(Result::Finished);
  Frames(1);
  EXPECT_EQ(qb::PortInfo::ins()->GamePoint(), 1000.0f);
  EXPECT_EQ(NoticeText(), std::optional<std::string>("<b>Dragon Ball</b> + 1000\n<b>Now Dragon Ball</b> :1000"));

  // kind 1: 1 to 3 diamonds, the balance message once
  const int diamonds = qb::UserManager::Instance().Diamond();
  // Taken just before the video, so messages sent earlier in the test do not count and exactly one
  // more is expected for this payment.
  const auto sent = bus.SentCount(qb::MessageID::User_Update_Diamond);
  hub()._RewardSt = 1;
  hub().ShowRewardedAd();
  videos->Report(Result::Finished);
  videos->Report(Result::Finished);
  Frames(1);
  const int paid = qb::UserManager::Instance().Diamond() - diamonds;
  EXPECT_GE(paid, 1);
  EXPECT_LE(paid, 3);
  EXPECT_EQ(bus.SentCount(qb::MessageID::User_Update_Diamond), sent + 1);
  ASSERT_TRUE(NoticeText().has_value());
  // The amount is random, so the notice is searched for the number actually added to the balance
  // instead of being compared with a fixed text.
  EXPECT_NE(NoticeText()->find(std::to_string(paid)), std::string::npos) << *NoticeText();

  // kinds 3 and 4: the receivers handed in
  for (int kind : {3, 4}) {
    hub()._RewardSt = kind;
    hub().ShowRewardedAd();
    videos->Report(Result::Finished);
    videos->Report(Result::Finished);
    Frames(1);
  }
  EXPECT_EQ(buy->rewards, 1);
  EXPECT_EQ(play->rewards, 1);
}

// Forty payments must produce each of 1, 2 and 3 and nothing else; an unpaid video would add a 0
// to the set and fail it. If the three amounts are equally likely, the chance of missing one is
// about 3 in 10 million.
TEST_F(Hub, DiamondVideosPayOneToThreeDiamonds) {
  StartedHub();
  hub()._RewardSt = 1;
  std::set<int> amounts;
  for (int i = 0; i < 40; ++i) {
    const int before = qb::UserManager::Instance().Diamond();
    // Moves the clock past the wait the previous diamond video started; without this the next
    // ShowRewardedAd would show nothing and Report would have no new video to answer.
    clock->Advance(qb::RewardVideoDiamond::REWARD_VIDEO_REPLAY_SECOND);
    hub().ShowRewardedAd();
    videos->Report(Result::Finished);
    Frames(1);
    amounts.insert(qb::UserManager::Instance().Diamond() - before);
  }
  EXPECT_EQ(amounts, (std::set<int>{1, 2, 3}));
}

TEST_F(Hub, ADiamondVideoStartsItsWaitAndNoneStartsUntilItEnds) {
  StartedHub();
  auto& bus = qb::MessageManager::Instance();
  hub()._RewardSt = 1;
  hub().ShowRewardedAd();
  videos->Report(Result::Finished);
  Frames(1);
  const int paid = qb::UserManager::Instance().Diamond();
  ASSERT_GE(paid, 1);
  EXPECT_EQ(bus.SentCount(qb::MessageID::Ad_End_RewardVideo), 1u) << "the screens showing the wait hear of it";
  // The wait is counted from the payment, and the clock has not been advanced since, so the full
  // 180 s are left.
  EXPECT_EQ(g_Utile::DiamondVideoSecondsLeft(), 180);

  // Within the wait nothing is shown, so nothing can pay; other kinds are not held back.
  for (const int seconds : {1, 100, 177}) {
    // Advances by the difference to the target, since 180 minus the seconds left is the time
    // already passed: 1 - 0 = 1, then 100 - 1 = 99, then 177 - 100 = 77.
    clock->Advance(seconds - (180 - g_Utile::DiamondVideoSecondsLeft()));
    EXPECT_FALSE(g_Utile::DiamondVideoReady());
    EXPECT_EQ(g_Utile::DiamondVideoSecondsLeft(), 180 - seconds);
    hub().ShowRewardedAd();
    // The count stays at the one video shown before the loop, so the refusal happens before the
    // advert service is asked.
    EXPECT_EQ(videos->placements.size(), 1u) << "at " << seconds << " s";
  }
  // The wait belongs to diamond videos alone: kind 2 is shown at 177 s, making the second
  // placement. It is never reported, and the diamond video below must still pay after it.
  hub()._RewardSt = 2;
  hub().ShowRewardedAd();
  EXPECT_EQ(videos->placements.size(), 2u);

  clock->Advance(2);  // 179 s: ready again
  EXPECT_TRUE(g_Utile::DiamondVideoReady());
  hub()._RewardSt = 1;
  hub().ShowRewardedAd();
  videos->Report(Result::Finished);
  Frames(1);
  EXPECT_GT(qb::UserManager::Instance().Diamond(), paid);
}

TEST_F(Hub, SkippedFailedAndStaleVideosPayNothing) {
  StartedHub();
  hub()._RewardSt = 2;
  // Neither outcome is a finished video, and both are reported with the right callback, so only
  // the result itself can hold the payment back.
  for (const Result result : {Result::Skipped, Result::Failed}) {
    hub().ShowRewardedAd();
    videos->Report(result);
    Frames(1);
  }
  // A result for the previous video arriving after a new one started is not this video's.
  hub().ShowRewardedAd();
  // Takes a copy of the first video's callback, because the next ShowRewardedAd adds another to
  // the same list and back() would then be the new one.
  auto previous = videos->pending.back();
  hub().ShowRewardedAd();
  previous(Result::Finished);
  Frames(1);
  // The balance starts at zero and kind 2 pays 1000, so a payment for any of the results above
  // would show here.
  EXPECT_EQ(qb::PortInfo::ins()->GamePoint(), 0.0f);
  EXPECT_FALSE(NoticeText().has_value());
}

TEST_F(Hub, AReceiverThatIsGoneIsNotPaid) {
  StartedHub();
  auto* buyObject = engine::GameObject::Create("BuyPopup");
  hub().SetPopupInstance(buyObject->AddComponent<BuyWindow>());
  engine::GameObject::Destroy(buyObject);
  // Runs a frame between Destroy and the video so that the receiver is gone before the result
  // arrives; the hub still holds what SetPopupInstance gave it.
  Frames(1);
  hub()._RewardSt = 3;
  hub().ShowRewardedAd();
  videos->Report(Result::Finished);
  EXPECT_NO_FATAL_FAILURE(Frames(1));
  EXPECT_TRUE(hub()._GetReward);
}

// ---- game services ---------------------------------------------------------------------------------

TEST_F(Hub, ScoresAreReportedOnlyWhileSignedIn) {
  // Set before StartedHub because start-up itself signs in; this makes that attempt fail and
  // leaves the hub signed out.
  games->signInSucceeds = false;
  StartedHub();
  EXPECT_FALSE(hub().bLogin());
  hub()._AddLeaderboardData(g_Utile::LeaderboardBestScore, 120);
  EXPECT_TRUE(games->scores.empty());

  // Changes the platform's state directly, without a sign-in through the hub, and the next score
  // must go out.
  games->authenticated = true;
  // Too large for 32 bits: cut down to an unsigned 32-bit number it would arrive as 705,032,704,
  // so the check below also guards the width of the score.
  hub()._AddLeaderboardData(g_Utile::LeaderboardBestTurn, 5'000'000'000LL);
  ASSERT_EQ(games->scores.size(), 1u);
  EXPECT_EQ(games->scores[0].first, g_Utile::LeaderboardBestTurn);
  EXPECT_EQ(games->scores[0].second, 5'000'000'000LL);

  hub()._AddAchievements(g_Utile::AchievementFirstDragon);
  ASSERT_EQ(games->achievements.size(), 1u);
  EXPECT_EQ(games->achievements[0], std::make_pair(std::string(g_Utile::AchievementFirstDragon), 100.0));
}

TEST_F(Hub, TheSignedInFlagFollowsSignInAnswersAndSignOut) {
  games->signInSucceeds = false;
  StartedHub();
  EXPECT_FALSE(hub().bLogin());

  games->signInSucceeds = true;
  bool answered = false;
  // The callback writes to a local by reference, which is fine because the frame that delivers the
  // answer runs before the test ends.
  hub().LoginGPGS([&](bool ok) { answered = ok; });
  EXPECT_FALSE(hub().bLogin()) << "the answer is taken on the next frame";
  Frames(1);
  EXPECT_TRUE(hub().bLogin());
  EXPECT_TRUE(answered);

  // Counted after the successful sign-in, so the start-up attempt and the one above are included
  // and only a needless further attempt would change it.
  const int attempts = games->authentications;
  hub().LoginGPGS();  // already signed in: nothing to do
  EXPECT_EQ(games->authentications, attempts);

  hub().LogoutGPGS();
  EXPECT_FALSE(hub().bLogin());
  EXPECT_EQ(games->signOuts, 1);
  hub().LogoutGPGS();  // signed out already: the platform is not asked again
  EXPECT_EQ(games->signOuts, 1);
}

TEST_F(Hub, ApplicationPauseEndsAndResumesTheAnalyticsSession) {
  hub().OnApplicationPause(true);  // before start-up there is no session to end
  StartedHub();
  // Broadcast through the engine rather than called on the hub, so this also checks that the hub
  // receives the application's pause. An "end" from the early call would stand before the first
  // "start" in the list.
  eng().BroadcastApplicationPause(true);
  eng().BroadcastApplicationPause(false);
  EXPECT_EQ(sessions->sessions, (std::vector<std::string>{"start", "end", "start"}));
}

// ---- analytics -------------------------------------------------------------------------------------

TEST_F(Hub, EventsReachBothAnalyticsServicesAndViewsReachNeither) {
  // The events below go through AnalyticsManager and UserManager and not straight to the hub, so
  // they depend on this wiring.
  qb::WireServices();
  StartedHub();
  qb::AnalyticsManager::Instance().SendEvent("옵션", "푸시알림", "푸시 On");
  qb::AnalyticsManager::Instance().SendView("옵션");
  EXPECT_EQ(events->events, std::vector<std::string>{"옵션|푸시알림|푸시 On"});
  // The same event arrives in two shapes: three fields for one service, and a leading "event" with
  // a closing 0 for the other. A view that got through would add a second entry to these one-entry
  // lists.
  EXPECT_EQ(sessions->events, std::vector<std::string>{"event|옵션|푸시알림|푸시 On|0"});

  // The profile's own events go the same way, with the active scene's category (none here).
  sessions->events.clear();
  qb::UserManager::Instance().SelectBall(qb::CharacterID::Character_001);
  ASSERT_EQ(sessions->events.size(), 1u);
  // rfind with position 0 only matches at the start, making this a prefix test. The two bars after
  // "event" enclose the empty category, and the rest of the text is left open.
  EXPECT_EQ(sessions->events[0].rfind("event||선택한 공|", 0), 0u) << sessions->events[0];
}

// ---- social links ----------------------------------------------------------------------------------

TEST_F(Hub, SocialLinksOpenFixedAddressesWithTheTextEscaped) {
  hub().OnBtnFaceBook();
  // The text mixes characters that would end or split a query (&, #), shell characters, quotes, a
  // line break and a Hangul syllable. Each UTF-8 byte is escaped by itself, so 용 becomes
  // %EC%9A%A9, the space %20 and the line break %0A, while letters and the hyphen stay. The
  // language is escaped too.
  hub().ShareToTwitter("Hi & bye; rm -rf / #\"x\"\n용", "ko KR");
  hub().OnBtnTwitter();
  const std::string endpoint(qb::ServiceSettings::SocialShareEndpoint);
  ASSERT_EQ(urls->urls.size(), 3u);
  EXPECT_EQ(urls->urls[0], qb::ServiceSettings::SocialPageUrl);
  EXPECT_EQ(urls->urls[1], endpoint + "?text=Hi%20%26%20bye%3B%20rm%20-rf%20%2F%20%23%22x%22%0A%EC%9A%A9&lang=ko%20KR");
  EXPECT_EQ(urls->urls[2],
            endpoint + "?text=" + g_Utile::UrlEscape(qb::ServiceSettings::SharedWebAddress) + "&lang=kor");
}

// Uses the real opener and not the fake, hence TEST without the fixture; the list holds only
// addresses it must refuse.
TEST(SystemUrlOpener, RefusesAddressesThatAreNotPlainWebAddresses) {
  qb::SystemUrlOpener opener;
  // Each entry breaks a different rule: a local file, a space inside a web address, a script
  // scheme, something a command would read as an option, and a trailing line break.
  for (const char* url : {"file:///etc/passwd", "https://a b", "javascript:alert(1)", "--help", "https://x\n"})
    EXPECT_FALSE(opener.Open(url)) << url;
}

}  // namespace
