/*
 * Drives the popup manager, notices, loading overlay and scene loader through a live engine,
 * stepping frames and pressing the back key as a player would. The fixture registers bare windows
 * and scenes that hold just a main canvas, then records popup announcements from the message bus.
 * Tests open popups, step or press, and compare three views: the announcements, the manager's open
 * list and the object tree. These can disagree on purpose, since an announcement may come without
 * a window and a list entry may outlive its object.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CoreTest.h"
#include "core/GameSceneManager.h"
#include "core/LoadingPopup.h"
#include "core/MessageManager.h"
#include "core/PopupManager.h"
#include "core/TimeManager.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/NoticeWindow.h"

using qb::MessageID;
using qb::NoticePopup;
using qb::PopupManager;
using Popup = qb::PopupManager::Popup;

namespace {

class Popups : public core_test::CoreTest {
 protected:
  // The base set-up comes first because the registrations below go through the engine it provides.
  void SetUp() override {
    CoreTest::SetUp();
    PopupManager::Instance()->Init();  // as the first scenes do; it looks at the back key from then on
    qb::ui::RegisterUiTemplates();     // the notice window
    // CreditPopup is left out on purpose: the missing-template test needs a popup that has no
    // prefab. Adding it here would break that test.
    for (Popup p : {Popup::ItemShopPopup, Popup::BuyPopup, Popup::GameEnd, Popup::Pause}) RegisterPlain(p);
    // A popup needs a main canvas as its parent, so each scene builds one and nothing else. The
    // builders capture this fixture, so they must not run after it is gone.
    for (const char* name : {"MainScene", "GameScene", "OptionScene", "BossStageScene", "FishingPortScene"})
      eng().scenes().Register(name, [this](engine::Scene&) { MakeMainCanvas(); });
    ListenForPopups();
  }
  // Kept apart from SetUp because clearing the bus also drops this subscription; a test that
  // clears it must call this again or it records nothing more.
  void ListenForPopups() {
    bus().Subscribe<MessageID::Popup_Open>(this, 1,
                                           [this](qb::MessageSender, Popup popup) { opened.push_back(popup); });
  }
  // The object is created as "Window", yet tests find it under the popup's own name, so they also
  // show that the manager renames what a template returns.
  void RegisterPlain(Popup p) {
    eng().prefabs().Register(PopupManager::TemplatePath(p),
                             [](engine::GameObject* parent) { return engine::GameObject::Create("Window", parent); });
  }
  /// Loads a scene through the scene manager and waits until it is there.
  void Enter(const std::string& scene) {
    // Loading takes several steps, so the helper waits for its end. A failed ASSERT here leaves
    // just this helper; the calling test goes on running.
    qb::GameSceneManager::Instance()->LoadScene(scene);
    ASSERT_TRUE(RunUntil([] { return !qb::GameSceneManager::Instance()->IsLoading(); }, 10));
    ASSERT_EQ(eng().scenes().activeScene()->name(), scene);
  }
  PopupManager& popups() { return *PopupManager::Instance(); }
  qb::MessageManager& bus() { return qb::MessageManager::Instance(); }
  // Names come in opening order, oldest first, so the last one is the popup that the next back
  // press closes.
  std::vector<std::string> OpenNames() {
    std::vector<std::string> out;
    for (auto* o : popups().OpenPopups()) out.push_back(o->name());
    return out;
  }
  // False covers three cases: no object at that path, an object without a Button, or a button that
  // did not take the click.
  bool Click(const std::string& path) {
    auto* o = engine::GameObject::Find(path);
    auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
    return b && b->Click();
  }

  // Announcements in the order they arrived. Opening a popup adds to it too, so tests clear it
  // before checking what a key press alone announces.
  std::vector<Popup> opened;
};

TEST_F(Popups, APopupIsTheTopmostChildOfTheMainCanvas) {
  auto* canvas = MakeMainCanvas();
  engine::GameObject::Create("Background", canvas);
  auto* shop = popups().ShowPopup(Popup::ItemShopPopup);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->name(), "ItemShopPopup");
  EXPECT_EQ(shop->parent(), canvas);
  // The background was added first, so being last among the children shows the popup was placed
  // above what the canvas already held.
  EXPECT_EQ(canvas->children().back(), shop);
  EXPECT_EQ(opened, (std::vector<Popup>{Popup::ItemShopPopup}));
  EXPECT_TRUE(popups().IsOpenedPopup(Popup::ItemShopPopup));
  EXPECT_FALSE(popups().IsOpenedPopup(Popup::BuyPopup));

  popups().ClosePopup(shop);
  // The popup stops counting as open at once, while its object is looked up again only after a
  // frame has passed.
  EXPECT_FALSE(popups().IsOpenedPopup(Popup::ItemShopPopup));
  Frame();
  EXPECT_EQ(engine::GameObject::Find("MainCanvas/ItemShopPopup"), nullptr);
}

TEST_F(Popups, WithoutCanvasOrTemplateNothingOpensButTheOpeningIsStillAnnounced) {
  engine::LogCapture log;
  EXPECT_EQ(popups().ShowPopup(Popup::ItemShopPopup), nullptr);  // no canvas yet
  MakeMainCanvas();
  EXPECT_EQ(popups().ShowPopup(Popup::CreditPopup), nullptr);  // no template
  EXPECT_TRUE(log.Contains("Prefabs/Popups/CreditPopup"));
  // Both failed calls are announced, in order, so a Popup_Open message is no proof that a window
  // exists.
  EXPECT_EQ(opened, (std::vector<Popup>{Popup::ItemShopPopup, Popup::CreditPopup}));
  EXPECT_EQ(popups().OpenListSize(), 0u);
}

TEST_F(Popups, BackKeyClosesTheNewestPopupFirst) {
  Enter("MainScene");
  popups().ShowPopup(Popup::ItemShopPopup);
  popups().ShowPopup(Popup::BuyPopup);
  // Two popups need two presses: the first takes BuyPopup and leaves ItemShopPopup, the second
  // empties the list. Neither press announces anything new.
  PressBack();
  EXPECT_EQ(OpenNames(), (std::vector<std::string>{"ItemShopPopup"}));
  EXPECT_TRUE(popups().IsOpenedPopup(Popup::ItemShopPopup));
  PressBack();
  EXPECT_TRUE(OpenNames().empty());
  EXPECT_FALSE(popups().IsOpenedPopup(Popup::ItemShopPopup));
  EXPECT_EQ(opened, (std::vector<Popup>{Popup::ItemShopPopup, Popup::BuyPopup}));
}

TEST_F(Popups, BackKeyWithNothingOpenDependsOnTheScene) {
  struct Case {
    const char* scene;
    std::optional<Popup> opens;  // a popup, or ...
    bool backToMain;             // ... the bus is cleared and the main menu loads
  };
  const Case cases[] = {{"MainScene", Popup::GameEnd, false},
                        {"FishingPortScene", Popup::GameEnd, false},
                        {"GameScene", Popup::Pause, false},
                        {"OptionScene", std::nullopt, true},
                        {"BossStageScene", std::nullopt, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Enter(c.scene);
    // Clearing removes what earlier rounds left on the bus, including the recorder, which is then
    // subscribed afresh.
    bus().Clear();
    ListenForPopups();
    opened.clear();
    // A marker that does nothing when called. Whether its entry is still there after the press
    // tells if the back key cleared the bus.
    bus().Subscribe<MessageID::Play_Start>(this, 2, [](qb::MessageSender) {});
    PressBack();
    if (c.opens) {
      EXPECT_EQ(opened, (std::vector<Popup>{*c.opens}));
      EXPECT_EQ(OpenNames(), (std::vector<std::string>{std::string(PopupManager::Name(*c.opens))}));
      EXPECT_TRUE(bus().HasEntry(MessageID::Play_Start));
      ASSERT_FALSE(popups().OpenPopups().empty());
      // Closes the popup so that the next round starts with an empty list; a leftover entry would
      // use up that round's back press. The assertion before it keeps back() from being called on
      // an empty vector.
      popups().ClosePopup(popups().OpenPopups().back());
    } else {
      EXPECT_TRUE(opened.empty());
      EXPECT_FALSE(bus().HasEntry(MessageID::Play_Start));  // the bus was cleared ...
      // The key press started this load. Without the wait, the next round's scene request would be
      // dropped as one made during a load.
      ASSERT_TRUE(RunUntil([] { return !qb::GameSceneManager::Instance()->IsLoading(); }, 10));
      EXPECT_EQ(eng().scenes().activeScene()->name(), "MainScene");  // ... and the main menu loaded
    }
  }
}

TEST_F(Popups, AScreensOwnBackActionRunsWhileItsOwnerLivesAndLapsesWithIt) {
  Enter("GameScene");
  engine::GameObject* owner = engine::GameObject::Create("Owner");
  int runs = 0;
  // The action is tied to the owner's id, which is what lets it lapse once that object is
  // destroyed.
  popups().SetBackAction(owner->id(), [&runs] { ++runs; });
  PressBack();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(opened.empty());  // instead of the scene's rule
  // A popup still comes first.
  popups().ShowPopup(Popup::BuyPopup);
  // Showing BuyPopup was itself announced; forget that so the last check sees just the Pause
  // popup.
  opened.clear();
  PressBack();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(popups().OpenPopups().empty());
  // Gone with its owner: the scene's rule again.
  engine::GameObject::Destroy(owner);
  Frame();
  PressBack();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(opened, (std::vector<Popup>{Popup::Pause}));
}

TEST_F(Popups, BackKeyDoesNothingWhileTheLoadingOverlayIsUp) {
  Enter("MainScene");
  popups().ShowPopup(Popup::ItemShopPopup);
  popups().ShowLoading(true);
  popups().ShowLoading(false);  // already shown: no second overlay
  ASSERT_TRUE(popups().IsLoadingShown());
  // No LoadingPopup component exists although an overlay is up: the kind asked for first has none,
  // and the second call added nothing.
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<qb::LoadingPopup>().size(), 0u);
  // The press is swallowed, not kept for later: the shop is still open after the overlay goes and
  // needs a press of its own.
  PressBack();
  EXPECT_EQ(OpenNames(), (std::vector<std::string>{"ItemShopPopup"}));
  popups().HideLoading();
  Frame();
  EXPECT_FALSE(popups().IsLoadingShown());
  PressBack();
  EXPECT_TRUE(OpenNames().empty());
}

TEST_F(Popups, EntriesOfPopupsGoneWithTheirSceneOnlyCostOneBackPress) {
  Enter("MainScene");
  popups().ShowPopup(Popup::ItemShopPopup);
  Enter("FishingPortScene");  // the shop went with the main menu; its entry stays
  EXPECT_FALSE(popups().IsOpenedPopup(Popup::ItemShopPopup));
  // The open check and the list size differ here: the shop is no longer open, but its entry still
  // counts until a back press removes it.
  EXPECT_EQ(popups().OpenListSize(), 1u);
  opened.clear();
  PressBack();  // only drops the stale entry
  EXPECT_EQ(popups().OpenListSize(), 0u);
  EXPECT_TRUE(opened.empty());
  PressBack();  // now the scene's own rule applies
  EXPECT_EQ(opened, (std::vector<Popup>{Popup::GameEnd}));
}

TEST_F(Popups, NoticeAsksAndAnswersThroughItsButtons) {
  MakeMainCanvas();
  std::vector<bool> answers;
  NoticePopup* notice =
      popups().ShowNoticePopup(NoticePopup::ButtonType::YesOrNo, "Buy it?", [&](bool yes) { answers.push_back(yes); });
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->gameObject().name(), "NoticePopup");
  EXPECT_EQ(notice->text(), "Buy it?");
  // Captures the notice pointer by reference, so after the pointer is reassigned below the same
  // helper looks at the second notice.
  auto shown = [&](const char* button) {
    return notice->gameObject().FindChild(std::string("Window/") + button)->activeSelf();
  };
  EXPECT_TRUE(shown("Yes"));
  EXPECT_TRUE(shown("No"));
  EXPECT_FALSE(shown("OK"));
  EXPECT_TRUE(qb::TimeManager::Instance().IsTimeStop());

  // Drops earlier sound requests so that the one counted below must come from the click.
  audio->ClearRequests();
  ASSERT_TRUE(Click("MainCanvas/NoticePopup/Window/No"));
  EXPECT_EQ(answers, (std::vector<bool>{false}));
  ASSERT_EQ(audio->Requests().size(), 1u);
  EXPECT_NE(audio->Requests()[0].path.find("FX_ButtonClick"), std::string::npos);
  Frame();
  EXPECT_FALSE(popups().IsOpenedPopup(Popup::NoticePopup));
  EXPECT_EQ(engine::GameObject::Find("MainCanvas/NoticePopup"), nullptr);
  EXPECT_FALSE(qb::TimeManager::Instance().IsTimeStop());

  notice = popups().ShowNoticePopup(NoticePopup::ButtonType::OK, "Done.", [&](bool yes) { answers.push_back(yes); });
  EXPECT_FALSE(shown("Yes"));
  EXPECT_FALSE(shown("No"));
  EXPECT_TRUE(shown("OK"));
  ASSERT_TRUE(Click("MainCanvas/NoticePopup/Window/OK"));
  // The result is not checked, because what matters is that the answer list grows by one entry and
  // not two.
  Click("MainCanvas/NoticePopup/Window/OK");  // pressed again before it is gone: still one answer
  Frame();
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(Popups, StackedNoticesPauseUntilTheLastGoesAndTheBackKeyClosesThem) {
  Enter("GameScene");
  auto& time = qb::TimeManager::Instance();
  bool answered = false;
  popups().ShowNoticePopup(NoticePopup::ButtonType::YesOrNo, "First", [&](bool) { answered = true; });
  popups().ShowNoticePopup(NoticePopup::ButtonType::OK, "Second");
  // Each open notice holds the pause once: 2 here, 1 after the first back press, 0 after the
  // second, when time may run again.
  EXPECT_EQ(time.reference(), 2);
  const double before = engine::Time::time();

  PressBack();  // closes the second
  EXPECT_TRUE(time.IsTimeStop());
  ASSERT_EQ(popups().OpenPopups().size(), 1u);
  EXPECT_EQ(popups().OpenPopups()[0]->GetComponent<NoticePopup>()->text(), "First");
  PressBack();  // closes the first: time runs again
  EXPECT_FALSE(time.IsTimeStop());
  EXPECT_FALSE(answered);  // the back key closes without answering
  // The game clock stood still through both presses; it moves on only with the three frames that
  // follow.
  EXPECT_DOUBLE_EQ(engine::Time::time(), before);
  Frames(3);
  EXPECT_GT(engine::Time::time(), before);
}

TEST_F(Popups, LoadingBallBouncesOnUnscaledTimeUntilHidden) {
  MakeMainCanvas();
  qb::TimeManager::Instance().Pause();  // the overlay must move even while the game is paused
  popups().ShowLoading(false);
  auto* ball = engine::GameObject::Find("MainCanvas/Loading/Ball");
  ASSERT_NE(ball, nullptr);
  EXPECT_FLOAT_EQ(ball->transform().localPosition().y, 60);
  // Both start far outside the ball's range, so the first sample replaces them.
  float low = 1e9f, high = -1e9f;
  // 90 frames in 1.8 s are 0.02 s each, so a bounce takes 0.6 s or 30 frames. The ball moves
  // between 60 and 120; the 0.5 tolerance allows for a peak that falls between two frames.
  for (int i = 0; i < 90; ++i) {  // 1.8 s: three full bounces
    Frame();
    const float y = ball->transform().localPosition().y;
    low = std::min(low, y);
    high = std::max(high, y);
  }
  EXPECT_NEAR(high, 120, 0.5);
  EXPECT_NEAR(low, 60, 0.5);

  popups().HideLoading();
  Frame();
  EXPECT_EQ(engine::GameObject::Find("MainCanvas/Loading"), nullptr);
}

TEST_F(Popups, SceneRequestsDuringALoadAreDropped) {
  auto* scenes = qb::GameSceneManager::Instance();
  scenes->LoadScene("GameScene");
  scenes->LoadScene("OptionScene");  // dropped
  EXPECT_TRUE(scenes->IsLoading());
  // The root scene already names the target while the load is running, and the dropped request did
  // not change it.
  EXPECT_EQ(scenes->GetCurrentRootScene(), "GameScene");
  ASSERT_TRUE(RunUntil([&] { return !scenes->IsLoading(); }, 10));
  EXPECT_EQ(eng().scenes().activeScene()->name(), "GameScene");
  EXPECT_EQ(scenes->CurrentScene(), "GameScene");

  engine::LogCapture log;
  scenes->LoadScene("NoSuchScene");
  // An unknown name fails within the call itself: no load is left pending, an error is logged and
  // the root scene stays as it was.
  EXPECT_FALSE(scenes->IsLoading());
  EXPECT_TRUE(log.Contains("NoSuchScene", engine::Logging::Level::err));
  EXPECT_EQ(scenes->GetCurrentRootScene(), "GameScene");
}

}  // namespace
