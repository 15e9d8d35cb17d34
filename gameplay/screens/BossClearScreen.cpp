// The boss clear screen's layout: under the title plate the stage's picture and name, its star rating with
// the shot-clear icons under it, the clear time and score side by side, the reward, the rewarded-video
// button with its wait, the next-stage button and a row of back / again / share.
#include <string>

#include "core/TextManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "gameplay/floor/GameLayout.h"
#include "gameplay/hud/HudArt.h"
#include "gameplay/hud/PlayUIButtons.h"
#include "gameplay/screens/PlayScreens.h"
#include "gameplay/screens/UIGameClearBoss.h"
#include "ui/Buttons.h"
#include "ui/Panels.h"
#include "ui/Widgets.h"

namespace qb {

namespace clearscreen {

using engine::GameObject;
using engine::Vec2;
using ui::Face;

constexpr const char* kShotClearIcon = "Textures/Boss/ShotClearIcon";

// Window and header belong together: the window's top edge lies at 20 + 1420 / 2 = 730, the
// header's y, so the plate sits across the edge. Changing the window's place or height means
// changing `kHeaderPos` as well.
constexpr Vec2 kWindowPos{0, 20};
constexpr Vec2 kWindowSize{940, 1420};
constexpr Vec2 kHeaderPos{0, 730};
constexpr Vec2 kHeaderSize{660, 124};
constexpr float kStageIconY = 560;
constexpr float kNameY = 430;
constexpr float kStarsY = 300;
constexpr float kStarStep = 190;
constexpr float kStarSize = 150;
constexpr float kShotIconsY = 175;
constexpr float kShotIconStep = 100;
constexpr float kShotIconSize = 80;
constexpr float kStatsY = 40;
constexpr Vec2 kStatSize{410, 160};
constexpr float kStatX = 215;
constexpr Vec2 kRewardPos{0, -140};
constexpr Vec2 kRewardSize{840, 150};
constexpr float kVideoY = -280;
constexpr Vec2 kNextPos{0, -420};
constexpr Vec2 kNextSize{660, 150};
constexpr float kRowY = -590;
constexpr float kRowStep = 230;
constexpr float kRowButton = 120;

std::string T(const char* key, const char* fallback) { return TextManager::Instance().TextOr(key, fallback); }

ui::TextStyle Style(float size, engine::Color color, bool bold = true, float fitMin = 0) {
  return {.size = size, .color = color, .bold = bold, .wrap = false, .fitMin = fitMin};
}

/// A caption over a value in a well, with an icon at its left; returns the value.
engine::Label* StatWell(GameObject* root, const char* name, Vec2 pos, const std::string& icon,
                        const std::string& caption) {
  // The well takes the name with "Panel" added, which leaves the plain name to the value label, so
  // a lookup of "ScoreValue" meets the text and not its frame.
  GameObject* well = &ui::Well(std::string(name) + "Panel", root, {pos, kStatSize})->gameObject();
  ui::Image("Icon", well, icon, {{62, 0}, {72, 72}, ui::kLeft})->SetColor(ui::kGold);
  ui::Text(std::string(name) + "Caption", well, caption, {{45, 40}, {270, 40}}, Style(30, ui::kCaption, false));
  // Shifted right by 45 to clear the icon: in a well 410 wide the value spans 110 to 390 from the
  // left edge, while the icon ends at 62 + 36 = 98. The text stays empty until it is set through
  // the returned pointer.
  return ui::Text(name, well, "", {{45, -18}, {280, 80}}, Style(56, ui::kWhite, true, 32));
}

// Leaves the picture and name empty and the stars and icons switched off, so until the screen
// component sets them the top shows three empty star slots.
void BuildTop(GameObject* root, UIGameClearBoss& screen) {
  screen.StageIcon = ui::Image("StageIcon", root, "", {{0, kStageIconY}, {300, 165}});
  screen.BossName = ui::ShadowText("BossName", root, "", {{0, kNameY}, {700, 100}}, Style(84, ui::kGold, true, 50));
  for (int i = 0; i < 3; ++i) {
    // Gives x = -190, 0 and 190, so `Stars` is ordered from left to right.
    const float x = kStarStep * static_cast<float>(i - 1);
    // The middle star stands a little higher, as on a podium.
    const float y = kStarsY + (i == 1 ? 24.0f : 0.0f);
    const float size = i == 1 ? kStarSize * 1.15f : kStarSize;
    // Slot and star share one box: the slot stays in view while the star is off, and the star is
    // added after it so that it lies on top when switched on.
    ui::Image("StarSlot" + std::to_string(i), root, hud::art::StarEmpty, {{x, y}, {size, size}});
    auto* star = ui::Image("Star" + std::to_string(i), root, hud::art::Star, {{x, y}, {size, size}});
    star->gameObject().SetActive(false);
    screen.Stars.push_back(star);
  }
  for (int i = 0; i < 3; ++i) {
    auto* icon = ui::Image("ShotClearIcon" + std::to_string(i), root, kShotClearIcon,
                           {{kShotIconStep * static_cast<float>(i - 1), kShotIconsY}, {kShotIconSize, kShotIconSize}});
    icon->gameObject().SetActive(false);
    screen.ShotClearIcon.push_back(icon);
  }
}

void BuildStatsAndReward(GameObject* root, UIGameClearBoss& screen) {
  screen.ClearTimeValue =
      StatWell(root, "ClearTimeValue", {-kStatX, kStatsY}, ui::art::Icon("Timer"), T("BossClearTime", "Clear Time"));
  screen.ScoreValue = StatWell(root, "ScoreValue", {kStatX, kStatsY}, ui::art::Icon("Trophy"), T("HudScore", "SCORE"));

  GameObject* reward = &ui::Well("Reward", root, {kRewardPos, kRewardSize})->gameObject();
  ui::Image("Gift", reward, ui::art::Icon("Gift"), {{70, 0}, {80, 80}, ui::kLeft})->SetColor(ui::kGold);
  ui::Text("RewardCaption", reward, T("BossClearReward", "Reward"), {{-180, 0}, {200, 60}},
           Style(36, ui::kCaption, false, 24));
  screen.ItemIcon = ui::Image("ItemIcon", reward, hud::art::ItemAIcon, {{40, 0}, {110, 110}});
  screen.ItemName = ui::Text("ItemName", reward, "", {{250, 0}, {300, 90}}, Style(46, ui::kWhite, true, 28));
}

void BuildButtons(GameObject* root, UIGameClearBoss& screen, PlayUIButtons* buttons) {
  // The handlers copy this pointer. The screen component sits on the root that the buttons hang
  // under, so they share its lifetime.
  UIGameClearBoss* s = &screen;
  auto* video =
      ui::RoundButton("VideoRewardButton", root, Face::Gold, ui::art::Icon("Video"), {{-70, kVideoY}, {110, 110}});
  // Without `buttons` the video button is still built and stored, but it gets no handler here.
  if (buttons) video->onClick.AddListener([buttons] { buttons->OnClickVideoReward(); });
  screen.VideoRewardButton = video;
  screen.RewardCheckTime =
      ui::Text("RewardCheckTime", root, "", {{90, kVideoY}, {170, 60}}, Style(40, ui::kTextDim, true));

  auto* next = ui::IconButton("NextBossButton", root, Face::Green, {kNextPos, kNextSize}, ui::art::Icon("Play"),
                              T("BossClearNext", "Next Stage"), 60, [s] { s->OnClickNext(); });
  screen.NextBossButton = next->gameObject().id();

  struct Entry {
    const char* name;
    Face face;
    const char* icon;
    const char* key;
    const char* fallback;
    void (UIGameClearBoss::*action)();
  };
  // A new button needs only an entry here, since the count, places and captions below come from
  // the array.
  const Entry row[] = {
      {"BackButton", Face::Red, "ArrowLeft", "PauseBossList", "Boss Stages", &UIGameClearBoss::OnClickBack},
      {"AgainButton", Face::Blue, "Restart", "BossClearAgain", "Again", &UIGameClearBoss::OnClickAgain},
      {"ShareButton", Face::Blue, "Share", "BossClearShare", "Share", &UIGameClearBoss::OnClickShare}};
  // The row's y is -590 + 22 = -568 and the captions lie 88 lower at -656. With their height of 44
  // they end at -678, just inside the window's bottom edge at 20 - 710 = -690.
  const ui::Line slots = ui::Line::Centred({0, kRowY + 22}, {kRowStep, 0}, static_cast<int>(std::size(row)));
  for (std::size_t i = 0; i < std::size(row); ++i) {
    const Entry& e = row[i];
    const Vec2 at = slots.At(static_cast<int>(i));
    // The member pointer is copied into the handler because `e` refers to the local array, which
    // is gone by the time of a tap.
    ui::RoundButton(e.name, root, e.face, ui::art::Icon(e.icon), {at, {kRowButton, kRowButton}},
                    [s, action = e.action] { (s->*action)(); });
    ui::Text(std::string(e.name) + "Caption", root, T(e.key, e.fallback), {{at.x, at.y - 88}, {220, 44}},
             Style(30, ui::kTextDim, true, 20));
  }
  // The social page's reward: not offered on this screen.
  auto* facebook = ui::Node("FacebookReward", root, {{0, 0}, {10, 10}});
  facebook->SetActive(false);
  screen.FacebookReward = facebook->id();
}

}  // namespace clearscreen

// Builds the whole screen under `canvas` and returns its component, or null without a canvas.
// `buttons` may be null; otherwise it is kept as a raw pointer here and in the video handler, so
// it has to outlive the screen.
UIGameClearBoss* BuildGameClearBossScreen(engine::GameObject* canvas, PlayUIButtons* buttons) {
  namespace C = clearscreen;
  if (!canvas) return nullptr;
  auto* root = ui::Fill("GameClearBoss", canvas);
  ui::Blocker("Dim", root, ui::kDimOverPlay);
  // Comes before the builders because they write the widgets they make into its fields.
  auto* screen = root->AddComponent<UIGameClearBoss>();
  screen->buttons = buttons;
  ui::Panel("Window", root, {C::kWindowPos, C::kWindowSize});
  ui::HeaderPlate("Header", root, {C::kHeaderPos, C::kHeaderSize}, C::T("BossClearTitle", "STAGE CLEAR"), 60);
  C::BuildTop(root, *screen);
  C::BuildStatsAndReward(root, *screen);
  C::BuildButtons(root, *screen, buttons);
  // Woken when first shown: until then nothing of it runs (and nothing pauses the game).
  root->SetActive(false);
  return screen;
}

}  // namespace qb
