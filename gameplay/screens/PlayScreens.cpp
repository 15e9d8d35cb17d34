#include "gameplay/screens/PlayScreens.h"

#include <string>

#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/hud/HudLayout.h"
#include "gameplay/hud/HudWidgets.h"
#include "gameplay/hud/PlayUIButtons.h"
#include "gameplay/screens/UIGameEnd.h"
#include "gameplay/screens/UIGameOver.h"
#include "gameplay/screens/UIPause.h"
#include "menus/rewards/ItemReward.h"
#include "menus/rewards/RewardInfo.h"

namespace qb {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using namespace hud;
namespace H = hudlayout;

constexpr Color kDim{0.02f, 0.03f, 0.08f, 0.55f};
constexpr Color kHeaderText = Color::Hex(0x4a2800);

/// A window: its panel and its title plate with the caption "Title".
engine::Label* Window(GameObject* root, Vec2 pos, Vec2 size, Vec2 headerPos, Vec2 headerSize) {
  Sliced("Window", root, kCentre, pos, size, art::Panel, 40);
  Sliced("Header", root, kCentre, headerPos, headerSize, art::PanelHeader, 44);
  auto* title = Text("Title", root, kCentre, {headerPos.x, headerPos.y + 4}, {headerSize.x - 60, headerSize.y - 10}, 60,
                     kHeaderText, true);
  title->SetBestFit(true, 36, 60);
  return title;
}

/// A caption over a value, centred at `pos` inside `parent`.
engine::Label* Stat(GameObject* parent, const char* name, Vec2 pos, float width, const std::string& caption,
                    float valueFont) {
  Text(std::string(name) + "Caption", parent, kCentre, {pos.x, pos.y + 38}, {width, 40}, 30, kCaption)
      ->SetText(caption);
  auto* value = Text(name, parent, kCentre, {pos.x, pos.y - 18}, {width, 80}, valueFont, kValue, true);
  value->SetBestFit(true, valueFont * 0.6f, valueFont);
  return value;
}

// ---- game over -------------------------------------------------------------------------------------

void BuildStats(GameObject* root, UIGameOver& over) {
  Text("ScoreCaption", root, kCentre, {0, H::GO_SCORE_CAPTION_Y}, {600, 50}, 40, kCaption, true)
      ->SetText(TextManager::Instance().TextOr("HudScore", "SCORE"));
  over.CurrentScore =
      Text("CurrentScore", root, kCentre, {0, H::GO_SCORE_Y}, {820, 160}, H::GO_SCORE_FONT, kGold, true);
  over.CurrentScore->SetBestFit(true, 70, H::GO_SCORE_FONT);

  auto* best = Sliced("BestPanel", root, kCentre, {-H::GO_STAT_X, H::GO_STATS_Y}, H::GO_STAT_SIZE, art::PanelInner, 28);
  Pic("Icon", &best->gameObject(), {0, 0.5f}, {70, 0}, {76, 76}, art::IconTrophy, kGold);
  over.BestScore = Stat(&best->gameObject(), "BestScore", {40, 0}, 260,
                        TextManager::Instance().TextOr("MainButton07", "Best Score"), 56);
  auto* turn = Sliced("TurnPanel", root, kCentre, {H::GO_STAT_X, H::GO_STATS_Y}, H::GO_STAT_SIZE, art::PanelInner, 28);
  Pic("Icon", &turn->gameObject(), {0, 0.5f}, {70, 0}, {64, 64}, art::TurnIcon);
  over.Turn = Stat(&turn->gameObject(), "Turn", {40, 0}, 260, TextManager::Instance().TextOr("HudTurn", "TURN"), 56);
}

void BuildReward(GameObject* root, UIGameOver& over) {
  auto* panel =
      &Sliced("ItemReward", root, kCentre, H::GO_REWARD_POS, H::GO_REWARD_SIZE, art::PanelInner, 28)->gameObject();
  auto* reward = panel->AddComponent<ItemReward>();
  over.ItemRewardObj = reward;
  Pic("Gift", panel, {0, 0.5f}, {80, 0}, {84, 84}, art::IconGift, kGold);
  auto* hint = Text("Hint", panel, kCentre, {50, 0}, {640, 120}, 46, kValue, true);
  hint->SetRichText(true);
  reward->Hint = hint;
  auto* item = Node("Item", panel, kCentre, {50, 0}, {680, 140});
  item->SetActive(false);
  reward->Item = item->id();
  reward->Icon = Pic("Icon", item, kCentre, {-230, 0}, {116, 116}, art::ItemAIcon);
  auto* name = Text("Name", item, kCentre, {20, 0}, {360, 100}, 48, kValue, true);
  name->SetBestFit(true, 30, 48);
  reward->Name = name;
  auto* count = Text("RewardInfo", item, kCentre, {270, 0}, {140, 80}, 46, kGold, true);
  count->gameObject().AddComponent<RewardInfo>();

  auto* notice = Text("ContinueNotice", root, kCentre, H::GO_REWARD_POS, {800, 150}, 36, kDimText);
  notice->SetWrap(true);
  notice->SetText(TextManager::Instance().TextOr("TutorialText10",
                                                 "Spend diamonds to keep going.\nThe six lowest rows are cleared."));
  notice->gameObject().SetActive(false);
  over.ContinueNotice = notice->gameObject().id();
}

void BuildContinue(GameObject* root, UIGameOver& over) {
  auto* button = WideButton("ContinueButton", root, kCentre, H::GO_CONTINUE_POS, H::GO_CONTINUE_SIZE, art::ButtonGold,
                            art::IconPlay, TextManager::Instance().TextOr("TutorialText09", "Continue"), 62);
  GameObject* b = &button->gameObject();
  // The caption leaves the right end to the price.
  auto& label = engine::RectTransform::Of(*b->FindChild("Label"));
  label.SetAnchoredPosition({-45, 5});
  label.SetSizeDelta({290, 120});
  auto* tag = Sliced("PriceTag", b, {1, 0.5f}, {-120, 5}, {190, 100}, art::Plate, 30);
  Pic("Diamond", &tag->gameObject(), kCentre, {-46, 0}, {60, 60}, art::SymbolDiamond);
  over.ContinuePrice = Text("ContinuePrice", &tag->gameObject(), kCentre, {30, 0}, {100, 90}, 56, kValue, true);
  UIGameOver* o = &over;
  button->onClick.AddListener([o] { o->OnClickContinue(); });
}

void BuildWallet(GameObject* root, UIGameOver& over, PlayUIButtons* buttons) {
  auto* wallet = &Sliced("Wallet", root, kCentre, {-150, H::GO_WALLET_Y}, {340, 100}, art::Plate, 30)->gameObject();
  Pic("Diamond", wallet, {0, 0.5f}, {58, 0}, {62, 62}, art::SymbolDiamond);
  over.DiamonValue = Text("DiamonValue", wallet, kCentre, {34, 0}, {230, 90}, 52, kValue, true);
  auto* video =
      RoundButton("VideoRewardButton", root, kCentre, {140, H::GO_WALLET_Y}, 116, art::RoundGold, art::IconVideo);
  if (buttons) video->onClick.AddListener([buttons] { buttons->OnClickVideoReward(); });
  over.RewardCheckTime = Text("RewardCheckTime", root, kCentre, {290, H::GO_WALLET_Y}, {170, 60}, 40, kDimText, true);
}

void BuildButtonRow(GameObject* root, PlayUIButtons* buttons) {
  struct Entry {
    const char* name;
    const char* face;
    const char* icon;
    void (PlayUIButtons::*action)();
  };
  const Entry row[] = {{"HomeButton", art::RoundRed, art::IconHome, &PlayUIButtons::OnClickHome},
                       {"RestartButton", art::RoundBlue, art::IconRestart, &PlayUIButtons::OnClickRestart},
                       {"ShopButton", art::RoundGold, art::IconShop, &PlayUIButtons::OnClickItemShop},
                       {"ShareButton", art::RoundBlue, art::IconShare, &PlayUIButtons::OnClickShare},
                       {"QuitButton", art::RoundRed, art::IconQuit, &PlayUIButtons::OnClickApplicationQuit}};
  const float first = -H::GO_ROW_STEP * 2;
  for (std::size_t i = 0; i < std::size(row); ++i) {
    const Entry& e = row[i];
    auto* b = RoundButton(e.name, root, kCentre, {first + H::GO_ROW_STEP * static_cast<float>(i), H::GO_ROW_Y},
                          H::GO_ROW_BUTTON, e.face, e.icon);
    if (buttons) b->onClick.AddListener([buttons, action = e.action] { (buttons->*action)(); });
  }
}

// ---- pause -------------------------------------------------------------------------------------------

GameObject* BuildPause(GameObject* parent) {
  auto* root = FullNode(std::string(PopupManager::Name(PopupManager::Popup::Pause)), parent);
  Blocker("Dim", root, "", kDim);
  auto* pause = root->AddComponent<UIPause>();
  const Vec2 header = H::PAUSE_HEADER_POS;
  auto* title = Window(root, {0, 0}, H::PAUSE_WINDOW_SIZE, header, {520, 116});
  pause->changeText.push_back({title, "PauseTitle", "PAUSED"});

  struct Entry {
    const char* name;
    const char* face;
    const char* icon;
    const char* key;
    const char* fallback;
    int slot;
    void (UIPause::*action)();
  };
  const Entry entries[] = {
      {"ResumeButton", art::ButtonGreen, art::IconPlay, "PauseResume", "Resume", 0, &UIPause::OnResume},
      {"RestartButton", art::ButtonBlue, art::IconRestart, "PauseRestart", "Restart", 1, &UIPause::OnClickRestart},
      {"HomeButton", art::ButtonRed, art::IconHome, "PauseHome", "Main Menu", 2, &UIPause::OnClickHome},
      {"BossListButton", art::ButtonRed, art::IconArrowLeft, "PauseBossList", "Boss Stages", 2,
       &UIPause::OnClickBossList}};
  for (const Entry& e : entries) {
    const float y = H::PAUSE_BUTTON_TOP_Y - H::PAUSE_BUTTON_STEP * static_cast<float>(e.slot);
    auto* b = WideButton(e.name, root, kCentre, {0, y}, H::PAUSE_BUTTON_SIZE, e.face, e.icon, e.fallback, 56);
    b->onClick.AddListener([pause, action = e.action] { (pause->*action)(); });
    pause->changeText.push_back({b->gameObject().FindChild("Label")->GetComponent<engine::Label>(), e.key, e.fallback});
    if (std::string_view(e.name) == "HomeButton") pause->HomeButton = b->gameObject().id();
    if (std::string_view(e.name) == "BossListButton") pause->BossListButton = b->gameObject().id();
  }
  return root;
}

// ---- quit confirmation -------------------------------------------------------------------------------

GameObject* BuildGameEnd(GameObject* parent) {
  auto* root = FullNode(std::string(PopupManager::Name(PopupManager::Popup::GameEnd)), parent);
  Blocker("Dim", root, "", kDim);
  auto* end = root->AddComponent<UIGameEnd>();
  Sliced("Window", root, kCentre, {0, 0}, H::END_WINDOW_SIZE, art::Panel, 40);
  auto* badge =
      RoundButton("Badge", root, kCentre, {0, H::END_WINDOW_SIZE.y * 0.5f}, 150, art::RoundRed, art::IconQuit);
  badge->SetInteractable(false);
  badge->transition = engine::Button::Transition::None;
  auto* text = Text("Text", root, kCentre, {0, 60}, {760, 200}, 54, kValue, true);
  text->SetWrap(true);
  text->SetText(TextManager::Instance().TextOr("GameEndQuestion", "Quit the game?"));
  const float y = -H::END_WINDOW_SIZE.y * 0.5f + 130;
  auto* yes = WideButton("YesButton", root, kCentre, {-190, y}, H::END_BUTTON_SIZE, art::ButtonGreen, art::IconCheck,
                         TextManager::Instance().TextOr("PopupYes", "Yes"), 54);
  yes->onClick.AddListener([end] { end->OnClickYes(); });
  auto* no = WideButton("NoButton", root, kCentre, {190, y}, H::END_BUTTON_SIZE, art::ButtonRed, art::IconClose,
                        TextManager::Instance().TextOr("PopupNo", "No"), 54);
  no->onClick.AddListener([end] { end->OnClickNo(); });
  return root;
}

void RegisterIfMissing(const std::string& path, engine::PrefabRegistry::Builder builder) {
  auto& prefabs = engine::Engine::Get().prefabs();
  if (!prefabs.Has(path)) prefabs.Register(path, std::move(builder));
}

}  // namespace

UIGameOver* BuildGameOverScreen(GameObject* canvas, PlayUIButtons* buttons) {
  if (!canvas) return nullptr;
  auto* root = FullNode("GameOver", canvas);
  Blocker("Dim", root, "", kDim);
  Pic("Vignette", root, kCentre, {0, 0}, {layout::SCREEN_WIDTH_PX, layout::SCREEN_HEIGHT_PX}, art::GameOverBack);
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

void RegisterPlayScreenTemplates() {
  RegisterIfMissing(PopupManager::TemplatePath(PopupManager::Popup::Pause), BuildPause);
  RegisterIfMissing(PopupManager::TemplatePath(PopupManager::Popup::GameEnd), BuildGameEnd);
}

}  // namespace qb
