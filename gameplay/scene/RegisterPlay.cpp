#include "gameplay/scene/RegisterPlay.h"

#include <set>
#include <string>

#include "core/Constants.h"
#include "engine/Engine.h"
#include "engine/io/DataDirectory.h"
#include "engine/io/Files.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentRef.h"
#include "engine/ui/Label.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "fishport/PortInfo.h"
#include "fishport/tank/CreatureTemplates.h"
#include "gameplay/aim/ShotDirection.h"
#include "gameplay/aim/ShotLine.h"
#include "gameplay/balls/CharacterBase.h"
#include "gameplay/control/PlayController.h"
#include "gameplay/floor/Art.h"
#include "gameplay/floor/GameLayout.h"
#include "gameplay/hints/Hints.h"
#include "gameplay/hud/BallResetButton.h"
#include "gameplay/hud/SpeedShotButton.h"
#include "gameplay/input/InputController.h"
#include "gameplay/input/InputOutCheck.h"
#include "gameplay/input/PlayKeys.h"
#include "gameplay/items/ItemController.h"
#include "gameplay/items/ItemEffects.h"
#include "gameplay/items/ItemSlot.h"
#include "gameplay/scene/GameScene.h"
#include "gameplay/scene/HudBuild.h"
#include "run/CurrentRun.h"
#include "run/DailyDate.h"
#include "run/DailyRecords.h"
#include "services/ScreenShotSharePopup.h"
#include "ui/Counters.h"
#include "ui/Widgets.h"

namespace qb {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// ---- placement of the play objects (world units unless "px") ------------------------------------

/// Degrees: the two-line guide's lines start this far either side of the aim.
constexpr float kTwoLineStartSpread = 30.0f;
constexpr float kShotLineWidth = 0.05f;
constexpr Color kShotLineColor{1, 1, 1, 0.55f};
/// The line-clear bar spans the field.
constexpr Vec2 kItemBBarSize{2.0f * layout::FIELD_HALF_WIDTH - 0.1f, 0.2f};
/// The destroy-area sweeper: a bar spinning about the middle of the board.
constexpr Vec3 kItemCCentre{0.0f, 0.5f, 0.0f};
constexpr Vec2 kItemCArmSize{5.0f, 0.3f};
// Item row, canvas px from the bottom centre of the screen.
constexpr float kSlotY = 150.0f;
constexpr float kSlotSpacing = 220.0f;
constexpr Vec2 kSlotSize{180.0f, 180.0f};

Color Tint(unsigned rgb, float alpha = 1.0f) { return Color::Hex(rgb, alpha); }

/// A plain colour box (its component may give it a picture later).
GameObject* ColourBox(const char* name, GameObject* parent, ui::Box box, Color color) {
  engine::Picture* p = ui::Image(name, parent, "", box, false);
  p->SetColor(color);
  return &p->gameObject();
}

// ---- turn cycle and input -------------------------------------------------------------------------

PlayController* BuildPlayController(GameSceneRefs& refs) {
  auto* o = GameObject::Create("PlayController");
  auto* pc = o->AddComponent<PlayController>();
  pc->characterFactory = refs.characterFactory;
  if (refs.startPosition) pc->StartPosition = refs.startPosition->id();
  if (refs.warningAreaObject) pc->WarningArea = refs.warningAreaObject->id();
  auto* fishGrub = GameObject::Create("FishGrub", o);
  fishGrub->SetActive(false);  // the fish box that shows it is drawn by the play screen
  pc->FishGrub = fishGrub->id();
  if (auto* port = PortInfo::ins()) {
    port->Init();
    port->ShowFishObjects(fishGrub);
  }
  return pc;
}

/// A tap by key: nothing happens unless a tap could press the button now.
void PressButton(GameObject* o) {
  if (auto* b = o ? o->GetComponent<engine::Button>() : nullptr) b->Click();
}

template <class T>
void PressButtonOf() {
  if (auto* c = GameObject::FindObjectOfType<T>()) PressButton(&c->gameObject());
}

void AddInput(GameSceneRefs& refs, PlayController* pc, GameObject* shotDirection) {
  if (refs.touchArea) {
    auto* input = refs.touchArea->AddComponent<InputController>();
    if (refs.ballCheckPointTop) input->BallCheckPointTop = refs.ballCheckPointTop->id();
    if (refs.ballCheckPointBottom) input->BallCheckPointBottom = refs.ballCheckPointBottom->id();
    input->ShotDirection = shotDirection->id();
    input->rewardButtonLock = [ref = engine::ComponentRef<PlayController>(pc)](bool interactive) {
      if (auto* c = ref.get()) c->ButtonLock(interactive);
    };
    auto* keys = refs.touchArea->AddComponent<PlayKeys>();
    keys->pause = [] { PressButton(GameObject::Find("PauseButton")); };
    keys->recall = [] { PressButtonOf<BallResetButton>(); };
    keys->speedUp = [] { PressButtonOf<SpeedShotButton>(); };
    keys->finish = [] { PressButton(GameObject::Find("FinishVolleyButton")); };
  }
  if (refs.inputOutCheck) refs.inputOutCheck->AddComponent<InputOutCheck>();
}

// ---- aim guides -----------------------------------------------------------------------------------

engine::LineRenderer* LineDrawing(GameObject* parent, const char* name) {
  auto* o = GameObject::Create(name, parent);
  auto* r = o->AddComponent<engine::LineRenderer>();
  r->width = kShotLineWidth;
  r->color = kShotLineColor;
  r->sortingOrder = layout::SORT_EFFECT;
  return r;
}

ShotLine* BuildLine(GameObject* pivot, const char* name, float localRotation) {
  auto* o = GameObject::Create(name, pivot);
  o->transform().SetLocalRotation(localRotation);
  auto* line = o->AddComponent<ShotLine>();
  line->NormalLine = LineDrawing(o, "NormalLine")->gameObject().AddComponent<ShotNormalLine>();
  line->ExpandLine = LineDrawing(o, "ExpandLine")->gameObject().AddComponent<ShotExpandLine>();
  return line;
}

GameObject* BuildGuides(GameSceneRefs& refs) {
  const Vec3 start = refs.startPosition ? refs.startPosition->transform().position() : layout::START_POSITION;
  auto* controllerObject = GameObject::Create("ShotDirectionController");
  auto* controller = controllerObject->AddComponent<ShotDirectionController>();

  auto* one = GameObject::Create("ShotDirection");
  one->transform().SetPosition(start);
  auto* guide = one->AddComponent<ShotDirection>();
  guide->Lines.emplace_back(BuildLine(one, "Line", 0.0f));
  guide->Use = true;

  auto* two = GameObject::Create("ShotDirectionRotate");
  two->transform().SetPosition(start);
  auto* rotate = two->AddComponent<ShotDirectionRotate>();
  rotate->Line01 = BuildLine(two, "Line01", kTwoLineStartSpread);
  rotate->Line02 = BuildLine(two, "Line02", -kTwoLineStartSpread);
  rotate->Use = false;

  controller->ShotDirection1 = guide;
  controller->ShotDirection2 = rotate;
  return one;
}

// ---- items ----------------------------------------------------------------------------------------

/// A kinematic trigger that meets only bricks: the danger zone's layer collides with the Brick layer
/// alone, so balls and walls cost the item effects nothing.
GameObject* ItemTrigger(const char* name, GameObject* parent, Vec2 size, std::string_view tag) {
  auto* o = GameObject::Create(name, parent);
  o->SetLayer(Layer::WarningArea);
  if (!tag.empty()) o->SetTag(std::string(tag));
  auto* box = o->AddComponent<engine::BoxCollider2D>();
  box->SetSize(size);
  box->SetTrigger(true);
  o->AddComponent<engine::Rigidbody2D>()->SetKinematic(true);
  return o;
}

ItemSlot* BuildSlot(GameObject* row, int index) {
  // Canvas units inside the 180 slot: the icon sits in the frame's well, the count and price pills on
  // its lower edge, the badges on its upper corners.
  constexpr Vec2 kIconSize{132.0f, 132.0f};
  constexpr Vec2 kBadgeSize{56.0f, 56.0f};
  constexpr float kPlateScale = 1.4f;  // plate border pixels per canvas unit: thinner rims on small pills
  const std::string name = "Slot" + std::to_string(index);
  const float x = (static_cast<float>(index) - 1.5f) * kSlotSpacing;
  auto* o = &ui::Image(name, row, art::ITEM_SLOT, {{x, 0}, kSlotSize}, false)->gameObject();
  auto* slot = o->AddComponent<ItemSlot>();
  auto plate = [&](const char* plateName, GameObject* parent, Vec2 pos, Vec2 size) {
    return &ui::Sliced(plateName, parent, art::NUMBER_PLATE, {pos, size}, art::NUMBER_PLATE_BORDER, kPlateScale)
                ->gameObject();
  };
  // Badges on the upper corners, their centres 62 in from the slot's middle.
  constexpr float kIn = kSlotSize.x * 0.5f - 62;
  auto badge = [&](const char* badgeName, GameObject* parent, Vec2 corner, const char* sprite) {
    const Vec2 offset{corner.x > 0.5f ? -kIn : kIn, -kIn};
    return &ui::Badge(badgeName, parent, sprite, kBadgeSize.x, corner, offset)->gameObject();
  };
  auto number = [&](const char* textName, GameObject* parent, Vec2 pos, Vec2 size) {
    return ui::Text(textName, parent, "", {pos, size}, {.size = 32});
  };

  auto* iconPicture = ui::Image("ItemIcon", o, "", {{0, 4}, kIconSize}, false);
  iconPicture->raycastTarget = true;
  auto* icon = &iconPicture->gameObject();
  slot->ItemIcon = icon->AddComponent<engine::Button>();
  // The whole slot takes the tap for the icon's button (an invisible pad: a tap bubbles up to the button).
  ColourBox("TapArea", icon, {{0, -4}, kSlotSize}, Tint(0xffffff, 0.0f))
      ->GetComponent<engine::Picture>()
      ->raycastTarget = true;
  auto* coolPicture = ui::Image("CoolTime", o, art::ITEM_SLOT_COOL, {{0, 0}, kSlotSize}, false);
  GameObject* cool = &coolPicture->gameObject();
  coolPicture->type = engine::Picture::Type::Filled;
  coolPicture->fillMethod = engine::FillMethod::Radial360;
  coolPicture->fillOrigin = engine::FillOrigin::Top;
  cool->SetActive(false);
  slot->CoolTime = coolPicture;

  auto* count = plate("Count", o, {50, -72}, {76, 46});
  slot->Count = count->id();
  slot->ItemCount = number("ItemCount", count, {0, 0}, {76, 46});
  auto* price = plate("Price", o, {0, -72}, {124, 46});
  slot->Price = price->id();
  ui::Image("Diamond", price, art::DIAMOND, {{-34, 0}, {34, 34}}, false);
  slot->ItemPrice = number("ItemPrice", price, {16, 0}, {80, 46});
  auto* next = badge("NextTurn", o, ui::kTopRight, art::ITEM_SLOT_NEXT_TURN);
  next->SetActive(false);
  slot->NextTurn = next->id();
  // A locked slot is dimmed, with the turns left written large over it and a lock on its corner.
  auto* locked = &ui::Image("EnableCount", o, art::ITEM_SLOT_COOL, {{0, 0}, kSlotSize}, false)->gameObject();
  auto* turnsLeft = locked->AddComponent<engine::Label>("", 72.0f);
  turnsLeft->SetAlignment(engine::TextAnchor::MiddleCenter);
  badge("Lock", locked, ui::kTopLeft, art::ITEM_SLOT_LOCK);
  slot->EnableCount = turnsLeft;
  return slot;
}

void BuildItems(GameSceneRefs& refs, const Vec3& start) {
  // Picture sizes (world units); the colliders keep their own sizes above.
  constexpr Vec2 kItemBBarPicture{2.0f * layout::FIELD_HALF_WIDTH, 0.44f};
  constexpr Vec2 kItemCSweeperPicture{5.2f, 5.2f};
  constexpr Vec2 kItemDNeedlePicture{0.4f, 1.2f};
  constexpr Vec2 kItemDNeedlePivot{0.5f, 30.0f / 360.0f};  // the needle's hub, at the bottom of its art

  auto* bar = ItemTrigger("ItemBCheck", nullptr, kItemBBarSize, Tag::Item_ItemBCheckor);
  bar->transform().SetPosition({0, layout::ITEM_B_BASE_Y, 0});
  auto* barPicture = bar->AddComponent<engine::SpriteRenderer>(art::ITEM_B_BAR, kItemBBarPicture);
  barPicture->sortingOrder = layout::SORT_EFFECT;
  auto* itemB = bar->AddComponent<ItemBCheck>();
  itemB->Picture = barPicture;

  auto* sweeper = GameObject::Create("ItemCCheck");
  sweeper->transform().SetPosition(kItemCCentre);
  auto* itemC = sweeper->AddComponent<ItemCCheck>();
  auto* area = ItemTrigger("DestroyArea", sweeper, kItemCArmSize, {});
  auto* arm = area->AddComponent<engine::SpriteRenderer>(art::ITEM_C_SWEEPER, kItemCSweeperPicture);
  arm->color = Tint(0xffffff, 0.9f);
  arm->sortingOrder = layout::SORT_EFFECT;
  itemC->DestroyArea = area->AddComponent<ItemCCheckDestroyArea>();

  auto* indicator = GameObject::Create("ItemDCheck");
  indicator->transform().SetPosition(start);
  auto* needle = GameObject::Create("Needle", indicator);
  auto* needlePicture = needle->AddComponent<engine::SpriteRenderer>(art::ITEM_D_NEEDLE, kItemDNeedlePicture);
  needlePicture->pivot = kItemDNeedlePivot;
  needlePicture->sortingOrder = layout::SORT_EFFECT;
  auto* itemD = indicator->AddComponent<ItemDCheck>();

  if (!refs.mainCanvas) return;
  auto* row = GameObject::Create("ItemController", refs.mainCanvas);
  engine::RectTransform::Of(*row).Place({0.5f, 0.0f}, {0, kSlotY}, {4 * kSlotSpacing, kSlotSize.y});
  auto* controller = row->AddComponent<ItemController>();
  for (int i = 0; i < 4; ++i) controller->ItemSlotList.emplace_back(BuildSlot(row, i));
  controller->ItemBCheck = itemB;
  controller->ItemCCheck = itemC;
  controller->ItemDCheck = itemD;
}

// ---- hints ----------------------------------------------------------------------------------------

void BuildHints(GameSceneRefs& refs) {
  if (!refs.mainCanvas) return;
  auto* hints = ui::Fill("Hints", refs.mainCanvas);
  // Hint pictures never take a touch: aiming must work through them.
  ColourBox("StartDirection", hints, {{0, 200}, {640, 180}}, Tint(0xffb830))->AddComponent<StartDirection>();
  auto* bar = ColourBox("TouchEffectDirection", hints, {{0, 330}, {720, 14}, ui::kBottom}, Tint(0xffffff, 0.5f));
  bar->AddComponent<TouchEffectDirection>();
  auto* marks = ui::Node("TouchMarks", hints, {{0, 360}, {400, 40}, ui::kBottom});
  ColourBox("TouchMark", marks, {{0, 0}, {28, 28}}, Tint(0xffd166))->AddComponent<TouchMark>();
  auto* finger = ColourBox("TouchFingerDirection", marks, {{-kTouchHintTravel, 60}, {70, 90}}, Tint(0xffffff, 0.9f));
  finger->AddComponent<TouchFingerDirection>();
  auto* eff = ColourBox("TouchFingerEff", finger, {{0, 0}, {60, 60}}, Tint(0xffffff, 0.5f));
  eff->AddComponent<TouchFingerEff>();
}

void BuildPlay(GameSceneRefs& refs) {
  PlayController* pc = BuildPlayController(refs);
  GameObject* shotDirection = BuildGuides(refs);
  AddInput(refs, pc, shotDirection);
  const Vec3 start = refs.startPosition ? refs.startPosition->transform().position() : layout::START_POSITION;
  BuildItems(refs, start);
  BuildHints(refs);
}

}  // namespace

void RegisterPlay() {
  RegisterCreatureTemplates();  // the run's creatures swim in the fish box
  // A daily result shared as a screenshot takes its replay along, so others can check it.
  ScreenShotSharePopup::SetAttachmentSource([]() -> std::optional<std::filesystem::path> {
    const RunValues& run = CurrentRun::Instance().values();
    if (run.mode != ModeType::Daily) return std::nullopt;
    const auto day = DailyRecords::ReplayPath(run.dailyDate);
    if (!run.dailyPractice && daily::IsDate(run.dailyDate) && engine::Files::Exists(day)) return day;
    return engine::DataDirectory::Path() / "replay.json";
  });
  RegisterGameScene();
  AddGameSceneBuildStep(BuildPlay);
  RegisterHud();
}

namespace {
nlohmann::json DailyDump() {
  const RunValues& run = CurrentRun::Instance().values();
  if (run.mode != ModeType::Daily) return nullptr;
  return {{"date", run.dailyDate}, {"practice", run.dailyPractice}};
}
}  // namespace

nlohmann::json RunDumpSection() {
  auto* pc = engine::GameObject::FindObjectOfType<PlayController>();
  if (!pc) return nullptr;
  const Vec3 p = pc->launchPoint();
  // The kinds of the ball objects the run holds: what its volleys fire.
  std::set<std::string> kinds;
  for (const CharacterBase* ball : pc->balls())
    if (ball) kinds.insert(ball->gameObject().name());
  return {{"mode", std::string(ToName(pc->mode()))},
          {"ball", std::string(ToName(pc->currentBallID()))},
          {"ballKinds", kinds},
          {"turn", pc->turn()},
          {"score", pc->score()},
          {"balls", pc->ballCount()},
          {"launchPoint", {{"x", p.x}, {"y", p.y}}},
          {"state", std::string(RunStateName(pc->state()))},
          {"daily", DailyDump()}};
}

nlohmann::json AimDumpSection() {
  auto* input = engine::GameObject::FindObjectOfType<InputController>();
  if (!input) return nullptr;
  return {{"angle", input->angle()},
          {"moveRate", input->moveRate()},
          {"inputEnable", input->inputEnable()},
          {"keyAim", input->keyAim()}};
}

}  // namespace qb
