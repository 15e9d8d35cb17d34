/*
 * Assembles the play screen's HUD in code and reports its state as JSON. RegisterHud adds BuildHud
 * as a build step of the game scene; that step makes a normal and an item layout, activates the
 * one that fits the run's mode, then adds the banners, the shade and the game-over screen, and
 * last the PlayUIController, which is given links to them. One PlayUIButtons on the HUD root
 * serves the pause and sound buttons of both layouts, while each layout has its own ScoreInfoUI.
 * HudDumpSection starts from the controller and reads the components' current values.
 */
#include "gameplay/hud/HudBuild.h"

#include <string>

#include "core/GameTypes.h"
#include "core/PopupManager.h"
#include "core/TempDataManager.h"
#include "core/TextManager.h"
#include "core/TimeManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/control/PlayController.h"
#include "gameplay/hud/BallResetButton.h"
#include "gameplay/hud/HudBanners.h"
#include "gameplay/hud/HudLayout.h"
#include "gameplay/hud/HudWidgets.h"
#include "gameplay/hud/PlayUIButtons.h"
#include "gameplay/hud/PlayUIController.h"
#include "gameplay/hud/ScoreInfoUI.h"
#include "gameplay/hud/ShotSwitchButtons.h"
#include "gameplay/hud/SpeedShotButton.h"
#include "gameplay/scene/GameScene.h"
#include "gameplay/screens/PlayScreens.h"
#include "gameplay/screens/UIGameOver.h"
#include "menus/rewards/ItemReward.h"
#include "menus/wallet/DiamondCounter.h"
#include "profile/Catalogues.h"

namespace qb {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using namespace hud;
namespace H = hudlayout;

// Without a stored mode the answer is false, which selects the normal layout. A stored value must
// be a ModeType: any_cast throws std::bad_any_cast on another type.
bool ItemModeRun() {
  const std::any mode = TempDataManager::Instance().GetData(TempDataManager::Key::Mode);
  return mode.has_value() && std::any_cast<ModeType>(mode) == ModeType::Item;
}

/// A plate under the top bar with a caption over its value; returns the value label.
engine::Label* CaptionPlate(GameObject* parent, const char* name, const char* valueName, Vec2 anchor, Vec2 pos,
                            Vec2 size, const std::string& caption) {
  auto* plate = &Sliced(name, parent, anchor, pos, size, art::Plate, H::PLATE_BORDER)->gameObject();
  // Both texts are 40 narrower than the plate, which leaves 20 free on each side.
  Text("Caption", plate, kTop, {0, -24}, {size.x - 40, 34}, H::PLATE_CAPTION_FONT, kCaption, true)->SetText(caption);
  auto* value = Text(valueName, plate, kBottom, {0, 36}, {size.x - 40, 62}, H::PLATE_VALUE_FONT, kValue, true);
  value->SetBestFit(true, 30, H::PLATE_VALUE_FONT);
  return value;
}

void BuildTopBar(GameObject* layout, bool itemMode, PlayUIButtons& buttons, ScoreInfoUI& score) {
  // Positions are those of a piece's centre, so going down half the bar's height from the top
  // anchor sets the bar flush with the top edge.
  Pic("TopBar", layout, kTop, {0, -H::TOP_BAR_SIZE.y * 0.5f}, H::TOP_BAR_SIZE, art::TopBar);
  auto* pause = RoundButton("PauseButton", layout, kTopLeft, {H::CORNER_BUTTON_X, H::TOP_ROW_Y}, H::CORNER_BUTTON_SIZE,
                            art::RoundBlue, art::IconPause);
  // The listener keeps a reference, so the PlayUIButtons must outlive this button; it sits on the
  // HUD root above the layout.
  pause->onClick.AddListener([&buttons] { buttons.OnClickPause(); });

  auto* sound = RoundButton("SoundButton", layout, kTopRight, {-H::CORNER_BUTTON_X, H::TOP_ROW_Y},
                            H::CORNER_BUTTON_SIZE, art::RoundBlue, art::IconSoundOn);
  GameObject* soundObject = &sound->gameObject();
  // Relies on RoundButton making a child named Icon; the rename tells it apart from the off icon
  // laid over it.
  GameObject* onIcon = soundObject->FindChild("Icon");
  onIcon->SetName("SoundOnIcon");
  // An icon takes 62% of the button's size: a button of 100 would give a glyph of 62, raised by 3
  // in the next call.
  const float glyph = H::CORNER_BUTTON_SIZE * 0.62f;
  auto* offIcon =
      Pic("SoundOffIcon", soundObject, kCentre, {0, H::CORNER_BUTTON_SIZE * 0.03f}, {glyph, glyph}, art::IconSoundOff);
  // The pair goes in as on, then off. Both layouts push to the same PlayUIButtons, so BuildHud
  // leaves it with one pair per layout.
  buttons.SoundOnOffButton.push_back({onIcon->GetComponent<engine::Picture>(), offIcon});
  sound->onClick.AddListener([&buttons] { buttons.OnClickMute(); });

  Text("ScoreCaption", layout, kTop, H::SCORE_CAPTION_POS, H::SCORE_CAPTION_SIZE, H::SCORE_CAPTION_FONT, kCaption, true)
      ->SetText(TextManager::Instance().TextOr("HudScore", "SCORE"));
  score.Score = Text("Score", layout, kTop, H::SCORE_POS, H::SCORE_SIZE, H::SCORE_FONT, kValue, true);
  score.Score->SetBestFit(true, 56, H::SCORE_FONT);

  score.Turn = CaptionPlate(layout, "TurnPlate", "Turn", kTopLeft, {H::PLATE_SIDE_X, H::PLATE_ROW_Y}, H::PLATE_SIZE,
                            TextManager::Instance().TextOr("HudTurn", "TURN"));
  // Just this branch fills BestScore and BestTurn; for the normal layout BuildTopBar leaves them
  // as they were.
  if (itemMode) {
    // The item mode's records: best score, and beside it the best turn.
    const Vec2 size{H::PLATE_SIZE.x + 60, H::PLATE_SIZE.y};
    auto* best =
        &Sliced("BestPlate", layout, kTop, {0, H::PLATE_ROW_Y}, size, art::Plate, H::PLATE_BORDER)->gameObject();
    Text("Caption", best, kTop, {0, -24}, {size.x - 40, 34}, H::PLATE_CAPTION_FONT, kCaption, true)
        ->SetText(TextManager::Instance().TextOr("MainButton07", "Best Score"));
    score.BestScore = Text("BestScore", best, kBottom, {-50, 36}, {200, 62}, H::PLATE_VALUE_FONT, kGold, true);
    score.BestScore->SetBestFit(true, 28, H::PLATE_VALUE_FONT);
    Pic("TurnIcon", best, kBottom, {82, 36}, {36, 36}, art::TurnIcon);
    score.BestTurn =
        Text("BestTurn", best, kBottom, {132, 36}, {70, 56}, 36, kDimText, true, engine::TextAnchor::MiddleLeft);
  }
  CreateDiamondCounter(
      Node("DiamondInfo", layout, kTopRight, {-H::PLATE_SIDE_X, H::PLATE_ROW_Y}, H::DIAMOND_INFO_SIZE));
}

// Switch must have OnSprite, OffSprite and Image fields. The position is fixed here, so the two
// switches that BuildLayout makes lie on the same spot.
template <class Switch>
void BuildSwitch(GameObject* layout, const char* name, const char* onSprite, const char* offSprite) {
  auto* o = Node(name, layout, kBottomRight, {-H::SIDE_BUTTON_X, H::SIDE_BUTTON_Y},
                 {H::SIDE_BUTTON_SIZE, H::SIDE_BUTTON_SIZE});
  auto* picture = o->AddComponent<engine::Picture>(onSprite);
  // Lets the picture take the presses meant for the button; Banner turns this off so that a
  // passing banner does not catch them.
  picture->raycastTarget = true;
  o->AddComponent<engine::Button>();
  auto* s = o->AddComponent<Switch>();
  s->OnSprite = onSprite;
  s->OffSprite = offSprite;
  s->Image = picture;
}

void BuildSpeedShot(GameObject* layout) {
  auto* button = WideButton("SpeedShotButton", layout, kBottom, H::SPEED_BUTTON_POS, H::SPEED_BUTTON_SIZE,
                            art::ButtonBlue, "", "", 44);
  GameObject* o = &button->gameObject();
  auto* speed = o->AddComponent<SpeedShotButton>();
  speed->ItemButton = button;
  // Icon at the left, the item's name over its count or price at the right.
  speed->ItemIcon = Pic("ItemIcon", o, {0, 0.5f}, {88, 6}, {104, 104}, art::ItemAIcon);
  // Relies on WideButton making a child named Label even for the empty text passed above; the
  // label is moved right of the middle to leave room for the icon.
  auto& label = engine::RectTransform::Of(*o->FindChild("Label"));
  label.SetAnchoredPosition({60, 32});
  label.SetSizeDelta({250, 56});
  o->FindChild("Label")->GetComponent<engine::Label>()->SetText(
      TextManager::Instance().TextOr("ItemAName", "Speed Up"));
  // Count and Price fill the same box; SpeedShotButton gets the ids of both nodes, so either group
  // can be shown or hidden as a whole.
  auto* count = Node("Count", o, kCentre, {60, -28}, {250, 56});
  speed->ItemCount = count->id();
  speed->ItemCountValue = Text("ItemCountValue", count, kCentre, {0, 0}, {250, 56}, 44, kGold, true);
  auto* price = Node("Price", o, kCentre, {60, -28}, {250, 56});
  speed->ItemPrice = price->id();
  Pic("Diamond", price, kCentre, {-34, 0}, {44, 44}, art::SymbolDiamond);
  speed->ItemPriceValue = Text("ItemPriceValue", price, kCentre, {24, 0}, {80, 56}, 44, kValue, true);
}

// Builds both modes' layouts from one recipe: itemMode adds the records plate to the top bar and
// leaves out the speed-up button. The score component is made first because BuildTopBar fills in
// its labels.
GameObject* BuildLayout(const char* name, GameObject* root, bool itemMode, PlayUIButtons& buttons) {
  auto* layout = FullNode(name, root);
  auto* score = layout->AddComponent<ScoreInfoUI>();
  BuildTopBar(layout, itemMode, buttons, *score);
  auto* recall = RoundButton("RecallButton", layout, kBottomLeft, {H::SIDE_BUTTON_X, H::SIDE_BUTTON_Y},
                             H::SIDE_BUTTON_SIZE, art::RoundGold, art::IconRecall);
  recall->gameObject().AddComponent<BallResetButton>();
  BuildSwitch<MultiShotOnOffButton>(layout, "MultiShotButton", art::MultiShotOn, art::MultiShotOff);
  BuildSwitch<TwoShotOnOffButton>(layout, "TwoShotButton", art::TwoShotOn, art::TwoShotOff);
  if (!itemMode) BuildSpeedShot(layout);
  return layout;
}

engine::GameObject* Banner(GameObject* root, const char* name, Vec2 size, const char* sprite) {
  auto* o = Node(name, root, kCentre, {H::BANNER_BASE_X, H::BANNER_Y}, size);
  o->AddComponent<engine::Picture>(sprite)->raycastTarget = false;
  return o;
}

GameObject* BuildShade(GameObject* root) {
  auto* shade = FullNode("UIShadow", root);
  Pic("Top", shade, kTop, {0, -H::FIELD_TOP_FROM_TOP * 0.5f}, {layout::SCREEN_WIDTH_PX, H::FIELD_TOP_FROM_TOP},
      art::Shade);
  Pic("Bottom", shade, kBottom, {0, H::BOTTOM_LINE_FROM_BOTTOM * 0.5f},
      {layout::SCREEN_WIDTH_PX, H::BOTTOM_LINE_FROM_BOTTOM}, art::Shade);
  // The columns beside the field, between the two bands: the field alone stays bright.
  const float height = layout::SCREEN_HEIGHT_PX - H::FIELD_TOP_FROM_TOP - H::BOTTOM_LINE_FROM_BOTTOM;
  // The middle of the gap between the bands, measured from the bottom: with a screen 1000 high, a
  // top band of 200 and a bottom band of 300, height is 500 and y is 300 + 250 = 550.
  const float y = H::BOTTOM_LINE_FROM_BOTTOM + height * 0.5f;
  Pic("Left", shade, kBottomLeft, {H::SIDE_COLUMN_WIDTH * 0.5f, y}, {H::SIDE_COLUMN_WIDTH, height}, art::Shade);
  Pic("Right", shade, kBottomRight, {-H::SIDE_COLUMN_WIDTH * 0.5f, y}, {H::SIDE_COLUMN_WIDTH, height}, art::Shade);
  return shade;
}

void BuildHud(GameSceneRefs& refs) {
  if (!refs.mainCanvas) return;
  const bool itemMode = ItemModeRun();
  auto* root = FullNode("HUD", refs.mainCanvas);
  auto* buttons = root->AddComponent<PlayUIButtons>();
  GameObject* normal = BuildLayout("NormalMode", root, false, *buttons);
  GameObject* item = BuildLayout("ItemMode", root, true, *buttons);
  // Only the mode's layout wakes: the other one's counters and switches never subscribe.
  normal->SetActive(!itemMode);
  item->SetActive(itemMode);

  auto* record = Banner(root, "NewRecord", H::NEW_RECORD_SIZE, art::NewRecord);
  auto* recordText = Text("Text", record, kCentre, {0, -8}, {700, 110}, 76, Color::Hex(0x4a2800), true);
  recordText->SetText(TextManager::Instance().TextOr("HudNewRecord", "NEW RECORD!"));
  auto* newRecord = record->AddComponent<NewRecordDirection>();

  auto* clear = Banner(root, "ShotClear", H::SHOT_CLEAR_SIZE, art::ShotClear1);
  auto* shotClear = clear->AddComponent<ShotClearDirection>();
  // The order carries the meaning: SetShotCount(n) takes entry n - 1. Caption is not set here, so
  // without one that call changes the picture alone.
  shotClear->ShotSprite = {art::ShotClear1, art::ShotClear2, art::ShotClear3};
  shotClear->Image = clear->GetComponent<engine::Picture>();

  GameObject* shade = BuildShade(root);
  UIGameOver* over = BuildGameOverScreen(refs.mainCanvas, buttons);

  // Last, so the pieces above have woken (and taken their start positions) before it hides them.
  auto* ui = root->AddComponent<PlayUIController>();
  ui->Canvas = refs.canvas;
  ui->BestScoreDirection = newRecord;
  ui->ShotClearDirection = shotClear;
  ui->GameOver = over;
  ui->NormalMode = normal->id();
  ui->ItemMode = item->id();
  ui->UIShadow = shade->id();
  ui->pc = engine::GameObject::FindObjectOfType<PlayController>(true);
}

}  // namespace

void RegisterHud() {
  // Registers templates and the build step only; the HUD's objects are made when BuildHud is
  // called with the scene's refs.
  RegisterPlayScreenTemplates();
  AddGameSceneBuildStep(BuildHud);
}

nlohmann::json HudDumpSection() {
  auto* ui = engine::GameObject::FindObjectOfType<PlayUIController>();
  // The result is a JSON null when no PlayUIController is found, as before the HUD has been built.
  if (!ui) return nullptr;
  nlohmann::json out;
  out["layout"] = ui->activeLayout() == ui->ItemMode ? "ItemMode" : "NormalMode";
  out["runOver"] = ui->gameOver();
  auto* popups = PopupManager::Instance();
  // The null test comes first, so a missing popup manager reads as not open.
  out["pauseOpen"] = popups && popups->IsOpenedPopup(PopupManager::Popup::Pause);
  out["timeStopped"] = TimeManager::Instance().IsTimeStop();
  // This key, like the score keys below, is left out when its component is not found.
  if (auto* buttons = engine::GameObject::FindObjectOfType<PlayUIButtons>()) out["inBackground"] = buttons->paused();
  if (auto* score = engine::GameObject::FindObjectOfType<ScoreInfoUI>()) {
    out["score"] = score->currentScore();
    out["turn"] = score->currentTurn();
    out["bestScore"] = score->bestScore();
    out["bestTurn"] = score->bestTurn();
  }
  // Stays a JSON null when the controller has no game-over screen; the gameOver key is written
  // either way.
  nlohmann::json over;
  if (auto* screen = ui->GameOver.get()) {
    over["shown"] = screen->shown();
    over["continuePrice"] = UIGameOver::ContinuePriceFor(screen->continueAccCount());
    over["continues"] = screen->continueAccCount();
    over["rewardVideoSeconds"] = screen->rewardVideoSecondsLeft();
    // Three cases: without a reward object there is no key, a reward object without an item gives
    // null, and otherwise the item's name is written.
    if (auto* reward = screen->ItemRewardObj.get())
      over["rewardItem"] = reward->rewardItem() ? nlohmann::json(std::string(ToName(reward->rewardItem()->ItemID)))
                                                : nlohmann::json(nullptr);
  }
  out["gameOver"] = over;
  return out;
}

}  // namespace qb
