/*
 * Builds the sliding fish box and keeps its numbers in step with the port. Build creates the whole
 * tree once and stores the ids of the parts that change; the other methods look those ids up when
 * they need them. Start fills in the first values, a press on the handle moves the box, and a
 * press on a merge button changes the port's creatures and then rewrites both sets of counts. The
 * creatures themselves belong to the port, and the box holds only copies of the numbers.
 */
#include "gameplay/hud/PlayFishBox.h"

#include <fmt/format.h>

#include <functional>
#include <string>

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "fishport/PortInfo.h"
#include "fishport/PortRules.h"
#include "services/AnalyticsManager.h"
#include "ui/Buttons.h"
#include "ui/Panels.h"
#include "ui/Widgets.h"

namespace qb {
namespace {

using engine::GameObject;

constexpr float kBoxWidth = 828, kBoxHeight = 1000;
constexpr float kStrip = 175;  // what shows when closed: the handle's column
constexpr float kTankScale = 80;
// The handle sits high in the column, clear of where a finger slides off the field while aiming low.
constexpr float kHandleY = 380;

// Resolves the id at each use, so a part that is gone gives null and the caller skips it instead
// of following a stale pointer.
template <class T>
T* BoxPart(engine::ObjectId id) {
  GameObject* o = engine::Live(id);
  return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

void PlayFishBox::Start() {
  UpDateCount();
  ReFresh_Conut();
}

void PlayFishBox::OnClick_My_FishBox(engine::ObjectId button) {
  // The first press fixes which object is the handle; ids passed later are ignored.
  if (!_fishOpenBUtton.valid()) _fishOpenBUtton = button;
  const bool wasOut = _MyFishShowCheck;
  _MyFishShowCheck = !_MyFishShowCheck;
  // The constants count from the screen's left edge but local x counts from its centre, hence the
  // 540. Closed gives 905 - 540 = 365, leaving 1080 - 905 = 175 units visible, which is kStrip.
  // Open gives 252 - 540 = -288, and 252 + 828 = 1080 puts the right edge flush with the screen. A
  // change of box width or strip must keep these sums.
  engine::Tweens().MoveLocalX(&gameObject(), (wasOut ? CLOSED_X : OPEN_X) - 540.0f, SLIDE_SECONDS);
  if (GameObject* handle = engine::Live(_fishOpenBUtton); handle && !handle->children().empty())
    engine::Tweens().RotateLocal(handle->children().front(), wasOut ? -90.0f : 90.0f, SLIDE_SECONDS);
  if (_MyFishShowCheck) ReFresh_Conut();
}

// List k belongs to label k, so FishList needs at least five entries in that order. Counts is
// updated even when its label is gone.
void PlayFishBox::UpDateCount() {
  const auto& lists = PortInfo::ins()->FishList;
  for (std::size_t k = 0; k < SizeTexts.size(); ++k) {
    Counts[k] = static_cast<int>(lists[k].size());
    if (auto* label = BoxPart<engine::Label>(SizeTexts[k])) label->SetText(std::to_string(Counts[k]));
  }
}

void PlayFishBox::ReFresh_Conut() {
  PortInfo::ins()->NoDieFishReCount();
  const int evolvable = port::EvolvableCount();
  for (int slot = 0; slot < 4; ++slot) {
    const auto s = static_cast<std::size_t>(slot);
    // Slots 0 to 2 show the living creatures of that kind; slot 3 shows how many can evolve and
    // needs just one.
    const int count = slot < 3 ? port::Living(slot) : evolvable;
    if (auto* label = BoxPart<engine::Label>(FishCount[s]))
      label->SetText(fmt::format("{}/{}", count, slot < 3 ? 10 : 1));
    // The threshold comes from port::MERGE_COUNT, while the "/10" text and the 0.1 gauge step are
    // literals; changing one means changing all three.
    const bool enabled = slot < 3 ? count >= port::MERGE_COUNT : count > 0;
    if (auto* button = BoxPart<engine::Button>(FishItemButton[s])) {
      // This runs after every merge and opening, so old listeners are cleared first; otherwise one
      // press would start several merges. A disabled button simply has no listener.
      button->onClick.RemoveAllListeners();
      if (enabled) button->onClick.AddListener([this, slot] { OnClick_ChangeFish(slot); });
    }
    if (auto* face = BoxPart<engine::Picture>(FishItemButton[s]))
      face->SetSprite(enabled ? "Textures/FishingPort/Button_On" : "Textures/FishingPort/Button_Off");
    if (auto* gauge = BoxPart<engine::Picture>(FishUpGage[s]))
      gauge->SetFillAmount(enabled ? 1.0f : slot < 3 ? static_cast<float>(count) * 0.1f : 0.0f);
  }
}

// Slot indexes kLabels directly and must be 0 to 3. Sound and event depend on a merge having
// happened, but the numbers are refreshed either way.
void PlayFishBox::OnClick_ChangeFish(int slot) {
  static constexpr std::string_view kLabels[4] = {
      AnalyticsManager::LabelName::Click_S_Change_M, AnalyticsManager::LabelName::Click_M_Change_L,
      AnalyticsManager::LabelName::Click_L_Change_E, AnalyticsManager::LabelName::Click_E_Change_D};
  if (port::ChangeFish(slot, engine::Live(FishGrub)) != port::MergeResult::None) {
    SoundManager::Play(SoundManager::FX::FX_Init_Ball);
    AnalyticsManager::Instance().SendEvent(AnalyticsManager::ActionName::myFhisStat, kLabels[slot]);
  }
  ReFresh_Conut();
  UpDateCount();
}

PlayFishBox* PlayFishBox::Build(GameObject* hud) {
  // The box hangs from the screen's left edge by its own left edge, so its x reads from the left.
  GameObject* box = GameObject::Create("FishBox", hud);
  engine::RectTransform::Of(*box).Place({0.5f, 0.5f}, {CLOSED_X - 540.0f, -60}, {kBoxWidth, kBoxHeight}, {0, 0.5f});
  auto* self = box->AddComponent<PlayFishBox>();

  // Child positions count from the box's centre: 48 - 414 = -366 puts the 96 wide handle at 0 to
  // 96 from the left edge, inside the strip that stays visible.
  engine::Picture* handle =
      ui::Image("Handle", box, "Textures/HUD/FishBox_Handle", {{48 - kBoxWidth * 0.5f, kHandleY}, {96, 200}}, false);
  handle->raycastTarget = true;
  GameObject* handleObject = &handle->gameObject();
  // The arrow points down at rest; turned -90 it says "pull out", turned 90 "push back".
  GameObject* arrow = ui::Node("Arrow", handleObject, {{0, 0}, {56, 56}});
  // The outer node carries the turn and the picture inside keeps a fixed 180, so the slide tween
  // can use plain -90 and 90. This node must stay the handle's first child, since
  // OnClick_My_FishBox turns children().front().
  arrow->transform().SetLocalRotation(-90);
  ui::Image("Picture", arrow, ui::art::Icon("ArrowUp"), {{0, 0}, {56, 56}})
      ->gameObject()
      .transform()
      .SetLocalRotation(180);
  handleObject->AddComponent<engine::Button>()->onClick.AddListener(
      [self, id = handleObject->id()] { self->OnClick_My_FishBox(id); });

  // The panel fills what the strip leaves: 828 - 175 = 653 wide, centred at 175 + 326.5 - 414 =
  // 87.5.
  const float panelWidth = kBoxWidth - kStrip;
  GameObject* panel =
      &ui::Panel("Panel", box, {{kStrip + panelWidth * 0.5f - kBoxWidth * 0.5f, 0}, {panelWidth, kBoxHeight}})
           ->gameObject();

  GameObject* sizes = ui::Node("Sizes", panel, {{0, 430}, {610, 70}});
  const char* labels[5] = {"S", "M", "L", "E", "D"};
  const char* names[5] = {"Size_S", "Size_M", "Size_L", "Size_E", "Size_D"};
  for (int k = 0; k < 5; ++k) {
    // Five columns run from -244 to 244, 122 apart, so the 114 wide plates leave gaps of 8.
    const float x = -244.0f + 122.0f * static_cast<float>(k);
    ui::Sliced(std::string(names[k]) + "Plate", sizes, ui::art::Plate, {{x, 0}, {114, 62}}, 30, 1.6f);
    ui::Text(std::string(names[k]) + "Label", sizes, labels[k], {{x - 30, 0}, {40, 50}},
             {.size = 28, .color = ui::kGold, .bold = true});
    self->SizeTexts[static_cast<std::size_t>(k)] =
        ui::Text(names[k], sizes, "0", {{x + 16, 0}, {70, 50}}, {.size = 30, .bold = true})->gameObject().id();
  }

  GameObject* tank =
      &ui::Sliced("Tank", panel, "Textures/FishingPort/Tank", {{0, 90}, {610, 560}}, 80, 1.6f)->gameObject();
  GameObject* water = ui::Node("Water", tank, {{0, 0}, {580, 530}});
  // The mask clips creatures to the water, which is 15 units smaller than the tank on each side.
  water->AddComponent<engine::RectMask>();
  GameObject* grub = ui::Node("FishGrub", water, {{0, 0}, {0, 0}});
  // One local unit under this node is drawn as 80 canvas units, so creatures parented here keep
  // their own small coordinates.
  grub->transform().SetLocalScale({kTankScale, kTankScale, 1});
  self->FishGrub = grub->id();

  GameObject* merge = ui::Node("Merge", panel, {{0, -330}, {610, 300}});
  const char* captions[4] = {"S > M", "M > L", "L > E", "E > D"};
  for (int i = 0; i < 4; ++i) {
    const auto s = static_cast<std::size_t>(i);
    // Rows sit at 111, 37, -37 and -111; at 66 high they leave 8 between them.
    GameObject* item =
        ui::Node(fmt::format("Item_{}", i), merge, {{0, 111.0f - 74.0f * static_cast<float>(i)}, {600, 66}});
    ui::Text("Caption", item, captions[i], {{-240, 0}, {110, 50}}, {.size = 28, .color = ui::kGold, .bold = true});
    GameObject* gage = ui::Node("Gage", item, {{-60, 0}, {220, 26}});
    ui::Sliced("Gage_Back", gage, "Textures/UI/Gauge_Back", {{0, 0}, {220, 26}}, 20, 1.6f);
    engine::Picture* fill = ui::Image("Gage_On", gage, "Textures/UI/Gauge_Fill", {{0, 0}, {220, 26}}, false);
    fill->type = engine::Picture::Type::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->SetFillAmount(0);
    self->FishUpGage[s] = fill->gameObject().id();
    self->FishCount[s] =
        ui::Text("Count", item, i < 3 ? "0/10" : "0/1", {{105, 0}, {100, 50}}, {.size = 28, .bold = true})
            ->gameObject()
            .id();
    engine::Picture* face = ui::Image("Button", item, "Textures/FishingPort/Button_Off", {{235, 0}, {130, 62}}, false);
    face->raycastTarget = true;
    // No listener is attached here; the button stays dead until ReFresh_Conut, first called from
    // Start, finds the slot ready.
    face->gameObject().AddComponent<engine::Button>();
    ui::Image("Icon", &face->gameObject(), ui::art::Icon("Merge"), {{0, 2}, {44, 44}});
    self->FishItemButton[s] = face->gameObject().id();
  }
  return self;
}

}  // namespace qb
