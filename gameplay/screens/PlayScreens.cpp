/*
 * Builds the game over screen, the pause window and the quit confirmation from the shared ui
 * widgets. The game over screen is made at once under a given canvas and returned inactive, while
 * the other two are registered as prefab builders under their popup template paths. In each, the
 * screen's component goes on the root first; the widgets made after it are bound to its methods or
 * to `PlayUIButtons`, and those it must change later are stored in its fields as pointers or
 * object ids.
 */
#include "gameplay/screens/PlayScreens.h"

#include <string>

#include "boss/BossDataManager.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/hud/HudArt.h"
#include "gameplay/hud/HudLayout.h"
#include "gameplay/hud/PlayUIButtons.h"
#include "gameplay/screens/UIGameEnd.h"
#include "gameplay/screens/UIGameOver.h"
#include "gameplay/screens/UIPause.h"
#include "ui/Buttons.h"
#include "ui/Counters.h"
#include "ui/NoticeWindow.h"
#include "ui/Panels.h"
#include "ui/Widgets.h"
#include "ui/shared/ItemReward.h"
#include "ui/shared/RewardInfo.h"

namespace qb {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using ui::Box;
using ui::Face;
namespace H = hudlayout;
namespace hudart = hud::art;

ui::TextStyle Line(float size, Color color, bool bold = true) {
  return {.size = size, .color = color, .bold = bold, .wrap = false};
}

ui::TextStyle Fitted(float size, Color color, float fitMin) {
  ui::TextStyle style = Line(size, color);
  style.fitMin = fitMin;
  return style;
}

/// A window: its panel and across its top edge the title plate; returns the title.
engine::Label* Window(GameObject* root, Vec2 pos, Vec2 size, Vec2 headerPos, Vec2 headerSize) {
  ui::Panel("Window", root, {pos, size});
  // The title is left empty for the caller: the game over screen sets its text once while
  // building, and the pause window puts the label into its `changeText` list.
  return ui::HeaderPlate("Header", root, {headerPos, headerSize}, {}, 60);
}

/// A caption over a value, centred at `pos` inside `parent`.
engine::Label* Stat(GameObject* parent, const char* name, Vec2 pos, float width, const std::string& caption,
                    float valueFont) {
  // The caption's object gets the suffix and the value keeps the plain name, as in "TurnCaption"
  // and "Turn". The value may go down to 0.6 of its font size, so 56 gives a `fitMin` of 33.6.
  ui::Text(std::string(name) + "Caption", parent, caption, {{pos.x, pos.y + 38}, {width, 40}},
           Line(30, ui::kCaption, false));
  return ui::Text(name, parent, "", {{pos.x, pos.y - 18}, {width, 80}},
                  Fitted(valueFont, ui::kWhite, valueFont * 0.6f));
}

// ---- game over -------------------------------------------------------------------------------------

void BuildStats(GameObject* root, UIGameOver& over) {
  ui::Text("ScoreCaption", root, TextManager::Instance().TextOr("HudScore", "SCORE"),
           {{0, H::GO_SCORE_CAPTION_Y}, {600, 50}}, Line(40, ui::kCaption));
  over.CurrentScore =
      ui::Text("CurrentScore", root, "", {{0, H::GO_SCORE_Y}, {820, 160}}, Fitted(H::GO_SCORE_FONT, ui::kGold, 70));

  GameObject* best = &ui::Well("BestPanel", root, {{-H::GO_STAT_X, H::GO_STATS_Y}, H::GO_STAT_SIZE})->gameObject();
  ui::Image("Icon", best, ui::art::Icon("Trophy"), {{70, 0}, {76, 76}, ui::kLeft})->SetColor(ui::kGold);
  over.BestScore =
      Stat(best, "BestScore", {40, 0}, 260, TextManager::Instance().TextOr("MainButton07", "Best Score"), 56);
  GameObject* turn = &ui::Well("TurnPanel", root, {{H::GO_STAT_X, H::GO_STATS_Y}, H::GO_STAT_SIZE})->gameObject();
  ui::Image("Icon", turn, hudart::TurnIcon, {{70, 0}, {64, 64}, ui::kLeft});
  over.Turn = Stat(turn, "Turn", {40, 0}, 260, TextManager::Instance().TextOr("HudTurn", "TURN"), 56);
}

// The reward well and the two notices are centred on the same `GO_REWARD_POS`. Both notices start
// inactive, and `UIGameOver` gets a handle to all three so that it can show the one that fits; two
// at once would overlap.
void BuildReward(GameObject* root, UIGameOver& over) {
  GameObject* panel = &ui::Well("ItemReward", root, {H::GO_REWARD_POS, H::GO_REWARD_SIZE})->gameObject();
  auto* reward = panel->AddComponent<ItemReward>();
  over.ItemRewardObj = reward;
  ui::Image("Gift", panel, ui::art::Icon("Gift"), {{80, 0}, {84, 84}, ui::kLeft})->SetColor(ui::kGold);
  auto* hint = ui::Text("Hint", panel, "", {{50, 0}, {640, 120}}, Line(46, ui::kWhite));
  hint->SetRichText(true);
  reward->Hint = hint;
  auto* item = ui::Node("Item", panel, {{50, 0}, {680, 140}});
  // The item group lies over the hint in the same well, so it starts off. Icon, name and count
  // hang under this node and are switched with it.
  item->SetActive(false);
  reward->Item = item->id();
  reward->Icon = ui::Image("Icon", item, hudart::ItemAIcon, {{-230, 0}, {116, 116}}, false);
  reward->Name = ui::Text("Name", item, "", {{20, 0}, {360, 100}}, Fitted(48, ui::kWhite, 30));
  auto* count = ui::Text("RewardInfo", item, "", {{270, 0}, {140, 80}}, Line(46, ui::kGold));
  count->gameObject().AddComponent<RewardInfo>();

  auto* notice = ui::Text("ContinueNotice", root,
                          TextManager::Instance().TextOr(
                              "TutorialText10", "Spend diamonds to keep going.\nThe six lowest rows are cleared."),
                          {H::GO_REWARD_POS, {800, 150}}, {.size = 36, .color = ui::kTextDim});
  notice->gameObject().SetActive(false);
  over.ContinueNotice = notice->gameObject().id();

  std::string bossText = TextManager::Instance().TextOr("BossContinueNotice", "Spend diamonds for {0} more turns.");
  // Puts the number of turns in place of the first "{0}", three characters long. If `ContinueTurn`
  // were 5, the fallback would read "Spend diamonds for 5 more turns." A translation without the
  // mark is shown unchanged, since calling `replace` with `npos` would throw.
  if (const auto at = bossText.find("{0}"); at != std::string::npos)
    bossText.replace(at, 3, std::to_string(BossDataManager::ContinueTurn));
  auto* boss = ui::Text("BossNotice", root, bossText, {H::GO_REWARD_POS, {800, 150}},
                        {.size = 40, .color = ui::kTextDim, .bold = true});
  boss->gameObject().SetActive(false);
  over.BossNotice = boss->gameObject().id();
}

void BuildContinue(GameObject* root, UIGameOver& over) {
  UIGameOver* o = &over;
  auto* button = ui::IconButton("ContinueButton", root, Face::Gold, {H::GO_CONTINUE_POS, H::GO_CONTINUE_SIZE},
                                ui::art::Icon("Play"), TextManager::Instance().TextOr("TutorialText09", "Continue"), 62,
                                [o] { o->OnClickContinue(); });
  GameObject* b = &button->gameObject();
  // The price tag takes the right end; the icon and caption share the rest.
  constexpr float kTagWidth = 190, kTagInset = 25;
  // The right inset is 190 + 25 + 10 = 225. The tag's centre lies 95 + 25 = 120 in from the
  // button's right edge, so the tag covers 25 to 215 and leaves a gap of 10 to the icon and
  // caption. Both places use the same constants and have to stay in step.
  ui::SetGroupInsets(button, 30, kTagWidth + kTagInset + 10);
  ui::CounterLook tag;
  tag.symbol = ui::art::SymbolDiamond;
  tag.symbolName = "Diamond";
  tag.valueName = "ContinuePrice";
  tag.value = Fitted(56, ui::kWhite, 34);
  over.ContinuePrice =
      ui::NumberPlate("PriceTag", b, {{-kTagWidth * 0.5f - kTagInset, 5}, {kTagWidth, 100}, ui::kRight}, tag).value;
}

void BuildWallet(GameObject* root, UIGameOver& over, PlayUIButtons* buttons) {
  ui::CounterLook wallet;
  wallet.symbol = ui::art::SymbolDiamond;
  wallet.symbolName = "Diamond";
  wallet.valueName = "DiamonValue";
  // Plate, video button and waiting time stand side by side: they span -320 to 20, 82 to 198 and
  // 205 to 375, so a wider button would soon touch the time.
  over.DiamonValue = ui::NumberPlate("Wallet", root, {{-150, H::GO_WALLET_Y}, {340, 100}}, wallet).value;
  auto* video = ui::RoundButton("VideoRewardButton", root, Face::Gold, ui::art::Icon("Video"),
                                {{140, H::GO_WALLET_Y}, {116, 116}});
  if (buttons) video->onClick.AddListener([buttons] { buttons->OnClickVideoReward(); });
  over.VideoRewardButton = video;
  over.RewardCheckTime =
      ui::Text("RewardCheckTime", root, "", {{290, H::GO_WALLET_Y}, {170, 60}}, Line(40, ui::kTextDim));
}

void BuildButtonRow(GameObject* root, PlayUIButtons* buttons) {
  struct Entry {
    const char* name;
    Face face;
    const char* icon;
    void (PlayUIButtons::*action)();
  };
  const Entry row[] = {{"HomeButton", Face::Red, "Home", &PlayUIButtons::OnClickHome},
                       {"RestartButton", Face::Blue, "Restart", &PlayUIButtons::OnClickRestart},
                       {"ShopButton", Face::Gold, "Shop", &PlayUIButtons::OnClickItemShop},
                       {"ShareButton", Face::Blue, "Share", &PlayUIButtons::OnClickShare},
                       {"QuitButton", Face::Red, "Quit", &PlayUIButtons::OnClickApplicationQuit}};
  // The row is centred for as many entries as the array holds, so adding or removing one shifts
  // the others.
  const ui::Line slots = ui::Line::Centred({0, H::GO_ROW_Y}, {H::GO_ROW_STEP, 0}, static_cast<int>(std::size(row)));
  for (std::size_t i = 0; i < std::size(row); ++i) {
    const Entry& e = row[i];
    auto* b = ui::RoundButton(e.name, root, e.face, ui::art::Icon(e.icon),
                              {slots.At(static_cast<int>(i)), {H::GO_ROW_BUTTON, H::GO_ROW_BUTTON}});
    // Without `buttons` the row is still drawn but gets no handlers. Otherwise the raw pointer is
    // captured, so the object has to outlive this screen.
    if (buttons) b->onClick.AddListener([buttons, action = e.action] { (buttons->*action)(); });
  }
}

// ---- pause -------------------------------------------------------------------------------------------

GameObject* BuildPause(GameObject* parent) {
  auto* root = ui::Fill(std::string(PopupManager::Name(PopupManager::Popup::Pause)), parent);
  ui::Blocker("Dim", root, ui::kDimOverPlay);
  auto* pause = root->AddComponent<UIPause>();
  auto* title = Window(root, {0, 0}, H::PAUSE_WINDOW_SIZE, H::PAUSE_HEADER_POS, {520, 116});
  // Each `changeText` entry ties a label to its text key and fallback, which lets `UIPause` set
  // the words later. This builder never asks `TextManager` itself; the title starts empty and the
  // buttons start with their fallback words.
  pause->changeText.push_back({title, "PauseTitle", "PAUSED"});

  struct Entry {
    const char* name;
    Face face;
    const char* icon;
    const char* key;
    const char* fallback;
    int slot;
    void (UIPause::*action)();
  };
  // "HomeButton" and "BossListButton" share slot 2 and so lie on top of each other. Both ids go to
  // `UIPause`, which needs them to show one and hide the other.
  const Entry entries[] = {
      {"ResumeButton", Face::Green, "Play", "PauseResume", "Resume", 0, &UIPause::OnResume},
      {"RestartButton", Face::Blue, "Restart", "PauseRestart", "Restart", 1, &UIPause::OnClickRestart},
      {"HomeButton", Face::Red, "Home", "PauseHome", "Main Menu", 2, &UIPause::OnClickHome},
      {"BossListButton", Face::Red, "ArrowLeft", "PauseBossList", "Boss Stages", 2, &UIPause::OnClickBossList}};
  // Slots run downwards because the step is negative: slot 2 lies two steps below
  // `PAUSE_BUTTON_TOP_Y`.
  const ui::Line slots{{0, H::PAUSE_BUTTON_TOP_Y}, {0, -H::PAUSE_BUTTON_STEP}};
  for (const Entry& e : entries) {
    auto* b = ui::IconButton(e.name, root, e.face, {slots.At(e.slot), H::PAUSE_BUTTON_SIZE}, ui::art::Icon(e.icon),
                             e.fallback, 56, [pause, action = e.action] { (pause->*action)(); });
    // Depends on `IconButton` naming its caption object "Label" and giving it a `Label` component;
    // a change of that name has to be made here too.
    pause->changeText.push_back({b->gameObject().FindChild("Label")->GetComponent<engine::Label>(), e.key, e.fallback});
    // `string_view` compares the characters, where two plain `const char*` would compare
    // addresses. Renaming an entry in the table means renaming it here, or its id is never stored.
    if (std::string_view(e.name) == "HomeButton") pause->HomeButton = b->gameObject().id();
    if (std::string_view(e.name) == "BossListButton") pause->BossListButton = b->gameObject().id();
  }
  return root;
}

// ---- quit confirmation -------------------------------------------------------------------------------

GameObject* BuildGameEnd(GameObject* parent) {
  auto* root = ui::Fill(std::string(PopupManager::Name(PopupManager::Popup::GameEnd)), parent);
  ui::Blocker("Dim", root, ui::kDimOverPlay);
  auto* end = root->AddComponent<UIGameEnd>();
  ui::Panel("Window", root, {{0, 0}, H::END_WINDOW_SIZE});
  auto* badge =
      ui::RoundButton("Badge", root, Face::Red, ui::art::Icon("Quit"), {{0, H::END_WINDOW_SIZE.y * 0.5f}, {150, 150}});
  // The badge is a button used only as a picture on the window's top edge. It takes no taps, and
  // without a transition the disabled state does not alter its look.
  badge->SetInteractable(false);
  badge->transition = engine::Button::Transition::None;
  ui::Text("Text", root, TextManager::Instance().TextOr("GameEndQuestion", "Quit the game?"), {{0, 60}, {760, 200}},
           {.size = 54, .color = ui::kWhite, .bold = true});
  // Measured up from the window's bottom edge, so the two answers keep their distance to it when
  // the window's height changes.
  const float y = -H::END_WINDOW_SIZE.y * 0.5f + 130;
  ui::IconButton("YesButton", root, Face::Green, {{-190, y}, H::END_BUTTON_SIZE}, ui::art::Icon("Check"),
                 TextManager::Instance().TextOr("PopupYes", "Yes"), 54, [end] { end->OnClickYes(); });
  ui::IconButton("NoButton", root, Face::Red, {{190, y}, H::END_BUTTON_SIZE}, ui::art::Icon("Close"),
                 TextManager::Instance().TextOr("PopupNo", "No"), 54, [end] { end->OnClickNo(); });
  return root;
}

// Keeps a builder that is already registered under `path`, so the first one wins and a repeated
// call changes nothing.
void RegisterIfMissing(const std::string& path, engine::PrefabRegistry::Builder builder) {
  auto& prefabs = engine::Engine::Get().prefabs();
  if (!prefabs.Has(path)) prefabs.Register(path, std::move(builder));
}

}  // namespace

// Returns null without a canvas. The component is added before the `Build…` helpers run because
// they store their widgets in it; only the button row does without it, as its actions belong to
// `buttons`.
UIGameOver* BuildGameOverScreen(GameObject* canvas, PlayUIButtons* buttons) {
  if (!canvas) return nullptr;
  auto* root = ui::Fill("GameOver", canvas);
  ui::Blocker("Dim", root, ui::kDimOverPlay);
  ui::Image("Vignette", root, hud::art::GameOverBack, {{0, 0}, {layout::SCREEN_WIDTH_PX, layout::SCREEN_HEIGHT_PX}},
            false);
  auto* over = root->AddComponent<UIGameOver>();
  Window(root, H::GO_WINDOW_POS, H::GO_WINDOW_SIZE, H::GO_HEADER_POS, H::GO_HEADER_SIZE)
      ->SetText(TextManager::Instance().TextOr("GameOverTitle", "GAME OVER"));
  BuildStats(root, *over);
  BuildReward(root, *over);
  BuildContinue(root, *over);
  BuildWallet(root, *over, buttons);
  BuildButtonRow(root, buttons);
  // Woken when first shown: until then nothing of it runs (and nothing pauses the game).
  root->SetActive(false);
  return over;
}

// Registers the two popup builders without running them, so no window exists yet. It needs a
// running engine, whose prefab registry it fills.
void RegisterPlayScreenTemplates() {
  ui::RegisterUiTemplates();  // the notices these windows open
  RegisterIfMissing(PopupManager::TemplatePath(PopupManager::Popup::Pause), BuildPause);
  RegisterIfMissing(PopupManager::TemplatePath(PopupManager::Popup::GameEnd), BuildGameEnd);
}

}  // namespace qb
