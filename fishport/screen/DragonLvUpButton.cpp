/*
 * Shows one dragon's row and passes its buttons on to the port rules. Build creates the objects
 * and keeps their ids, then initDragonButton ties the row to a kind and position, and from
 * OnEnable on a sequence rewrites the clock and the revive button. Clicks go through PortRules,
 * after which the row redraws itself and asks FishingPortManager to refresh what other parts of
 * the screen show. The manager may be absent, so its pointer is tested before use.
 */
#include "fishport/screen/DragonLvUpButton.h"

#include <fmt/format.h>

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "fishport/PortInfo.h"
#include "fishport/PortRules.h"
#include "fishport/screen/FishingPortManager.h"
#include "ui/Buttons.h"
#include "ui/LocalTexts.h"
#include "ui/Widgets.h"

namespace qb {
namespace {

// Does nothing when the object is gone or carries no label, so callers need not check the id
// first.
void RowText(engine::ObjectId id, std::string text) {
  if (engine::GameObject* o = engine::Live(id))
    if (auto* label = o->GetComponent<engine::Label>()) label->SetText(std::move(text));
}

}  // namespace

void DragonLvUpButton::initDragonButton(int kind, int number) {
  DragonId = kind;
  DragonNumber = number;
  // The refresh recounts the dead, so the counter and the DeleteCheck read below are current. It
  // does not reach this row, which joins the manager's row list after this call; hence the row's
  // own ReCountCheck.
  if (FishingPortManager* pm = FishingPortManager::ins()) pm->ReFresh_Conut();
  if (engine::GameObject* icon = engine::Live(NowIcon))
    icon->GetComponent<engine::Picture>()->SetSprite(kind == 3 ? "Textures/FishingPort/btn_little_dragon"
                                                               : "Textures/FishingPort/DragonIcon");
  FD = port::RecordAt(kind, number);
  WriteLevel();
  ReCountCheck();
  engine::SetActive(Revival, FD && FD->DeleteCheck);
}

// The row's clock runs while it shows (a hidden view stops it).
void DragonLvUpButton::OnEnable() { StartSequence(ListTimeUpdate()); }

void DragonLvUpButton::WriteLevel() {
  const FishRecord record = port::RecordAt(DragonId, DragonNumber);
  // With no creature at this position the labels keep their last text.
  if (!record) return;
  const std::string text = port::LevelText(DragonId, *record);
  RowText(LvText, text);
  RowText(NowLvText, text);
}

void DragonLvUpButton::ReCountCheck() {
  // This is the number from the last recount, so callers that changed the fish refresh the manager
  // first. Seven living fish give "7/10" and a fill of 0.7; twelve give "12/10" and a full gauge.
  const int living = port::Living(2);
  RowText(LvUpUseFishText, fmt::format("{}/10", living));
  if (engine::GameObject* gauge = engine::Live(LvUpUseFishGage))
    gauge->GetComponent<engine::Picture>()->SetFillAmount(living >= 10 ? 1.0f : static_cast<float>(living) * 0.1f);
}

engine::Sequence DragonLvUpButton::ListTimeUpdate() {
  for (;;) {
    // The wait comes first in the loop, so the paths that continue below still pause and cannot
    // spin.
    co_await engine::WaitSeconds(TIME_UPDATE_SECONDS);
    FishingPortManager* pm = FishingPortManager::ins();
    // While the dragon view is hidden the sequence stays alive but leaves the labels alone.
    if (!pm || !pm->DragonUiShowCheck) continue;
    const FishRecord record = port::RecordAt(DragonId, DragonNumber);
    if (!record) continue;
    const auto now = engine::DateTime::Now();
    // Death is judged from the deadline and the current time, not from DeleteCheck, so the button
    // can appear before the next recount sets that flag.
    const bool dead = record->IsDeadAt(now);
    engine::SetActive(Revival, dead);
    RowText(FoodListTime, port::TimeLeftText(record->LastTime, now));
  }
}

void DragonLvUpButton::OnClick_LvUpEvent() {
  const auto result = port::LevelUp(DragonId, DragonNumber);
  if (result == port::LevelUpResult::LevelledUp) SoundManager::Play(SoundManager::FX::FX_Init_Ball);
  // The texts are rewritten whatever the result, which does no harm after a refusal. A success
  // also took ten large fish, so the manager's living counts and its size totals both change.
  WriteLevel();
  if (FishingPortManager* pm = FishingPortManager::ins()) {
    pm->ReFresh_Conut();
    pm->UpDataCount();
  }
  ReCountCheck();
}

// Lack of food leads to the shop instead of a message. Otherwise the stock text is rewritten, even
// if the creature had too much time left and no food was used.
void DragonLvUpButton::OnClick_EatFood() {
  FishingPortManager* pm = FishingPortManager::ins();
  const auto result = port::FeedDragon(DragonId, DragonNumber);
  if (result == port::FeedResult::NoFood) {
    if (pm) pm->OnClick_FoodShop_Open();
    return;
  }
  if (result == port::FeedResult::Fed) {
    if (const FishRecord record = port::RecordAt(DragonId, DragonNumber); record && pm)
      pm->PlayCreatureEffect(record->NowFishObj, "HeadBox/HeadAni");
    SoundManager::Play(SoundManager::FX::FX_Fire_Ball);
  }
  if (pm) pm->DragonFoodReCount();
}

void DragonLvUpButton::OnClick_Rivival() {
  // Nothing is charged here. The popup remembers this kind and position and pays when the player
  // confirms.
  if (FishingPortManager* pm = FishingPortManager::ins()) pm->OnClick_Revival_Open(DragonId, DragonNumber);
}

// Widgets are kept as ids, not pointers, so a destroyed one is simply not found later. The texts
// given here are placeholders until initDragonButton and the clock fill them in.
DragonLvUpButton* DragonLvUpButton::Build(engine::GameObject* row) {
  using engine::GameObject;
  auto* self = row->AddComponent<DragonLvUpButton>();
  ui::Sliced("Back", row, "Textures/FishingPort/Row", {{0, 0}, {960, 230}}, 40);
  self->NowIcon =
      ui::Image("NowIcon", row, "Textures/FishingPort/DragonIcon", {{-400, 20}, {130, 130}})->gameObject().id();
  self->LvText =
      ui::Text("LvText", row, "Lv : 1", {{-400, -76}, {150, 44}}, {.size = 30, .color = ui::kGold, .bold = true})
          ->gameObject()
          .id();
  self->NowLvText =
      ui::Text("NowLvText", row, "Lv : 1", {{-190, 66}, {220, 56}}, {.size = 42, .bold = true})->gameObject().id();

  GameObject* food = ui::Node("FoodGrup", row, {{-190, -30}, {240, 150}});
  ui::Image("Timer", food, ui::art::Icon("Timer"), {{-96, 22}, {44, 44}});
  self->FoodListTime = ui::Text("LifeTime", food, "00 : 00 : 00", {{20, 22}, {190, 50}},
                                {.size = 30, .color = ui::kTextDim, .wrap = false, .fitMin = 24})
                           ->gameObject()
                           .id();
  engine::Button* feed = ui::IconButton("Button", food, ui::Face::Green, {{0, -42}, {230, 80}}, ui::art::Icon("Food"),
                                        "Feed", 32, [self] { self->OnClick_EatFood(); });

  GameObject* up = ui::Node("LvUpGrup", row, {{150, 0}, {330, 200}});
  engine::Button* levelUp = ui::IconButton("Button", up, ui::Face::Gold, {{0, 40}, {320, 100}}, ui::art::Icon("Plus"),
                                           "Level Up", 34, [self] { self->OnClick_LvUpEvent(); });
  // The two captions are bound to text keys if the main canvas has the text component; without it
  // they keep their English words.
  if (GameObject* canvas = GameObject::FindWithTag("MainCanvas"))
    if (auto* texts = canvas->GetComponent<ui::LocalTexts>()) {
      texts->Bind(feed->gameObject().FindChild("Label")->GetComponent<engine::Label>(), "FIshingPortButton11", "Feed");
      texts->Bind(levelUp->gameObject().FindChild("Label")->GetComponent<engine::Label>(), "FIshingPortButton10",
                  "Level Up");
    }
  GameObject* gage = ui::Node("Gage", up, {{-40, -50}, {230, 30}});
  ui::Sliced("Gage_Back", gage, "Textures/UI/Gauge_Back", {{0, 0}, {230, 30}}, 20, 1.4f);
  engine::Picture* fill = ui::Image("Gage_On", gage, "Textures/UI/Gauge_Fill", {{0, 0}, {230, 30}}, false);
  // The fill amount that ReCountCheck sets needs a filled picture; the horizontal method makes the
  // bar grow sideways.
  fill->type = engine::Picture::Type::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  self->LvUpUseFishGage = fill->gameObject().id();
  self->LvUpUseFishText =
      ui::Text("Count", up, "0/10", {{120, -50}, {100, 44}}, {.size = 30, .bold = true})->gameObject().id();

  engine::Button* revive = ui::RoundButton("Revival", row, ui::Face::Red, ui::art::Icon("Revival"),
                                           {{405, 0}, {110, 110}}, [self] { self->OnClick_Rivival(); });
  // Hidden until initDragonButton or the clock finds the creature dead.
  revive->gameObject().SetActive(false);
  self->Revival = revive->gameObject().id();
  return self;
}

}  // namespace qb
