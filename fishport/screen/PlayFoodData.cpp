/*
 * Counts down to the soonest feeding deadline among the port's creatures. Start publishes the
 * component as the shown timer and runs UpDataFoodTime, which scans the record lists and keeps
 * only the kind and index of the record it picks. FixedUpdate looks the record up again by those
 * two numbers and writes its remaining time. The pair is a position, not a reference, so the scan
 * has to run again when the lists change; RefreshIfShown does that for callers that hold no timer.
 */
#include "fishport/screen/PlayFoodData.h"

#include "core/Constants.h"
#include "core/GameSceneManager.h"
#include "core/MessageManager.h"
#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentRef.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "fishport/PortInfo.h"
#include "fishport/PortRules.h"
#include "services/AnalyticsManager.h"
#include "ui/Widgets.h"

namespace qb {
namespace {

engine::ComponentRef<PlayFoodData>& Shown() {
  static engine::ComponentRef<PlayFoodData> shown;
  return shown;
}

constexpr const char* kNothing = "00 : 00 : 00";

}  // namespace

PlayFoodData* PlayFoodData::ins() { return Shown().get(); }

void PlayFoodData::RefreshIfShown() {
  if (PlayFoodData* timer = ins()) timer->UpDataFoodTime();
}

void PlayFoodData::Start() {
  Shown() = engine::ComponentRef<PlayFoodData>(this);
  UpDataFoodTime();
}

void PlayFoodData::OnDestroy() {
  // Only the registered timer clears the reference, so one destroyed after its successor has
  // started leaves the successor in place.
  if (Shown().get() == this) Shown() = {};
}

void PlayFoodData::UpDataFoodTime() {
  PortInfo& port = *PortInfo::ins();
  if (!port.IsLoaded()) port.Init();
  const auto now = engine::DateTime::Now();
  // The limit shrinks to each nearer deadline found: with deadlines 60, 8 and 5 hours away, 60 is
  // beyond the limit, 8 is taken, then 5 replaces it. Deadlines already passed are skipped, and on
  // a tie the first one found stays.
  auto limit = now.AddHours(port::FEED_LIMIT_HOURS);
  listId = listIndex = -1;
  for (int k = 0; k < PortInfo::KIND_COUNT; ++k) {
    const auto& list = port.FishList[static_cast<std::size_t>(k)];
    for (std::size_t i = 0; i < list.size(); ++i) {
      const auto deadline = list[i]->LastTime;
      if (deadline > now && deadline < limit) {
        limit = deadline;
        listId = k;
        listIndex = static_cast<int>(i);
      }
    }
  }
  TimeCheck = listId >= 0;
  // Written here once, because FixedUpdate returns early while TimeCheck is false and would leave
  // the last countdown standing.
  if (!TimeCheck)
    if (engine::GameObject* o = engine::Live(TimeText)) o->GetComponent<engine::Label>()->SetText(kNothing);
}

void PlayFoodData::FixedUpdate() {
  if (!TimeCheck) return;
  const FishRecord record = port::RecordAt(listId, listIndex);
  engine::GameObject* o = engine::Live(TimeText);
  if (!o) return;
  o->GetComponent<engine::Label>()->SetText(record ? port::TimeLeftText(record->LastTime, engine::DateTime::Now())
                                                   : kNothing);
}

void PlayFoodData::GoFishPort() {
  SoundManager::Play(SoundManager::FX::FX_PlayUI_ButtonClick);
  AnalyticsManager::Instance().SendView(AnalyticsManager::SceneName::FhisPort);
  MessageManager::Instance().Clear();
  GameSceneManager::Load(SceneIndex::FishingPort);
}

PlayFoodData* BuildFoodTimer(engine::GameObject* parent, float x, float y) {
  engine::Picture* plate = ui::Sliced("PlayFoodData", parent, "Textures/HUD/Plate", {{x, y}, {250, 70}}, 30, 1.4f);
  // The Button is added to the plate's own object, so the plate has to receive the touch.
  plate->raycastTarget = true;
  engine::GameObject* o = &plate->gameObject();
  auto* timer = o->AddComponent<PlayFoodData>();
  ui::Image("Icon", o, "Textures/FishingPort/Food_0", {{-92, 0}, {54, 54}});
  timer->TimeText = ui::Text("Time", o, kNothing, {{28, 0}, {180, 56}},
                             {.size = 30, .color = ui::kGold, .bold = true, .wrap = false, .fitMin = 24})
                        ->gameObject()
                        .id();
  o->AddComponent<engine::Button>()->onClick.AddListener([timer] { timer->GoFishPort(); });
  return timer;
}

}  // namespace qb
