// The options screen: the language (with every visible text switching at once), the sound and
// notification switches, the account and the cloud window, the service lists, the link buttons, the
// credits, the tutorial replay, the desktop settings and the way back.
#include "../services/ServiceFakes.h"
#include "StartupTestSupport.h"
#include "core/DesktopSettings.h"
#include "core/SoundManager.h"
#include "engine/platform/WindowControl.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollView.h"
#include "menus/cloud/SaveLoadPopup.h"
#include "menus/options/DesktopOptions.h"
#include "menus/options/OptionController.h"
#include "menus/tutorial/TutorialController.h"
#include "profile/UserManager.h"
#include "services/ServiceBackends.h"
#include "services/ServiceSettings.h"
#include "support/Hangul.h"

namespace {

using namespace startup_test;
using qb::SceneIndex;

constexpr const char* kUnavailable = "This service is not available\nin this version of the game.";

// Opens the options screen directly, without passing the logo or the main menu, and reads back
// what a player would see. Paths follow one pattern: the tab button Tab_N shows the page Tab(N+1),
// and a label on a page is found only while that page is showing.
class OptionSceneTest : public MenuFlowTest {
 protected:
  void SetUp() override {
    MenuFlowTest::SetUp();
    qb::TextManager::Instance().Init();  // the tables, as the logo screen loads them
  }
  /// The stored language as the player chose it (no --lang for this run).
  void StartIn(std::string_view country) {
    // The reset must come first: it drops the language forced for this run, so that Init takes the
    // stored one. Init comes last because it has to see the value just written.
    qb::TextManager::ResetForTests();
    engine::Settings().SetString(qb::TextManager::SAVE_NAME, country);
    qb::TextManager::Instance().Init();
  }
  void OpenOptions() { Open(SceneIndex::OptionScene); }
  // Null when the options screen is not open, so call it after OpenOptions.
  qb::OptionController* Options() const { return engine::GameObject::FindObjectOfType<qb::OptionController>(); }
  engine::Label* LabelAt(std::string_view path) const {
    engine::GameObject* o = Object(path);
    return o ? o->GetComponent<engine::Label>() : nullptr;
  }
  std::string TextAt(const std::string& path) const {
    // A missing label turns into a text naming the path, so a failed comparison says what was not
    // found.
    engine::Label* label = LabelAt(path);
    return label ? label->text() : "<no active label " + path + ">";
  }
  /// Every text a player sees now.
  static std::vector<std::string> VisibleTexts() {
    std::vector<std::string> texts;
    // Disabled, empty and fully transparent labels are left out. A switch label dimmed to half
    // alpha still counts, as the player can read it.
    for (auto* l : engine::GameObject::FindObjectsOfType<engine::Label>())
      if (l->enabled() && !l->text().empty() && l->color().a > 0) texts.push_back(l->text());
    return texts;
  }
  void AnswerNotice(const char* button) { Tap(std::string("MainCanvas/NoticePopup/Window/") + button); }
  // A running total, so tests compare it with a value taken before the press.
  long OneShots() const { return qb::SoundManager::Instance()->OneShotsPlayed(); }
};

TEST_F(OptionSceneTest, ChoosingEnglishSwitchesEveryVisibleTextAndIsRememberedWhileNoKeepsKorean) {
  StartIn("KOR");
  OpenOptions();
  // The language buttons are named by number: "1" is Korean and "2" is English.
  EXPECT_EQ(Options()->selectedLanguageButton(), "1");
  Tap("MainCanvas/TabBar/Tab_1");
  ASSERT_NE(Object("MainCanvas/Window/Tab2/2"), nullptr);

  // No: nothing changes.
  Tap("MainCanvas/Window/Tab2/2");
  // The question is still in Korean, because the language changes after the answer and not at the
  // press.
  EXPECT_EQ(NoticeText(), "언어를 변경하시겠습니까?");
  AnswerNotice("No");
  EXPECT_EQ(qb::TextManager::Instance().CurrentContryCode(), "KOR");
  EXPECT_EQ(TextAt("MainCanvas/Header/Title"), "옵션");
  EXPECT_EQ(Options()->selectedLanguageButton(), "1");

  // Yes: every text on the screen at once, the state labels too, and the choice is stored.
  qb::SoundManager::Instance()->SetMute(true);
  Tap("MainCanvas/Window/Tab2/2");
  AnswerNotice("Yes");
  EXPECT_FALSE(NoticeText());
  EXPECT_EQ(engine::Settings().GetString("curcontry"), "USA");
  EXPECT_EQ(Options()->selectedLanguageButton(), "2");
  // This takes in the language names too: the Korean button must now read "Korean" and not its
  // name in Hangul.
  for (const std::string& text : VisibleTexts()) EXPECT_FALSE(testing_support::HasHangul(text)) << text;
  EXPECT_EQ(TextAt("MainCanvas/Header/Title"), "Options");
  EXPECT_EQ(TextAt("MainCanvas/Window/Tab2/1/Name"), "Korean");
  EXPECT_EQ(Object("MainCanvas/Window/Tab2/1")->GetComponent<engine::Picture>()->color(),
            qb::OptionController::kUnselectedLanguage);
  EXPECT_EQ(Object("MainCanvas/Window/Tab2/2")->GetComponent<engine::Picture>()->color(), engine::Color::White());
  // The other pages were hidden during the switch, so each is opened and checked in turn. Tab_0
  // comes last because the mute label read below is on its page.
  for (const char* tab : {"MainCanvas/TabBar/Tab_2", "MainCanvas/TabBar/Tab_0"}) {
    Tap(tab);
    for (const std::string& text : VisibleTexts()) EXPECT_FALSE(testing_support::HasHangul(text)) << tab << ": " << text;
  }
  // The sound was muted before the switch. Writing the label's new text must not undo its dimming,
  // so the alpha stays at 0.5.
  EXPECT_FLOAT_EQ(LabelAt("MainCanvas/Window/Tab1/SoundButton/MuteState")->color().a, 0.5f);

  // The next start reads the choice, and the screen shows it chosen.
  Relaunch();
  // Puts back the value the Yes answer stored and loads it as the next start would, which stands
  // in for closing and reopening the game.
  StartIn(engine::Settings().GetString("curcontry"));
  OpenOptions();
  EXPECT_EQ(qb::TextManager::Instance().CurrentContryCode(), "USA");
  EXPECT_EQ(Options()->selectedLanguageButton(), "2");
  Tap("MainCanvas/TabBar/Tab_1");
  ASSERT_NE(Object("MainCanvas/Window/Tab2/1"), nullptr);
  // FindChild is used for the marks because one of them is switched off, and the check needs that
  // object in hand to ask about its state.
  EXPECT_TRUE(Object("MainCanvas/Window/Tab2/2")->FindChild("Selected")->activeSelf());
  EXPECT_FALSE(Object("MainCanvas/Window/Tab2/1")->FindChild("Selected")->activeSelf());
}

TEST_F(OptionSceneTest, ARunInAnotherLanguageShowsItWithoutStoringIt) {
  // RegisterAll set this run's language to USA; the stored choice stays Korean until a button says so.
  engine::Settings().SetString("curcontry", "KOR");
  qb::TextManager::Instance().Init();
  OpenOptions();
  // The selected button follows the language in use (USA), not the stored one (KOR).
  EXPECT_EQ(Options()->selectedLanguageButton(), "2");
  EXPECT_EQ(engine::Settings().GetString("curcontry"), "KOR");
  Tap("MainCanvas/TabBar/Tab_1");
  Tap("MainCanvas/Window/Tab2/1");
  AnswerNotice("Yes");
  EXPECT_EQ(engine::Settings().GetString("curcontry"), "KOR");
  // KOR was stored before the press as well, so the title is what shows that the language really
  // changed.
  EXPECT_EQ(TextAt("MainCanvas/Header/Title"), "옵션");
}

TEST_F(OptionSceneTest, TheSoundAndNotificationSwitchesShowTheirStateDimmedWhenOff) {
  struct Case {
    const char* button;
    const char* label;
    const char* key;
    const char* onText;
    const char* offText;
    const char* offEvent;
    const char* onEvent;
  };
  // The two switches report in opposite terms: turning the sound off is reported as mute On, while
  // turning the notifications off is reported as push Off.
  const Case cases[] = {
      {"SoundButton", "MuteState", "Mute", "Sound ON", "Sound OFF", "옵션/음소거/음소거 On", "옵션/음소거/음소거 Off"},
      {"PushButton", "PushState", "PushOnOff", "Push ON", "Push OFF", "옵션/푸시알림/푸시 Off",
       "옵션/푸시알림/푸시 On"}};
  OpenOptions();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const std::string button = std::string("MainCanvas/Window/Tab1/") + c.button;
    engine::Label* label = LabelAt(button + "/" + c.label);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), c.onText);
    EXPECT_FLOAT_EQ(label->color().a, 1.0f);
    Tap(button);
    EXPECT_EQ(label->text(), c.offText);
    // Compares the whole colour, so dimming may change the alpha and must leave the white as it
    // is.
    EXPECT_EQ(label->color(), (engine::Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(analytics->events.back(), c.offEvent);
    Tap(button);
    EXPECT_EQ(label->text(), c.onText);
    EXPECT_FLOAT_EQ(label->color().a, 1.0f);
    EXPECT_EQ(analytics->events.back(), c.onEvent);
    // A third press leaves the switch off (off, on, off), which is the state the restart below has
    // to bring back.
    Tap(button);
  }
  // Both stay off across a restart.
  EXPECT_EQ(Setting("Mute"), 1);
  // The stored values run opposite ways: off is 1 for "Mute" but 0 for "PushOnOff".
  EXPECT_EQ(Setting("PushOnOff"), 0);
  Relaunch();
  OpenOptions();
  EXPECT_EQ(TextAt("MainCanvas/Window/Tab1/SoundButton/MuteState"), "Sound OFF");
  EXPECT_EQ(TextAt("MainCanvas/Window/Tab1/PushButton/PushState"), "Push OFF");
}

TEST_F(OptionSceneTest, ThePressThatMutesIsSilentAndThePressThatUnmutesIsHeard) {
  OpenOptions();
  // The order of switching and clicking shows in the count. Muting must take effect before the
  // click sound, so nothing is added; unmuting must too, so exactly one is added.
  const long before = OneShots();
  Tap("MainCanvas/Window/Tab1/SoundButton");
  EXPECT_TRUE(qb::SoundManager::Instance()->IsMute());
  EXPECT_EQ(OneShots(), before);
  Tap("MainCanvas/Window/Tab1/SoundButton");
  EXPECT_FALSE(qb::SoundManager::Instance()->IsMute());
  EXPECT_EQ(OneShots(), before + 1);
}

TEST_F(OptionSceneTest, WithoutAGameServiceTheListsAndTheCloudSayTheServiceIsNotAvailable) {
  OpenOptions();
  for (const char* button : {"LeaderboardButton", "AchievementButton"}) {
    SCOPED_TRACE(button);
    Tap(std::string("MainCanvas/Window/Tab1/") + button);
    EXPECT_EQ(NoticeText(), kUnavailable);
    AnswerNotice("OK");
  }
  // Both presses are reported even though no list could be opened, so the event does not depend on
  // the service answering.
  EXPECT_EQ(analytics->events, (std::vector<std::string>{"옵션/리더보드/구글", "옵션/업적/구글"}));
  // Save and load: the warning, then the sign-in, which the null service refuses: nothing more.
  Tap("MainCanvas/Window/Tab1/SaveLoadButton");
  EXPECT_EQ(NoticeText(), "Saving and loading use your game service account.\nIf you are not signed in, you sign in first.");
  AnswerNotice("OK");
  // Gives the sign-in time to answer, so that the checks below see its result and not the moment
  // before it.
  Frames(3);
  EXPECT_FALSE(NoticeText());
  EXPECT_EQ(TextAt("MainCanvas/Window/Tab1/GoogleButton/GoogleSignState"), "Sign in");
  EXPECT_FALSE(qb::PopupManager::Instance()->IsOpenedPopup(qb::PopupManager::Popup::SaveLoadPopup));
}

TEST_F(OptionSceneTest, SaveAndLoadSignsInFirstAndOpensTheCloudWindowWithTheAccount) {
  auto games = std::make_shared<services_test::FakePlayGames>();
  qb::ServiceBackends backends;
  backends.playGames = games;
  qb::InstallServiceBackends(backends);
  struct Case {
    bool signedIn, signInSucceeds;
    bool opened;
  };
  // In order: already signed in, signed out with a sign-in that works, and signed out with one
  // that fails. The window may open in the first two.
  const Case cases[] = {{true, true, true}, {false, true, true}, {false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.signedIn << c.signInSucceeds);
    games->authenticated = c.signedIn;
    games->signInSucceeds = c.signInSucceeds;
    OpenOptions();
    Tap("MainCanvas/Window/Tab1/SaveLoadButton");
    AnswerNotice("OK");
    Frames(3);
    engine::GameObject* window = Object("MainCanvas/SaveLoadPopup");
    // An assertion in both directions: the window must be there when expected and absent after a
    // failed sign-in, which is why the account is read only if it exists.
    ASSERT_EQ(window != nullptr, c.opened);
    if (window) {
      EXPECT_EQ(window->GetComponent<qb::SaveLoadPopup>()->Account(), "Player One");
    }
    EXPECT_FALSE(NoticeText());  // a failed sign-in ends there
    // The fake's state is read after the press. In the second case it began as false and the
    // sign-in made it true, so "Sign out" is expected there.
    EXPECT_EQ(TextAt("MainCanvas/Window/Tab1/GoogleButton/GoogleSignState"),
              games->authenticated ? "Sign out" : "Sign in");
  }
}

TEST_F(OptionSceneTest, TheAccountButtonSignsInAndOutAndTheServiceListsOpenWithAService) {
  auto games = std::make_shared<services_test::FakePlayGames>();
  auto urls = std::make_shared<services_test::RecordingUrlOpener>();
  qb::ServiceBackends backends;
  backends.playGames = games;
  backends.urls = urls;
  qb::InstallServiceBackends(backends);
  OpenOptions();
  const char* account = "MainCanvas/Window/Tab1/GoogleButton";
  Tap(account);
  Frames(2);
  EXPECT_EQ(TextAt(std::string(account) + "/GoogleSignState"), "Sign out");
  // The game's own login state must agree with the label, not just the fake service.
  EXPECT_TRUE(qb::g_Utile::ins()->bLogin());
  Tap("MainCanvas/Window/Tab1/LeaderboardButton");
  Tap("MainCanvas/Window/Tab1/AchievementButton");
  Frames(2);
  EXPECT_FALSE(NoticeText());
  EXPECT_EQ(games->screens, (std::vector<std::string>{"leaderboard ", "achievements"}));
  // Opening the rankings first sends the two best results, one for score and one for turns, as the
  // main menu's full list does.
  EXPECT_EQ(games->scores.size(), 2u);
  Tap(account);
  EXPECT_EQ(TextAt(std::string(account) + "/GoogleSignState"), "Sign in");
  EXPECT_EQ(games->signOuts, 1);

  // The social page, and each page of the pages window through its link button.
  Tap("MainCanvas/Window/Tab1/FacebookButton");
  Tap("MainCanvas/Window/Tab1/PagesButton");
  for (const char* page : {"HomePage", "Community", "Privacy"})
    Tap(std::string("MainCanvas/WebviewSubPopup/Window/Links/") + page);
  // Checks the order as well as the addresses: the social page first, then the three links as they
  // were pressed.
  EXPECT_EQ(urls->urls,
            (std::vector<std::string>{
                std::string(qb::ServiceSettings::SocialPageUrl), std::string(qb::ServiceSettings::HomepageUrl),
                std::string(qb::ServiceSettings::CommunityUrl), std::string(qb::ServiceSettings::PrivacyUrl)}));
  EXPECT_EQ(analytics->events.back(), "UrlButton/onClick/Privacy");
  Tap("MainCanvas/WebviewSubPopup/Window/CloseButton");
  EXPECT_EQ(Object("MainCanvas/WebviewSubPopup"), nullptr);
}

TEST_F(OptionSceneTest, TheCreditsListEveryLibraryAndFontAndScroll) {
  OpenOptions();
  Tap("MainCanvas/Window/Tab1/CreditButton");
  EXPECT_EQ(analytics->events.back(), "옵션/크레딧/크레딧");
  engine::GameObject* list = Object("MainCanvas/CreditPopup/Window/Credits");
  ASSERT_NE(list, nullptr);
  // Each name must be the name of an object under Content. The check runs one way, so a new
  // library has to be added here as well to be covered.
  for (const char* name : {"SDL2", "SDL2_image", "SDL2_ttf", "SDL2_mixer", "Box2D", "SQLite", "OpenSSL",
                           "nlohmann-json", "fmt", "spdlog", "CLI11", "Nanum Gothic", "DejaVu Sans"})
    EXPECT_NE(list->FindChild(std::string("Content/") + name), nullptr) << name;
  // Longer than the window: the list scrolls.
  const float content = engine::RectTransform::Of(*list->FindChild("Content")).sizeDelta().y;
  // Compares the height of the content with that of the window around it. With equal or smaller
  // content there would be nothing to scroll.
  EXPECT_GT(content, engine::RectTransform::Of(*list).sizeDelta().y);
  Tap("MainCanvas/CreditPopup/Window/CloseButton");
  EXPECT_EQ(Object("MainCanvas/CreditPopup"), nullptr);
}

TEST_F(OptionSceneTest, TheTutorialReplayOpensOnItsFirstPageAndOnlyClosesAtTheEnd) {
  // Leaves a mode behind on purpose, as a press in the main menu would. The replay must remove it,
  // so that closing the tutorial does not start a run.
  qb::TempDataManager::Instance().PushData(qb::TempDataManager::Key::Mode, qb::ModeType::Normal);
  OpenOptions();
  Tap("MainCanvas/Window/Tab1/TutorialButton");
  Frames(2);
  auto* tutorial = engine::GameObject::FindObjectOfType<qb::TutorialController>();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(tutorial->currentPage(), 0);
  EXPECT_EQ(Object("MainCanvas")->children().back(), &tutorial->gameObject());
  EXPECT_FALSE(Mode());
  Tap("SkipButton");
  Frames(3);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<qb::TutorialController>(), nullptr);
  // The skip closes the tutorial and stays on the options screen, the end that an empty mode leads
  // to.
  EXPECT_EQ(ActiveScene(), SceneIndex::OptionScene);
}

TEST_F(OptionSceneTest, TheBackButtonAndTheBackKeySaveAndReturnToTheMainMenu) {
  for (const bool key : {false, true}) {
    SCOPED_TRACE(key ? "back key" : "back button");
    Relaunch();
    OpenOptions();
    qb::UserManager::Instance().AddDiamond(7);  // in memory only until something saves
    // Leaving the screen must clear the bus, so a handler of the test's own is put on it first and
    // counted after the change of scene.
    qb::MessageManager::Instance().Subscribe<qb::MessageID::Shop_Tap>(this, 7, [](qb::MessageSender) {});
    if (key)
      PressBack();
    else
      Tap("MainCanvas/BackButton");
    ASSERT_TRUE(RunUntilScene(SceneIndex::MainScene, 10));
    EXPECT_EQ(analytics->views.back(), "메인");
    EXPECT_EQ(qb::MessageManager::Instance().HandlerCount(qb::MessageID::Shop_Tap), 0u);
    // Read before the relaunch and compared with what is loaded after it. Using the actual amount
    // and not 7 keeps the check right in the second pass, whatever the first one saved.
    const int diamonds = qb::UserManager::Instance().Diamond();
    Relaunch();
    // Loads the profile again from its files, so the diamonds can match only if leaving the screen
    // saved them.
    qb::UserManager::Instance().Init(2002000001, nullptr);
    EXPECT_EQ(qb::UserManager::Instance().Diamond(), diamonds);
  }
}

TEST_F(OptionSceneTest, VolumesMoveInTenthsWithinTheirRangeAndAreKept) {
  OpenOptions();
  Tap("MainCanvas/TabBar/Tab_2");
  auto* sound = qb::SoundManager::Instance();
  struct Case {
    const char* button;
    int presses;
    float music, effects;
  };
  // The cases build on each other, so their order matters. Music goes from 1.0 to 0.7 in three
  // presses, then five more would reach 1.2 and stop at 1.0. Effects would reach -0.2 after twelve
  // and stop at 0, then rise to 0.2.
  const Case cases[] = {{"Music/MinusButton", 3, 0.7f, 1.0f},
                        {"Music/PlusButton", 5, 1.0f, 1.0f},
                        {"Effects/MinusButton", 12, 1.0f, 0.0f},
                        {"Effects/PlusButton", 2, 1.0f, 0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    for (int i = 0; i < c.presses; ++i) Tap(std::string("MainCanvas/Window/Tab3/") + c.button);
    EXPECT_FLOAT_EQ(sound->MusicVolume(), c.music);
    EXPECT_FLOAT_EQ(sound->EffectsVolume(), c.effects);
    // The music volume must also reach the audio output at once, not just the sound manager's own
    // value.
    EXPECT_FLOAT_EQ(audio->MusicVolume(), c.music);
  }
  EXPECT_EQ(TextAt("MainCanvas/Window/Tab3/Effects/Value"), "20%");
  EXPECT_FLOAT_EQ(Object("MainCanvas/Window/Tab3/Effects/Gauge/Fill")->GetComponent<engine::Picture>()->fillAmount(),
                  0.2f);
  // One-shots play at the effects volume; the game's own keys are untouched.
  audio->ClearRequests();
  sound->PlayFX(qb::SoundManager::FX::FX_ButtonClick);
  ASSERT_FALSE(audio->Requests().empty());
  EXPECT_FLOAT_EQ(audio->Requests().back().volume, 0.2f);
  EXPECT_EQ(Setting("Mute"), -1);

  Relaunch();
  EXPECT_FLOAT_EQ(qb::SoundManager::Instance()->EffectsVolume(), 0.2f);
  // After the restart the audio output has the stored music volume before the options screen is
  // opened.
  EXPECT_FLOAT_EQ(audio->MusicVolume(), 1.0f);
  OpenOptions();
  Tap("MainCanvas/TabBar/Tab_2");
  EXPECT_EQ(TextAt("MainCanvas/Window/Tab3/Effects/Value"), "20%");
}

TEST_F(OptionSceneTest, WithoutAWindowTheWindowChoicesAreStoredForTheNextWindowedStart) {
  OpenOptions();
  Tap("MainCanvas/TabBar/Tab_2");
  const char* size = "MainCanvas/Window/Tab3/WindowSizeRow/WindowSizeButton";
  EXPECT_EQ(TextAt(std::string(size) + "/Value"), "540 \xc3\x97 960");
  // The button steps through four sizes and goes from the largest back to the smallest. The bytes
  // \xc3\x97 are the multiplication sign in UTF-8.
  const char* expected[] = {"720 \xc3\x97 1280", "810 \xc3\x97 1440", "1080 \xc3\x97 1920", "540 \xc3\x97 960"};
  for (const char* text : expected) {
    Tap(size);
    EXPECT_EQ(TextAt(std::string(size) + "/Value"), text);
  }
  // One more press moves from 540 to 720 × 1280, so the stored size checked below differs from the
  // one the screen started with.
  Tap(size);
  Tap("MainCanvas/Window/Tab3/FullscreenRow/FullscreenButton");
  const auto stored = qb::DesktopSettings::StoredWindow();
  EXPECT_EQ(stored.width, 720);
  EXPECT_EQ(stored.height, 1280);
  EXPECT_TRUE(stored.fullscreen);
  // With no window there must be no request waiting for one: the choice goes to the settings
  // alone.
  EXPECT_FALSE(engine::WindowControl::TakeFullscreenRequest());
  EXPECT_FALSE(engine::WindowControl::TakeSizeRequest());
}

TEST(DesktopSettings, DamagedStoredValuesReadAsNotStored) {
  core_test::ScratchDir dir;
  // This test stands outside the fixtures, so it points the data at a scratch folder itself and
  // resets the store to make it start from there.
  engine::DataDirectory::SetOverride(dir.Path());
  engine::SettingsStore::ResetForTests();
  auto& s = engine::Settings();
  struct Case {
    const char* key;
    int value;
  };
  const Case sizes[] = {{"DesktopWindowWidth", 50}, {"DesktopWindowWidth", 20000}, {"DesktopWindowHeight", -3}};
  for (const Case& c : sizes) {
    SCOPED_TRACE(c.key);
    // Both values are made valid before one is damaged, so each case tests a single bad value.
    // With a height of -3 the width of 720 is given up as well: the size counts as a pair or not
    // at all.
    s.SetInt("DesktopWindowWidth", 720);
    s.SetInt("DesktopWindowHeight", 1280);
    s.SetInt(c.key, c.value);
    EXPECT_FALSE(qb::DesktopSettings::StoredWindow().width);
  }
  s.SetString("DesktopMusicVolume", "loud");
  s.SetFloat("DesktopEffectsVolume", 7.5f);
  // A text where a number belongs and a number beyond the range both end at full volume, 1.0.
  EXPECT_FLOAT_EQ(qb::DesktopSettings::MusicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(qb::DesktopSettings::EffectsVolume(), 1.0f);
  s.SetFloat("DesktopEffectsVolume", 0.349f);
  // A value between two steps comes back in whole tenths, 0.349 as 0.3, to match the steps of the
  // volume buttons.
  EXPECT_FLOAT_EQ(qb::DesktopSettings::EffectsVolume(), 0.3f);
  // Undoes the reset and the override made at the start, so that later tests do not go on using
  // the scratch folder.
  engine::SettingsStore::ResetForTests();
  engine::DataDirectory::SetOverride({});
}

}  // namespace
