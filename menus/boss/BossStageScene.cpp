/*
 * Builds the stage list for the series handed over by the previous scene and handles the presses
 * on it. The scene builder creates the controller first, then the frame, the totals and a tile for
 * each stage, filling the controller's tile list and last played index as it goes. A tile press
 * looks its stage up by id and passes it to the controller, which either explains the lock or
 * hands series and stage over to the game scene. Once the controller starts to leave, further
 * presses do nothing.
 */
#include "menus/boss/BossStageScene.h"

#include <fmt/format.h>

#include <algorithm>
#include <any>
#include <string>

#include "boss/BossDataManager.h"
#include "core/Constants.h"
#include "core/GameSceneManager.h"
#include "core/MessageManager.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TempDataManager.h"
#include "core/TextManager.h"
#include "engine/Engine.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "menus/boss/BossModePanel.h"
#include "menus/boss/BossSelectLook.h"
#include "menus/boss/BossSeries.h"
#include "menus/boss/BossStageMiniature.h"
#include "menus/main/SetupCamera.h"
#include "profile/UserManager.h"
#include "services/AnalyticsManager.h"
#include "ui/Art.h"
#include "ui/LocalTexts.h"
#include "ui/Palette.h"
#include "ui/Tabs.h"
#include "ui/Widgets.h"

namespace qb {

namespace {

using engine::GameObject;
using engine::Vec2;

// Layout, canvas units from the screen centre (y up); a tile's parts from the tile's centre.
constexpr float kStageHeaderY = 724;
constexpr float kSummaryY = 610;
constexpr Vec2 kListPos{0, -190};
constexpr Vec2 kListSize{1020, 1480};
constexpr int kColumns = 3;
// Three tiles and two gaps take 960 of the list's 1020 units, so a wider tile or gap has to be
// checked against that width.
constexpr Vec2 kTileSize{300, 400};
constexpr float kTileGap = 30;
constexpr float kListPad = 24;  // above the first row and below the last
constexpr Vec2 kFieldPos{0, 42};
// 210 / 7 and 250 / 10 make slots of 30 by 25, the same 1.2 ratio as 0.9 to 0.75; keep it when
// resizing, or the miniature is stretched.
constexpr Vec2 kFieldSize{210, 250};  // the field's 7 x 10 slots of 0.9 x 0.75
constexpr float kNameY = -121, kStarsY = -163;

ModeType ModeInHand() {
  const std::any mode = TempDataManager::Instance().GetData(TempDataManager::Key::Mode);
  // The pointer form of any_cast gives null for an empty value or another type where the reference
  // form would throw.
  const ModeType* m = std::any_cast<ModeType>(&mode);
  return m && IsBossMode(*m) ? *m : ModeType::BossA;
}

BossStageController* Controller() { return GameObject::FindObjectOfType<BossStageController>(); }

// Builds one tile and records it with the controller. Lock and stars are read from the profile
// once here, so the tile shows the state at the time the list was built.
void BuildTile(GameObject* content, BossStageController* controller, const BossData& stage, int index,
               int lastPlayedNumber) {
  const bool locked = bossselect::IsStageLocked(stage);
  const int stars = bossselect::EarnedStars(stage);
  const int column = index % kColumns, row = index / kColumns;

  GameObject* tile = GameObject::Create(stage.Name2(), content);
  auto& rect = engine::RectTransform::Of(*tile);
  // Anchor and pivot are both at the top centre, so a tile's y is simply its distance from the
  // content's top, negated. The columns land at x -330, 0 and 330.
  rect.SetAnchors({0.5f, 1}, {0.5f, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta(kTileSize);
  rect.SetAnchoredPosition({(static_cast<float>(column) - (kColumns - 1) * 0.5f) * (kTileSize.x + kTileGap),
                            -BossStageController::TileTop(index)});
  (void)row;

  // The stored number falls back to 0 when the series has none, which matches no tile as long as
  // stage numbers start at 1.
  const bool last = stage.Number == lastPlayedNumber;
  // Added before the frame so that it lies behind it; being 70 larger, it shows 35 units on each
  // side.
  if (last) ui::Image("LastPlayed", tile, "Textures/UI/SelectedGlow", {{0, 0}, kTileSize + Vec2{70, 70}}, false);
  engine::Picture* frame =
      ui::Image("Frame", tile, "Textures/BossSelect/Tile_" + stage.Type, {{0, 0}, kTileSize}, false);
  // The frame catches touches for the tile, which is why the stars and the lock pictures laid over
  // it turn theirs off.
  frame->raycastTarget = true;
  auto* button = tile->AddComponent<BossStageButton>();
  button->BossID = stage.BossID();
  button->Set(locked, stars);
  auto* press = tile->AddComponent<engine::Button>();
  press->onClick.AddListener([button] { button->OnClickButton(); });

  BuildStageMiniature(tile, stage, kFieldPos, kFieldSize);
  ui::ShadowText("Name", tile, stage.Name2(), {{0, kNameY}, {240, 46}},
                 {.size = 40, .color = locked ? ui::kTextDim : ui::kWhite, .bold = true, .wrap = false});
  GameObject* row3 = ui::Node("Stars", tile, {{0, kStarsY}, {200, 50}});
  for (int s = 0; s < 3; ++s) {
    engine::Picture* star =
        ui::Image(fmt::format("Star_{}", s), row3, ui::art::SymbolStar, {{(s - 1) * 46.0f, 0}, {40, 40}});
    star->raycastTarget = false;
    // Stars not earned are darkened rather than left out: with 2 earned, only Star_2 is dark.
    if (s >= stars) star->SetColor({0.25f, 0.28f, 0.42f, 0.9f});
  }
  if (locked) {
    // The shade covers just the miniature, so the name and the stars stay uncovered on a locked
    // tile.
    engine::Picture* shade = ui::Image("Lock", tile, "", {kFieldPos, kFieldSize}, false);
    shade->SetColor({0.01f, 0.02f, 0.06f, 0.62f});
    shade->raycastTarget = false;
    ui::Image("Icon", &shade->gameObject(), ui::art::Icon("Lock"), {{0, 0}, {104, 104}})->raycastTarget = false;
  }
  // Tiles must be added in index order, since a position in this list is also what TileTop and
  // LastPlayedIndex count by.
  controller->Tiles.push_back(tile->id());
  if (last) controller->LastPlayedIndex = index;
}

void BuildSummary(GameObject* canvas, ModeType mode, const std::vector<const BossData*>* stages) {
  int count = 0, stars = 0;
  // Without a stage list both totals stay 0. With 10 stages the stars are counted out of 30.
  if (stages) {
    count = static_cast<int>(stages->size());
    for (const BossData* s : *stages) stars += bossselect::EarnedStars(*s);
  }
  GameObject* summary = ui::Node("Summary", canvas, {{0, kSummaryY}, {900, 90}});
  bossselect::IconCount("Cleared", summary, {{-190, 0}, {340, 84}}, ui::art::Icon("Check"),
                        fmt::format("{} / {}", UserManager::Instance().GetBossClearStageCount(mode), count), 46);
  bossselect::IconCount("Stars", summary, {{190, 0}, {340, 84}}, ui::art::SymbolStar,
                        fmt::format("{} / {}", stars, count * 3), 46);
}

}  // namespace

// ---- tiles and the controller --------------------------------------------------------------------------

void BossStageButton::OnClickButton() {
  const BossData* stage = BossDataManager::Instance().GetBossData(BossID);
  BossStageController* controller = Controller();
  // The lock passed on is the one set when the tile was built. An unknown id or a missing
  // controller makes the press do nothing.
  if (stage && controller) controller->OnClickStage(*stage, _locked);
}

float BossStageController::TileTop(int index) {
  // The integer division gives the row: tiles 0 to 2 start at 24, tiles 3 to 5 at 454.
  return kListPad + static_cast<float>(index / kColumns) * (kTileSize.y + kTileGap);
}

void BossStageController::Start() {
  // Gives the back key the same handler as the on-screen button.
  if (PopupManager* popups = PopupManager::Instance())
    popups->SetBackAction(gameObject().id(), [this] { OnClickBack(); });
  // Relies on the scene builder having set the index and the scroll view before this runs.
  if (LastPlayedIndex >= 0) ShowTile(LastPlayedIndex);
}

void BossStageController::ShowTile(int index) {
  GameObject* o = engine::Live(Stages);
  auto* scroll = o ? o->GetComponent<engine::ScrollView>() : nullptr;
  if (!scroll) return;
  // The tile's middle in the list's middle; the list's own limits keep the first and last rows in place.
  const float middle = TileTop(index) + kTileSize.y * 0.5f;
  // Tile 12 starts at 1744, so its middle is 1944 and the offset 1204. Tile 0 asks for -516, which
  // the list's limits have to bring back to its top.
  scroll->SetScrollOffset(middle - kListSize.y * 0.5f);
}

void BossStageController::OnClickBack() {
  if (_leaving) return;  // the button and the back key in one frame leave once
  _leaving = true;
  SoundManager::Play();
  AnalyticsManager::Instance().SendView(AnalyticsManager::SceneName::Main);
  // Asked before the load, so the request is already waiting when the main menu comes up.
  RequestBossModePanelOnMainMenu();
  MessageManager::Instance().Clear();
  GameSceneManager::Load(SceneIndex::MainScene);
}

void BossStageController::OnClickStage(const BossData& stage, bool locked) {
  // The flag is shared with the back action, so a second tile press, or one after back, can't
  // start another load.
  if (_leaving) return;
  SoundManager::Play();
  // This branch leaves the flag alone, so the list stays usable after the notice.
  if (locked) {
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    auto& texts = TextManager::Instance();
    std::string text;
    // A tile is locked for one of two reasons. The closed series is tested first because clearing
    // the earlier stage wouldn't help while it is closed.
    if (!bossselect::IsSeriesOpen(Mode)) {
      text = texts.TextOr("BossSeriesClosed", "Open this series on the boss mode page first.");
    } else {
      const BossData* before = BossDataManager::Instance().GetBossData(stage.LinkStage());
      // With A-01 before A-02, the fallback text reads "Clear A-01 first" and "to open A-02." on
      // two lines. A linked stage that can't be found shows as "?".
      text = bossselect::FillFormat(texts.TextOr("BossStageLocked", "Clear {0} first\nto open {1}."),
                                    before ? before->Name2() : std::string("?"), stage.Name2());
    }
    popups->ShowNoticePopup(NoticePopup::ButtonType::OK, text);
    return;
  }
  _leaving = true;
  auto& hand = TempDataManager::Instance();
  // Series and stage must both be in the store before the game scene is loaded, since this is how
  // the choice is handed over.
  hand.PushData(TempDataManager::Key::Mode, Mode);
  hand.PushData(TempDataManager::Key::BossID, stage.BossID());
  MessageManager::Instance().Clear();
  if (PopupManager* popups = PopupManager::Instance()) popups->ShowLoading(false);
  GameSceneManager::Load(SceneIndex::GameScene);
}

// ---- the scene -----------------------------------------------------------------------------------------

void BuildBossStageScene(engine::Scene&) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::Camera>()->backgroundColor = engine::Color::Hex(0x0a0418);
  cam->AddComponent<SetupCamera>();

  const ModeType mode = ModeInHand();
  GameObject* canvas = ui::MainCanvas();
  auto* texts = canvas->AddComponent<ui::LocalTexts>();
  // Created before the frame because the back button's callback holds this pointer.
  auto* controller = canvas->AddComponent<BossStageController>();
  controller->Mode = mode;

  const std::string letter = bossselect::SeriesLetter(mode);
  engine::Label* title = bossselect::BuildFrame(canvas, kStageHeaderY, 700, bossselect::SeriesTitle(mode),
                                                [controller] { controller->OnClickBack(); });
  ui::FitText(title, 34, 58);
  // The key matches the one SeriesTitle looks up, so the bound text and the first text agree;
  // change them together.
  texts->Bind(title, "BossSeries" + letter, bossselect::SeriesTitle(mode));

  // May be null; the summary and the tile loop both allow for that and leave an empty list.
  const auto* stages = BossDataManager::Instance().GetBossEnumerator(mode);
  BuildSummary(canvas, mode, stages);

  GameObject* viewport = ui::Node("Stages", canvas, {kListPos, kListSize});
  GameObject* content = ui::VerticalScrollContent(viewport);
  auto& rect = engine::RectTransform::Of(*content);
  controller->Stages = viewport->id();

  const int lastNumber = engine::Settings().GetInt(bossselect::LastPlayedNumberKey(mode), 0);
  int count = 0;
  if (stages)
    for (const BossData* stage : *stages) BuildTile(content, controller, *stage, count++, lastNumber);
  // Rounds up to whole rows. 10 stages make 4 rows, so the last row starts at 1314 and the content
  // is 1314 + 400 + 24 = 1738 high; with no stages it is 0.
  const int rows = (count + kColumns - 1) / kColumns;
  rect.SetSizeDelta({0, rows > 0 ? BossStageController::TileTop(rows * kColumns - 1) + kTileSize.y + kListPad : 0});
}

void RegisterBossStageScene() {
  // The name has to be registered before GameSceneManager is asked to load this scene.
  engine::Engine::Get().scenes().Register(std::string(SceneIndex::BossStageScene), BuildBossStageScene);
}

}  // namespace qb
