/*
 * Builds the overlay of the play scene and reports its state as JSON. BuildHud runs as a step of
 * the scene's build: it makes the HUD node, fills two complete layouts that share one
 * PlayUIButtons, and wakes the one the run's mode calls for. The smaller builders create widgets
 * under the parent they are given and write ids or references into the components that drive them
 * later. Banners, the boss HUD or fish box, the shade and the end screens follow, and
 * PlayUIController comes last because it ties them together. HudDumpSection finds these components
 * again in the live scene and reads them without changing anything.
 */
#include "gameplay/scene/HudBuild.h"

#include <algorithm>
#include <string>

#include "core/GameTypes.h"
#include "core/PopupManager.h"
#include "core/TempDataManager.h"
#include "core/TextManager.h"
#include "core/TimeManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentRef.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/control/PlayController.h"
#include "gameplay/control/VolleyFinish.h"
#include "gameplay/hud/BallResetButton.h"
#include "gameplay/hud/DailyRunInfo.h"
#include "gameplay/hud/FinishVolleyButton.h"
#include "gameplay/hud/FishBanners.h"
#include "gameplay/hud/HudArt.h"
#include "gameplay/hud/HudBanners.h"
#include "gameplay/hud/HudLayout.h"
#include "gameplay/hud/PlayFishBox.h"
#include "gameplay/hud/PlayUIButtons.h"
#include "gameplay/hud/PlayUIController.h"
#include "gameplay/hud/ScoreInfoUI.h"
#include "gameplay/hud/ShotSwitchButtons.h"
#include "gameplay/hud/SpeedShotButton.h"
#include "gameplay/scene/BossHudBuild.h"
#include "gameplay/scene/GameScene.h"
#include "gameplay/screens/PlayScreens.h"
#include "gameplay/screens/UIGameClearBoss.h"
#include "gameplay/screens/UIGameOver.h"
#include "profile/Catalogues.h"
#include "ui/Buttons.h"
#include "ui/Widgets.h"
#include "ui/shared/DiamondCounter.h"
#include "ui/shared/ItemReward.h"

namespace qb {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using ui::Box;
namespace H = hudlayout;
namespace hudart = hud::art;

// The mode travels as a std::any, so a missing entry is tested first and counts as "not item
// mode". The cast throws if something other than a ModeType was stored under the key.
bool ItemModeRun() {
  const std::any mode = TempDataManager::Instance().GetData(TempDataManager::Key::Mode);
  return mode.has_value() && std::any_cast<ModeType>(mode) == ModeType::Item;
}

bool DailyRun() {
  const std::any mode = TempDataManager::Instance().GetData(TempDataManager::Key::Mode);
  return mode.has_value() && std::any_cast<ModeType>(mode) == ModeType::Daily;
}

// Asks IsBossMode instead of comparing with one value. BuildHud calls this twice, for the boss HUD
// and for the clear screen, so the stored mode must not change during the build.
bool BossModeRun() {
  const std::any mode = TempDataManager::Instance().GetData(TempDataManager::Key::Mode);
  return mode.has_value() && IsBossMode(std::any_cast<ModeType>(mode));
}

/// The fish box's switch in the top bar, beside the sound button: a fish while the box shows, the
/// crossed-out fish (dimmed as the muted sound is) while it is hidden.
void BuildFishSwitch(GameObject* root, PlayUIButtons& buttons) {
  // Both faces lie in the same box and call the same handler, so the handler has to go by the
  // box's state and not by which face was pressed.
  const Vec2 size{H::FISH_SWITCH_SIZE, H::FISH_SWITCH_SIZE};
  const Box box{{-H::FISH_SWITCH_X, H::TOP_ROW_Y}, size, ui::kTopRight};
  auto* on = ui::RoundButton("FishShowOn", root, ui::Face::Blue, ui::art::Icon("Fish"), box,
                             [&buttons] { buttons.OnClickFishShowButton(); });
  auto* off = ui::RoundButton("FishShowOff", root, ui::Face::Blue, ui::art::Icon("FishOff"), box,
                              [&buttons] { buttons.OnClickFishShowButton(); });
  // "Icon" is the child name RoundButton gives its glyph; BuildTopBar relies on the same name.
  if (GameObject* icon = off->gameObject().FindChild("Icon"))
    icon->GetComponent<engine::Picture>()->SetAlpha(PlayUIButtons::MUTED_ICON_ALPHA);
  buttons.FishShowOn = on->gameObject().id();
  buttons.FishShowOff = off->gameObject().id();
}

/// The fish box of normal and item runs; the run's creatures move into its tank.
void BuildFishBox(GameObject* root, PlayUIButtons& buttons) {
  // Needs the PlayController to exist already, which holds because RegisterPlay adds its own step
  // before the HUD's. Without a controller the box and its switch are still built, but the
  // creatures, hooks and banners below are skipped.
  PlayFishBox* box = PlayFishBox::Build(root);
  buttons.FishBox = box->gameObject().id();
  BuildFishSwitch(root, buttons);
  auto* pc = GameObject::FindObjectOfType<PlayController>(true);
  if (!pc) return;
  GameObject* tank = engine::Live(box->FishGrub);
  if (GameObject* holder = engine::Live(pc->FishGrub)) {
    // Works on a copy of the list, because SetParent takes each creature out of the holder's
    // children while the loop runs.
    const std::vector<GameObject*> creatures = holder->children();
    for (GameObject* creature : creatures) creature->SetParent(tank, false);
  }
  // Redirects the controller from its hidden holder to the tank. This must follow the move above:
  // done earlier, the holder looked up there would be the tank itself and the creatures would stay
  // behind.
  pc->FishGrub = box->FishGrub;
  // The hooks below keep a reference or an id instead of a bare pointer and look it up at each
  // call, so a call that comes after the HUD is gone does nothing.
  pc->fishCountsChanged = [ref = engine::ComponentRef<PlayFishBox>(box)] {
    if (PlayFishBox* b = ref.get()) {
      b->UpDateCount();
      b->ReFresh_Conut();
    }
  };

  // The tip, the all-clear notice and the reward offer.
  const engine::ComponentRef<PlayController> controller(pc);
  FishBanners banners = BuildFishBanners(root, [controller] {
    if (PlayController* c = controller.get()) c->OpenRewardAds();
  });
  pc->adsButtonObj = engine::ComponentRef<engine::Button>(banners.button->GetComponent<engine::Button>());
  pc->showTip = [tip = engine::ComponentRef<TipPage>(banners.tip)] {
    if (TipPage* t = tip.get()) t->Show();
  };
  // Each call makes a new notice from the template under the HUD root. If the root is gone or the
  // template can't be instantiated, the text is dropped silently.
  pc->showAllClearNotice = [parent = root->id()](const std::string& text) {
    GameObject* hud = engine::Live(parent);
    GameObject* notice = hud ? engine::Engine::Get().prefabs().Instantiate(ITEM_GET_ALIM_PATH, hud) : nullptr;
    if (!notice) return;
    notice->transform().SetLocalScale({1, 1, 1});
    notice->GetComponent<ItemGetAlim>()->StartNotice(text);
  };
  // Paid wins over show: with both true the offer still goes away, through HideNow. With both
  // false it leaves through Hide. The counts matter just for Show.
  pc->fishOffer = [offer = engine::ComponentRef<FishOfferUi>(banners.offer)](
                      bool show, const std::array<int, 3>& counts, bool paid) {
    FishOfferUi* o = offer.get();
    if (!o) return;
    if (paid)
      o->HideNow();
    else if (show)
      o->Show(counts);
    else
      o->Hide();
  };
}

/// One line of text in the HUD (set later by its component).
ui::TextStyle Line(float size, Color color, bool bold = true) {
  return {.size = size, .color = color, .bold = bold, .wrap = false};
}

/// A plate under the top bar with a caption over its value; returns the value label.
engine::Label* CaptionPlate(GameObject* parent, const char* name, const char* valueName, Box box,
                            const std::string& caption) {
  // Positions are box centres measured from the anchored edge: the 34-high caption at -24 covers 7
  // to 41 below the top, and the 62-high value at 36 covers 5 to 67 above the bottom. Taking 40
  // off the width leaves 20 free at each side. The value starts empty, for its component to fill.
  const Vec2 size = box.size;
  auto* plate = &ui::Sliced(name, parent, ui::art::Plate, box, H::PLATE_BORDER)->gameObject();
  ui::Text("Caption", plate, caption, {{0, -24}, {size.x - 40, 34}, ui::kTop},
           Line(H::PLATE_CAPTION_FONT, ui::kCaption));
  auto style = Line(H::PLATE_VALUE_FONT, ui::kWhite);
  style.fitMin = 30;
  return ui::Text(valueName, plate, "", {{0, 36}, {size.x - 40, 62}, ui::kBottom}, style);
}

/// The daily run's day in the middle of the plate row; its caption says when the run is practice.
void BuildDailyInfo(GameObject* layout) {
  auto& texts = TextManager::Instance();
  const std::string caption = texts.TextOr("MainDaily", "Daily Run");
  auto* date = CaptionPlate(layout, "DailyPlate", "Date", {{0, H::PLATE_ROW_Y}, H::PLATE_SIZE, ui::kTop}, caption);
  auto* info = layout->AddComponent<DailyRunInfo>();
  info->DateText = date->gameObject().id();
  // CaptionPlate returns just the value label, so the caption is reached through the plate by its
  // name. Renaming "Caption" there breaks this lookup. The component needs it to swap between the
  // two captions given below.
  info->CaptionText = date->gameObject().parent()->FindChild("Caption")->id();
  info->DailyCaption = caption;
  info->PracticeCaption = texts.TextOr("DailyPracticeRun", "Practice run");
}

// Runs once for each layout and hands the labels it makes to that layout's ScoreInfoUI. BestScore
// and BestTurn are set in item mode alone; in the normal layout they stay empty.
void BuildTopBar(GameObject* layout, bool itemMode, PlayUIButtons& buttons, ScoreInfoUI& score) {
  // Placed half its height below the top anchor, so its upper edge meets the screen's: a bar 200
  // high would sit at -100 and cover 0 to 200.
  ui::Image("TopBar", layout, hudart::TopBar, {{0, -H::TOP_BAR_SIZE.y * 0.5f}, H::TOP_BAR_SIZE, ui::kTop}, false);
  const Vec2 corner{H::CORNER_BUTTON_SIZE, H::CORNER_BUTTON_SIZE};
  // The handler keeps a reference to the PlayUIButtons component. That component sits on the HUD
  // root, an ancestor of this button, and has to live as long as the button can be pressed.
  ui::RoundButton("PauseButton", layout, ui::Face::Blue, ui::art::Icon("Pause"),
                  {{H::CORNER_BUTTON_X, H::TOP_ROW_Y}, corner, ui::kTopLeft}, [&buttons] { buttons.OnClickPause(); });

  auto* sound = ui::RoundButton("SoundButton", layout, ui::Face::Blue, ui::art::Icon("SoundOn"),
                                {{-H::CORNER_BUTTON_X, H::TOP_ROW_Y}, corner, ui::kTopRight},
                                [&buttons] { buttons.OnClickMute(); });
  GameObject* soundObject = &sound->gameObject();
  GameObject* onIcon = soundObject->FindChild("Icon");
  // Renamed so the two glyphs can be told apart by name under the button.
  onIcon->SetName("SoundOnIcon");
  // The off glyph takes exactly the on glyph's place.
  auto& on = engine::RectTransform::Of(*onIcon);
  auto* offIcon =
      ui::Image("SoundOffIcon", soundObject, ui::art::Icon("SoundOff"), {on.anchoredPosition(), on.sizeDelta()});
  // Adds one on/off pair per layout, so the list holds two pairs after BuildHud, and a change of
  // the mute state has to reach both.
  buttons.SoundOnOffButton.push_back({onIcon->GetComponent<engine::Picture>(), offIcon});

  ui::Text("ScoreCaption", layout, TextManager::Instance().TextOr("HudScore", "SCORE"),
           {H::SCORE_CAPTION_POS, H::SCORE_CAPTION_SIZE, ui::kTop}, Line(H::SCORE_CAPTION_FONT, ui::kCaption));
  auto scoreStyle = Line(H::SCORE_FONT, ui::kWhite);
  scoreStyle.fitMin = 56;
  score.Score = ui::Text("Score", layout, "", {H::SCORE_POS, H::SCORE_SIZE, ui::kTop}, scoreStyle);

  score.Turn =
      CaptionPlate(layout, "TurnPlate", "Turn", {{H::PLATE_SIDE_X, H::PLATE_ROW_Y}, H::PLATE_SIZE, ui::kTopLeft},
                   TextManager::Instance().TextOr("HudTurn", "TURN"));
  if (itemMode) {
    // The item mode's records: best score, and beside it the best turn.
    const Vec2 size{H::PLATE_SIZE.x + 60, H::PLATE_SIZE.y};
    auto* best =
        &ui::Sliced("BestPlate", layout, ui::art::Plate, {{0, H::PLATE_ROW_Y}, size, ui::kTop}, H::PLATE_BORDER)
             ->gameObject();
    ui::Text("Caption", best, TextManager::Instance().TextOr("MainButton07", "Best Score"),
             {{0, -24}, {size.x - 40, 34}, ui::kTop}, Line(H::PLATE_CAPTION_FONT, ui::kCaption));
    auto bestStyle = Line(H::PLATE_VALUE_FONT, ui::kGold);
    bestStyle.fitMin = 28;
    // Measured from the plate's middle, the score covers -150 to 50 and the turn icon 64 to 100,
    // which is why this plate is 60 wider than the others.
    score.BestScore = ui::Text("BestScore", best, "", {{-50, 36}, {200, 62}, ui::kBottom}, bestStyle);
    ui::Image("TurnIcon", best, hudart::TurnIcon, {{82, 36}, {36, 36}, ui::kBottom});
    auto turnStyle = Line(36, ui::kTextDim);
    // Left alignment keeps the number next to its icon, whether it has one digit or three.
    turnStyle.align = engine::TextAnchor::MiddleLeft;
    score.BestTurn = ui::Text("BestTurn", best, "", {{132, 36}, {70, 56}, ui::kBottom}, turnStyle);
  }
  CreateDiamondCounter(
      ui::Node("DiamondInfo", layout, {{-H::PLATE_SIDE_X, H::PLATE_ROW_Y}, H::DIAMOND_INFO_SIZE, ui::kTopRight}));
  // The daily plate takes the same middle place as the item layout's BestPlate, so it must stay
  // out of that layout. DailyRun reads the run's mode, while itemMode tells which layout is being
  // built.
  if (!itemMode && DailyRun()) BuildDailyInfo(layout);
}

// Switch must offer the fields OnSprite, OffSprite and Image. It shares its object with the Button
// and the picture, and it gets both sprite paths so it can change the picture, which starts with
// the on sprite.
template <class Switch>
void BuildSwitch(GameObject* layout, const char* name, const char* onSprite, const char* offSprite) {
  auto* picture = ui::Image(
      name, layout, onSprite,
      {{-H::SIDE_BUTTON_X, H::SIDE_BUTTON_Y}, {H::SIDE_BUTTON_SIZE, H::SIDE_BUTTON_SIZE}, ui::kBottomRight}, false);
  // The picture itself has to catch the press for the Button on its object.
  picture->raycastTarget = true;
  GameObject* o = &picture->gameObject();
  o->AddComponent<engine::Button>();
  auto* s = o->AddComponent<Switch>();
  s->OnSprite = onSprite;
  s->OffSprite = offSprite;
  s->Image = picture;
}

void BuildSpeedShot(GameObject* layout) {
  auto* button = ui::WideButton("SpeedShotButton", layout, ui::Face::Blue,
                                {H::SPEED_BUTTON_POS, H::SPEED_BUTTON_SIZE, ui::kBottom});
  GameObject* o = &button->gameObject();
  auto* speed = o->AddComponent<SpeedShotButton>();
  speed->ItemButton = button;
  // Icon at the left, the item's name over its count or price at the right.
  speed->ItemIcon = ui::Image("ItemIcon", o, hudart::ItemAIcon, {{88, 6}, {104, 104}, ui::kLeft}, false);
  auto nameStyle = Line(44, ui::kText);
  nameStyle.fitMin = 26;
  ui::Text("Label", o, TextManager::Instance().TextOr("ItemAName", "Speed Up"), {{60, 32}, {250, 56}}, nameStyle);
  auto* count = ui::Node("Count", o, {{60, -28}, {250, 56}});
  speed->ItemCount = count->id();
  speed->ItemCountValue = ui::Text("ItemCountValue", count, "", {{0, 0}, {250, 56}}, Line(44, ui::kGold));
  // Price lies exactly over Count, so the two can be read just one at a time. SpeedShotButton gets
  // both ids to choose between them.
  auto* price = ui::Node("Price", o, {{60, -28}, {250, 56}});
  speed->ItemPrice = price->id();
  ui::Image("Diamond", price, ui::art::SymbolDiamond, {{-34, 0}, {44, 44}});
  speed->ItemPriceValue = ui::Text("ItemPriceValue", price, "", {{24, 0}, {80, 56}}, Line(44, ui::kWhite));
}

void BuildFinishVolley(GameObject* layout) {
  // The component sits on a holder and not on the button, so button and caption can be switched
  // off by their ids while the component's own object stays active.
  auto* holder = ui::Fill("FinishVolley", layout);
  auto* finish = holder->AddComponent<FinishVolleyButton>();
  // The component learns through these two functions whether finishing is on offer and how to ask
  // for it, so the link to VolleyFinish is made here alone.
  finish->offered = &VolleyFinish::Offered;
  finish->request = &VolleyFinish::Request;
  auto* button = ui::RoundButton(
      "FinishVolleyButton", holder, ui::Face::Gold, ui::art::Icon("FastForward"),
      {{H::SIDE_BUTTON_X, H::FINISH_BUTTON_Y}, {H::SIDE_BUTTON_SIZE, H::SIDE_BUTTON_SIZE}, ui::kBottomLeft},
      [finish] { finish->OnClickButton(); });
  auto style = Line(34, ui::kGold);
  style.fitMin = 20;
  auto* caption = ui::Text("FinishVolleyCaption", holder, TextManager::Instance().TextOr("HudFinishVolley", "FINISH"),
                           {{H::SIDE_BUTTON_X, H::FINISH_CAPTION_Y}, H::FINISH_CAPTION_SIZE, ui::kBottomLeft}, style);
  finish->Button = button->gameObject().id();
  finish->Caption = caption->gameObject().id();
}

// Called for both modes in every build, so most object names exist twice, once under each layout.
// The layouts differ in the BestPlate, the daily plate and the speed button.
GameObject* BuildLayout(const char* name, GameObject* root, bool itemMode, PlayUIButtons& buttons) {
  auto* layout = ui::Fill(name, root);
  auto* score = layout->AddComponent<ScoreInfoUI>();
  BuildTopBar(layout, itemMode, buttons, *score);
  auto* recall = ui::RoundButton(
      "RecallButton", layout, ui::Face::Gold, ui::art::Icon("Recall"),
      {{H::SIDE_BUTTON_X, H::SIDE_BUTTON_Y}, {H::SIDE_BUTTON_SIZE, H::SIDE_BUTTON_SIZE}, ui::kBottomLeft});
  // The button was made without a click handler; the recall is left to this component on the same
  // object.
  recall->gameObject().AddComponent<BallResetButton>();
  // Both switches are built at the same place, so they rely on their components to keep at most
  // one of them visible.
  BuildSwitch<MultiShotOnOffButton>(layout, "MultiShotButton", hudart::MultiShotOn, hudart::MultiShotOff);
  BuildSwitch<TwoShotOnOffButton>(layout, "TwoShotButton", hudart::TwoShotOn, hudart::TwoShotOff);
  if (!itemMode) BuildSpeedShot(layout);
  BuildFinishVolley(layout);
  return layout;
}

// The returned object carries the Picture itself, which BuildHud fetches again for the shot-clear
// banner.
engine::GameObject* Banner(GameObject* root, const char* name, Vec2 size, const char* sprite) {
  return &ui::Image(name, root, sprite, {{H::BANNER_BASE_X, H::BANNER_Y}, size}, false)->gameObject();
}

// Frames the field with four pieces that meet without overlapping, since an overlap of translucent
// pictures would show as a darker strip.
GameObject* BuildShade(GameObject* root) {
  auto* shade = ui::Fill("UIShadow", root);
  ui::Image("Top", shade, hudart::Shade,
            {{0, -H::FIELD_TOP_FROM_TOP * 0.5f}, {layout::SCREEN_WIDTH_PX, H::FIELD_TOP_FROM_TOP}, ui::kTop}, false);
  ui::Image(
      "Bottom", shade, hudart::Shade,
      {{0, H::BOTTOM_LINE_FROM_BOTTOM * 0.5f}, {layout::SCREEN_WIDTH_PX, H::BOTTOM_LINE_FROM_BOTTOM}, ui::kBottom},
      false);
  // The columns beside the field, between the two bands: the field alone stays bright.
  const float height = layout::SCREEN_HEIGHT_PX - H::FIELD_TOP_FROM_TOP - H::BOTTOM_LINE_FROM_BOTTOM;
  // The columns hang from the bottom corners, so their centre is measured upward. With a screen
  // 1920 high, a top band of 300 and a bottom band of 400, the height is 1220 and the centre lies
  // at 400 + 610 = 1010.
  const float y = H::BOTTOM_LINE_FROM_BOTTOM + height * 0.5f;
  ui::Image("Left", shade, hudart::Shade,
            {{H::SIDE_COLUMN_WIDTH * 0.5f, y}, {H::SIDE_COLUMN_WIDTH, height}, ui::kBottomLeft}, false);
  ui::Image("Right", shade, hudart::Shade,
            {{-H::SIDE_COLUMN_WIDTH * 0.5f, y}, {H::SIDE_COLUMN_WIDTH, height}, ui::kBottomRight}, false);
  return shade;
}

// Creation order matters here: later siblings draw over earlier ones, and PlayUIController expects
// the rest to exist. Without a main canvas no HUD is built.
void BuildHud(GameSceneRefs& refs) {
  if (!refs.mainCanvas) return;
  const bool itemMode = ItemModeRun();
  auto* root = ui::Fill("HUD", refs.mainCanvas);
  auto* buttons = root->AddComponent<PlayUIButtons>();
  GameObject* normal = BuildLayout("NormalMode", root, false, *buttons);
  GameObject* item = BuildLayout("ItemMode", root, true, *buttons);
  // Only the mode's layout wakes: the other one's counters and switches never subscribe.
  normal->SetActive(!itemMode);
  item->SetActive(itemMode);

  auto* record = Banner(root, "NewRecord", H::NEW_RECORD_SIZE, hudart::NewRecord);
  ui::Text("Text", record, TextManager::Instance().TextOr("HudNewRecord", "NEW RECORD!"), {{0, -8}, {700, 110}},
           Line(76, ui::kInk));
  auto* newRecord = record->AddComponent<NewRecordDirection>();

  auto* clear = Banner(root, "ShotClear", H::SHOT_CLEAR_SIZE, hudart::ShotClear1);
  auto* shotClear = clear->AddComponent<ShotClearDirection>();
  // Sprites, texts and colours are parallel lists: index 0 belongs to one shot, 1 to two and 2 to
  // three. A change to one list needs the same change in the others.
  shotClear->ShotSprite = {hudart::ShotClear1, hudart::ShotClear2, hudart::ShotClear3};
  shotClear->Image = clear->GetComponent<engine::Picture>();
  // The words sit on the ribbon, under the stars.
  shotClear->Caption = ui::Text("Text", clear, "", {{0, -16}, {760, 96}}, Line(64, ui::kWhite));
  shotClear->ShotText = {TextManager::Instance().TextOr("HudOneShotClear", "ONE SHOT CLEAR!"),
                         TextManager::Instance().TextOr("HudTwoShotClear", "TWO SHOT CLEAR!"),
                         TextManager::Instance().TextOr("HudThreeShotClear", "THREE SHOT CLEAR!")};
  shotClear->ShotTextColor = {ui::kWhite, ui::kInk, ui::kWhite};

  // The boss HUD also gets the normal layout, the one that is active in every mode but Item. A
  // boss run skips BuildFishBox, so the controller hooks set there are not set by it.
  if (BossModeRun())
    BuildBossHud(root, normal);
  else
    BuildFishBox(root, *buttons);
  GameObject* shade = BuildShade(root);
  // The end screens are siblings of the HUD, created after it, so they cover it. They share its
  // PlayUIButtons.
  UIGameOver* over = BuildGameOverScreen(refs.mainCanvas, buttons);
  UIGameClearBoss* clearScreen = BossModeRun() ? BuildGameClearBossScreen(refs.mainCanvas, buttons) : nullptr;

  // Last, so the pieces above have woken (and taken their start positions) before it hides them.
  auto* ui = root->AddComponent<PlayUIController>();
  ui->Canvas = refs.canvas;
  ui->BestScoreDirection = newRecord;
  ui->ShotClearDirection = shotClear;
  ui->GameOver = over;
  // Outside boss runs the reference stays empty, and HudDumpSection then reports "bossClear" as
  // null.
  if (clearScreen) ui->GameClearBoss = clearScreen;
  ui->NormalMode = normal->id();
  ui->ItemMode = item->id();
  ui->UIShadow = shade->id();
}

}  // namespace

// Must run after RegisterGameScene, which drops the steps added so far, and after the step that
// builds the PlayController. Calling it twice without registering the scene again would add the
// step twice and build two HUDs.
void RegisterHud() {
  RegisterPlayScreenTemplates();
  RegisterFishBannerTemplates();
  AddGameSceneBuildStep(BuildHud);
}

nlohmann::json HudDumpSection() {
  auto* ui = engine::GameObject::FindObjectOfType<PlayUIController>();
  if (!ui) return nullptr;
  nlohmann::json out;
  // Compares object ids; anything other than the item layout is reported as "NormalMode".
  out["layout"] = ui->activeLayout() == ui->ItemMode ? "ItemMode" : "NormalMode";
  out["runOver"] = ui->gameOver();
  auto* popups = PopupManager::Instance();
  out["pauseOpen"] = popups && popups->IsOpenedPopup(PopupManager::Popup::Pause);
  out["timeStopped"] = TimeManager::Instance().IsTimeStop();
  // The key is left out, not set to false, when no PlayUIButtons is found. The score keys below
  // behave the same way.
  if (auto* buttons = engine::GameObject::FindObjectOfType<PlayUIButtons>()) out["inBackground"] = buttons->paused();
  out["finishOffered"] = VolleyFinish::Offered();
  if (auto* score = engine::GameObject::FindObjectOfType<ScoreInfoUI>()) {
    out["score"] = score->currentScore();
    out["turn"] = score->currentTurn();
    out["bestScore"] = score->bestScore();
    out["bestTurn"] = score->bestTurn();
  }
  // Stays null when the controller has no game-over screen. When there is one, its values are
  // reported even while it is hidden, with "shown" telling the two cases apart.
  nlohmann::json over;
  if (auto* screen = ui->GameOver.get()) {
    over["shown"] = screen->shown();
    over["continuePrice"] = UIGameOver::ContinuePriceFor(screen->continueAccCount());
    over["continues"] = screen->continueAccCount();
    over["rewardVideoSeconds"] = screen->rewardVideoSecondsLeft();
    over["score"] = screen->CurrentScore.get() ? screen->CurrentScore->text() : std::string();
    // Resolves the id first, so a notice that doesn't exist reads as false. activeSelf is the
    // notice's own switch and doesn't tell whether the screen around it is showing.
    over["bossNotice"] = engine::Engine::Get().Resolve(screen->BossNotice) &&
                         engine::Engine::Get().Resolve(screen->BossNotice)->activeSelf();
    // Without a reward widget the key is missing; with a widget that holds no item it is null.
    if (auto* reward = screen->ItemRewardObj.get())
      over["rewardItem"] = reward->rewardItem() ? nlohmann::json(std::string(ToName(reward->rewardItem()->ItemID)))
                                                : nlohmann::json(nullptr);
  }
  out["gameOver"] = over;
  nlohmann::json clear = nullptr;
  // Unlike the game-over section, this one is filled just while the screen is shown.
  if (auto* screen = ui->GameClearBoss.get(); screen && screen->shown()) {
    // Takes any label reference and gives an empty string for one that was not set.
    const auto text = [](const auto& ref) { return ref.get() ? ref->text() : std::string(); };
    clear = nlohmann::json::object();
    clear["stage"] = text(screen->BossName);
    clear["clearTime"] = text(screen->ClearTimeValue);
    clear["clearSeconds"] = screen->clearTime();
    clear["score"] = screen->targetScore();
    clear["scoreShown"] = text(screen->ScoreValue);
    clear["stars"] = screen->starsShown();
    clear["shotClearIcons"] = screen->shotClearIconsShown();
    clear["reward"] = text(screen->ItemName);
    // A hidden icon may still hold a sprite path, so the path is reported just while the icon is
    // active. Both branches are made json because the conditional needs one common type.
    clear["rewardIcon"] = screen->ItemIcon.get() && screen->ItemIcon->gameObject().activeSelf()
                              ? nlohmann::json(screen->ItemIcon->sprite())
                              : nlohmann::json(nullptr);
    clear["next"] = screen->nextShown();
    // Negative values are reported as 0, so -1 becomes 0; the game-over section passes its seconds
    // on unchanged.
    clear["rewardVideoSeconds"] = std::max(screen->rewardVideoSecondsLeft(), 0);
  }
  out["bossClear"] = clear;
  return out;
}

}  // namespace qb
