#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"

using namespace engine;

namespace {

class ButtonPress : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    play = MakeButton("Play", {0, 0});
    other = MakeButton("Other", {0, 300});
    play->onClick.AddListener([this] { ++playClicks; });
    other->onClick.AddListener([this] { ++otherClicks; });
  }
  Button* MakeButton(const std::string& name, Vec2 pos) {
    auto* go = MakeRect(name, canvas, pos, {200, 100});
    go->AddComponent<Picture>();
    return go->AddComponent<Button>();
  }
  static constexpr Vec2 kPlay{540, 960}, kOther{540, 1260}, kNowhere{100, 100};
  GameObject* canvas = nullptr;
  Button* play = nullptr;
  Button* other = nullptr;
  int playClicks = 0, otherClicks = 0;
};

TEST_F(ButtonPress, ClicksOnlyWhenReleasedOverTheButtonThatWasPressed) {
  Tap(kPlay);
  EXPECT_EQ(playClicks, 1);

  Down(kPlay);  // released over another button: neither clicks
  Up(kOther);
  Down(kPlay);  // released over nothing
  Up(kNowhere);
  Down(kNowhere);  // pressed elsewhere, released on the button
  Up(kPlay);
  EXPECT_EQ(playClicks, 1);
  EXPECT_EQ(otherClicks, 0);

  Down(kPlay);  // out and back in before the release still clicks
  MoveTo(kNowhere);
  MoveTo(kPlay);
  Up(kPlay);
  EXPECT_EQ(playClicks, 2);

  // A quick tap whose down and up land in the same frame still clicks.
  Input::Global().BeginFrame();
  Input::Global().InjectTouchDown(7, kOther);
  Input::Global().InjectTouchUp(7, kOther);
  eng().RunFrame(0.02);
  Idle();
  EXPECT_EQ(otherClicks, 1);
}

TEST_F(ButtonPress, NonInteractableDisabledOrInactiveButtonsDoNotClick) {
  play->SetInteractable(false);
  Tap(kPlay);
  EXPECT_FALSE(play->Click());
  play->SetInteractable(true);

  auto* group = canvas->AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap(kPlay);
  EXPECT_FALSE(play->IsInteractable());
  group->interactable = true;

  Down(kPlay);  // switched off while held
  play->SetInteractable(false);
  Up(kPlay);
  play->SetInteractable(true);

  play->gameObject().SetActive(false);
  EXPECT_FALSE(play->Click());
  play->gameObject().SetActive(true);
  EXPECT_EQ(playClicks, 0);

  EXPECT_TRUE(play->Click());  // the script player's click
  EXPECT_EQ(playClicks, 1);
}

TEST_F(ButtonPress, PressOnAChildReachesTheButton) {
  MakeRect("Icon", &play->gameObject(), {0, 0}, {50, 50})->AddComponent<Picture>();
  Tap(kPlay);
  EXPECT_EQ(playClicks, 1);
}

TEST_F(ButtonPress, TintFollowsPressAndInteractability) {
  auto* pic = play->gameObject().GetComponent<Picture>();
  EXPECT_EQ(pic->stateTint(), play->normalColor);
  Down(kPlay);
  EXPECT_EQ(pic->stateTint(), play->pressedColor);
  MoveTo(kNowhere);  // pressed, but the finger is off the button
  EXPECT_EQ(pic->stateTint(), play->normalColor);
  Up(kNowhere);
  play->SetInteractable(false);
  EXPECT_EQ(pic->stateTint(), play->disabledColor);
  EXPECT_EQ(pic->color(), Color::White());  // the picture's own colour is untouched (fades keep working)
}

TEST_F(ButtonPress, ListenersCanBeRemovedByTokenAndReplaced) {
  std::vector<std::string> log;
  Button* b = other;
  b->onClick.RemoveAllListeners();
  const ListenerId a = b->onClick.AddListener([&] { log.push_back("a"); });
  ListenerId self = 0;
  self = b->onClick.AddListener([&] {
    log.push_back("once");
    b->onClick.RemoveListener(self);  // removing itself mid-click does not disturb the others
  });
  b->onClick.AddListener([&] { log.push_back("c"); });
  b->Click();
  b->Click();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "once", "c", "a", "c"}));
  EXPECT_TRUE(b->onClick.RemoveListener(a));
  EXPECT_FALSE(b->onClick.RemoveListener(a));
  log.clear();
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener([&] { log.push_back("new"); });
  Tap(kOther);
  EXPECT_EQ(log, (std::vector<std::string>{"new"}));
}

}  // namespace
