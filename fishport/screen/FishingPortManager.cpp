/*
 * Runs the port screen: its three tabs, the merge slots, the feeding, shop and revival windows,
 * and the list of dragon rows. Start loads PortInfo, puts the windows in their first state and
 * launches two background sequences, one adding rows step by step and one updating the creatures'
 * looks. A click handler calls a rule in PortRules, plays a sound or effect by its result, and
 * then calls ReFresh_Conut for living counts and UpDataCount for totals. The open-window flags set
 * along the way decide what the back key closes.
 */
#include "fishport/screen/FishingPortManager.h"

#include <fmt/format.h>

#include "core/Constants.h"
#include "core/GameSceneManager.h"
#include "core/MessageManager.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/Logging.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentRef.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "fishport/CreatureViews.h"
#include "fishport/PortInfo.h"
#include "fishport/PortRules.h"
#include "fishport/screen/DragonLvUpButton.h"
#include "fishport/screen/PortCounters.h"
#include "fishport/tank/DragonLogic.h"
#include "services/AnalyticsManager.h"
#include "services/g_Utile.h"
#include "ui/LocalTexts.h"
#include "ui/Tabs.h"

namespace qb {
namespace {

using Names = AnalyticsManager;
using engine::GameObject;

constexpr const char* kButtonOn = "Textures/FishingPort/Button_On";
constexpr const char* kButtonOff = "Textures/FishingPort/Button_Off";
constexpr double kRowDelay = 0.05;
constexpr float kRowHeight = 250;
constexpr float kBoxOpenX = 192, kBoxClosedX = 823;
constexpr float kEffectSeconds = 1.5f;

// The static lives inside the function, so it is built on first use and does not depend on the
// order in which source files are initialised.
engine::ComponentRef<FishingPortManager>& Current() {
  static engine::ComponentRef<FishingPortManager> current;
  return current;
}
std::function<void()>& TutorialOpener() {
  static std::function<void()> opener;
  return opener;
}
bool& TestPanelFlag() {
  static bool allowed = false;
  return allowed;
}

GameObject* Obj(engine::ObjectId id) { return engine::Live(id); }

// Null covers both a destroyed object and a missing component, so one test is enough for the
// helpers below.
template <class T>
T* Get(engine::ObjectId id) {
  GameObject* o = Obj(id);
  return o ? o->GetComponent<T>() : nullptr;
}

void SetText(engine::ObjectId id, std::string text) {
  if (auto* label = Get<engine::Label>(id)) label->SetText(std::move(text));
}

void Show(engine::ObjectId id, bool on) {
  if (GameObject* o = Obj(id)) o->SetActive(on);
}

void Sound(SoundManager::FX fx) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayFX(fx);
}

PortInfo& Port() { return *PortInfo::ins(); }

/// Rewires a button to one handler, or to none.
void Wire(engine::ObjectId id, std::function<void()> handler) {
  auto* button = Get<engine::Button>(id);
  if (!button) return;
  // Slots and tabs are rewired again and again; without the removal one click would run each
  // handler added so far. An empty handler leaves the button dead.
  button->onClick.RemoveAllListeners();
  if (handler) button->onClick.AddListener(std::move(handler));
}

void SetSprite(engine::ObjectId id, const char* sprite) {
  if (auto* picture = Get<engine::Picture>(id)) picture->SetSprite(sprite);
}

}  // namespace

FishingPortManager* FishingPortManager::ins() { return Current().get(); }
void FishingPortManager::SetTutorialOpener(std::function<void()> opener) { TutorialOpener() = std::move(opener); }
void FishingPortManager::SetTestPanelAllowed(bool allowed) { TestPanelFlag() = allowed; }
bool FishingPortManager::TestPanelAllowed() { return TestPanelFlag(); }

void FishingPortManager::Awake() { Current() = engine::ComponentRef<FishingPortManager>(this); }

void FishingPortManager::OnDestroy() {
  // Another screen may have registered itself before this one is destroyed, and its entry must
  // then survive.
  if (Current().get() == this) Current() = {};
}

// The order matters: PortInfo is initialised before its creatures are shown, and the gauges are
// looked up before a refresh fills them. ShowTab comes last and settles which view is visible.
void FishingPortManager::Start() {
  if (g_Utile* hub = g_Utile::ins()) hub->init();
  PortInfo& port = Port();
  port.Init();
  port.ShowFishObjects(Obj(FishGrub));
  if (g_Utile* hub = g_Utile::ins()) hub->BannerTopSetting();

  Show(TestButtonGrup, false);
  TestButtonGrupShow = false;
  Show(SampleButton, false);
  ShowFoodShop(false, true);
  ShowRevival(false, true);
  Show(FishCleanBox, false);
  Show(FishRevivalBox, false);

  // The row ids are kept in PortInfo, not in this screen, so they are dropped together with both
  // counters. The counters say which creatures already have a row and must agree with that list.
  NoDragonButtonCount = 0;
  DragonButtonCount = 0;
  port.DLU_Button.clear();
  ScheduleRowAddition();

  for (int i = 0; i < 4; ++i) {
    GameObject* view = Obj(MyFishUi);
    // Stored as ids; a gauge that is not found gets an empty id, and the refresh then skips it.
    GameObject* gauge = view ? view->FindChild(fmt::format("MovePanel/Move/Item_{}/Gage/Gage_On", i)) : nullptr;
    FishUpGage[static_cast<std::size_t>(i)] = gauge ? gauge->id() : engine::ObjectId{};
  }
  UpDataCount();
  if (auto* texts = gameObject().GetComponent<ui::LocalTexts>()) texts->SetTexts();
  StartSequence(RefreshLooks());
  if (PopupManager* popups = PopupManager::Instance())
    popups->SetBackAction(gameObject().id(), [this] { OnBackKey(); });
  ShowTab(0);
}

// ---- tabs ------------------------------------------------------------------------------------------

void FishingPortManager::SetTabButtons(int tab) {
  // The order is the tab number used by ShowTab: 0 port, 1 fish, 2 dragons.
  const engine::ObjectId buttons[3] = {Button_Port, Button_Fish, Button_Dragon};
  for (int i = 0; i < 3; ++i) SetSprite(buttons[i], i == tab ? kButtonOn : kButtonOff);
  // The shown tab's own button leads back to the port view.
  Wire(
      Button_Port, tab == 0 ? std::function<void()>{} : [this] { OnClick_MY_Port(); });
  Wire(Button_Fish, tab == 1 ? [this] { OnClick_MY_Port(); } : std::function<void()>{[this] { OnClick_MY_Fish(); }});
  Wire(Button_Dragon,
       tab == 2 ? [this] { OnClick_MY_Port(); } : std::function<void()>{[this] { OnClick_DrawgonUi(); }});
}

// Switching tabs also closes the feeding window. The two flags at the end are more than a record:
// the back key reads both, and the dragon rows stop their clocks while DragonUiShowCheck is false.
void FishingPortManager::ShowTab(int tab) {
  SetTabButtons(tab);
  Show(MyPortUi, tab == 0);
  Show(MyFishUi, tab == 1);
  Show(DragonUi, tab == 2);
  Show(FoodUi, false);
  FoodUiB = false;
  MyFishShowCheck = tab == 1;
  DragonUiShowCheck = tab == 2;
}

void FishingPortManager::OnClick_MY_Port() {
  Sound(SoundManager::FX::FX_ButtonClick);
  AnalyticsManager::Instance().SendEvent(Names::ActionName::myFhisPort, Names::LabelName::ClickMyFhisPort, 0);
  ShowTab(0);
}

void FishingPortManager::OnClick_MY_Fish() {
  Sound(SoundManager::FX::FX_ButtonClick);
  AnalyticsManager::Instance().SendEvent(Names::ActionName::myFhisStat, Names::LabelName::ClickMyFhisPort, 0);
  ShowTab(1);
  // The refresh also wires the merge buttons, so the slots are ready as soon as this view appears.
  ReFresh_Conut();
}

void FishingPortManager::OnClick_DrawgonUi() {
  Sound(SoundManager::FX::FX_ButtonClick);
  AnalyticsManager::Instance().SendEvent(Names::ActionName::myDragon, Names::LabelName::ClickMyFhisPort, 0);
  ShowTab(2);
  // Food can be used or bought while another tab is shown, so the stock texts are rewritten on
  // entry.
  DragonFoodReCount();
  ReFresh_Conut();
  if (GameObject* view = Obj(DragonUi))
    if (GameObject* empty = view->FindChild("NoCountDragonPopup"))
      empty->SetActive(Port().FishList[3].empty() && Port().FishList[4].empty());
}

// ---- counts and merge slots ------------------------------------------------------------------------

void FishingPortManager::UpDataCount() {
  for (std::size_t k = 0; k < SizeTexts.size(); ++k) {
    // This is the length of the list, dead fish included, unlike the living counts in
    // ReFresh_Conut. Both are needed after creatures are added or removed.
    Counts[k] = static_cast<int>(Port().FishList[k].size());
    SetText(SizeTexts[k], std::to_string(Counts[k]));
  }
}

void FishingPortManager::DragonFoodReCount() {
  for (int i = 0; i < 2; ++i)
    SetText(DragonUi_FoodItem[static_cast<std::size_t>(i)], FoodStockText(Port().Food_ItemGet(3 + i)));
}

// The recount has to come first, because the slot texts, the dragon rows and the merge buttons all
// read its result. It changes no list, so it can be called after any action, successful or not.
void FishingPortManager::ReFresh_Conut() {
  PortInfo& port = Port();
  port.NoDieFishReCount();
  for (int i = 0; i < 3; ++i) SetText(FishCount[static_cast<std::size_t>(i)], fmt::format("{}/10", port::Living(i)));
  const int evolvable = port::EvolvableCount();
  SetText(FishCount[3], fmt::format("{}/1", evolvable));
  for (engine::ObjectId id : port.DLU_Button)
    if (auto* row = Get<DragonLvUpButton>(id)) row->ReCountCheck();
  for (int slot = 0; slot < 4; ++slot) {
    const auto s = static_cast<std::size_t>(slot);
    // The first three slots need ten living fish; the last needs one little dragon past the
    // evolving level.
    const bool enabled = slot < 3 ? port::Living(slot) >= port::MERGE_COUNT : evolvable > 0;
    // A slot that falls short loses its handler as well as its bright sprite, so a click on it
    // does nothing.
    Wire(FishItemButton[s],
         enabled ? std::function<void()>{[this, slot] { OnClick_ChangeFish(slot); }} : std::function<void()>{});
    SetSprite(FishItemButton[s], enabled ? kButtonOn : kButtonOff);
    // Seven living fish fill the gauge to 0.7. The last slot has no steps between empty and full.
    const float fill = enabled ? 1.0f : slot < 3 ? static_cast<float>(port::Living(slot)) * 0.1f : 0.0f;
    if (auto* gauge = Get<engine::Picture>(FishUpGage[s])) gauge->SetFillAmount(fill);
  }
}

// The slot also indexes the analytics labels, so it must be 0 to 3, as ReFresh_Conut wires it. A
// refused merge makes no sound, but the counts are still redrawn because ChangeFish recounts
// before it decides.
void FishingPortManager::OnClick_ChangeFish(int slot) {
  static constexpr std::string_view kLabels[4] = {
      Names::LabelName::Click_S_Change_M, Names::LabelName::Click_M_Change_L, Names::LabelName::Click_L_Change_E,
      Names::LabelName::Click_E_Change_D};
  const auto result = port::ChangeFish(slot, Obj(FishGrub));
  if (result != port::MergeResult::None) {
    Sound(SoundManager::FX::FX_Init_Ball);
    AnalyticsManager::Instance().SendEvent(Names::ActionName::myFhisStat, kLabels[slot]);
    // Evolving adds one dragon and replaces the little one, so the lists grow by one record and
    // one more row is due.
    if (result == port::MergeResult::NewDragon) ScheduleRowAddition();
  }
  ReFresh_Conut();
  UpDataCount();
}

// ---- looks -----------------------------------------------------------------------------------------

engine::Sequence FishingPortManager::RefreshLooks() {
  // A creature whose deadline passes while the player watches takes its dead look within the second.
  for (;;) {
    // The wait lies outside the loops over the records, so the lists cannot change while they are
    // being walked.
    co_await engine::WaitSecondsUnscaled(1.0);
    PortInfo& port = Port();
    port.NoDieFishReCount();
    for (int k = 0; k <= static_cast<int>(FishKind::Dragon); ++k) {
      for (const FishRecord& record : port.FishList[static_cast<std::size_t>(k)]) {
        GameObject* object = record->NowFishObject();
        if (!object) continue;
        if (k <= static_cast<int>(FishKind::Large)) {
          // Fish are given their look again every second, in either direction, so a revived one is
          // corrected here too.
          if (auto* look = object->GetComponentInChildren<FishLookView>(true)) look->InitFish(record->DeleteCheck);
        } else if (auto* body = object->GetComponent<DragonLogic>(); body && record->DeleteCheck && !body->Frozen) {
          // Freezing runs once: Frozen keeps a dragon that is already frozen from being frozen
          // again each second.
          body->NowFreezing();
        }
      }
    }
  }
}

// ---- dragon rows -----------------------------------------------------------------------------------

void FishingPortManager::ScheduleRowAddition() { StartSequence(MyFishAddButton()); }

// Builds at most one row, then schedules itself, until the rows match the records. The counters
// are read after the wait and raised without another wait in between, so two chains running at
// once do not build the same row twice.
engine::Sequence FishingPortManager::MyFishAddButton() {
  co_await engine::WaitSeconds(kRowDelay);
  auto* list = Get<ui::ListView>(DragonPanelRTF);
  if (!list) co_return;
  PortInfo& port = Port();
  const int little = static_cast<int>(port.FishList[3].size());
  const int dragons = static_cast<int>(port.FishList[4].size());
  DragonLvUpButton* row = nullptr;
  // NoDragonButtonCount counts the little dragons' rows, while DragonButtonCount counts all rows.
  // Little dragons go first; the chain ends when the total reaches both lists together.
  if (NoDragonButtonCount < little) {
    row = DragonLvUpButton::Build(list->AddRow(fmt::format("Row_{}", DragonButtonCount)));
    row->initDragonButton(3, NoDragonButtonCount);
    ++NoDragonButtonCount;
  } else if (DragonButtonCount >= little + dragons) {
    co_return;
  } else {
    row = DragonLvUpButton::Build(list->AddRow(fmt::format("Row_{}", DragonButtonCount)));
    // With 3 little dragons and 4 rows built, the next row shows dragon 4 - 3 = 1, the second in
    // its list.
    row->initDragonButton(4, DragonButtonCount - little);
  }
  // Registered after initDragonButton; from here on ReFresh_Conut updates this row's counter with
  // the others.
  port.DLU_Button.push_back(row->gameObject().id());
  ++DragonButtonCount;
  ScheduleRowAddition();
  ReFresh_Conut();
}

// ---- food ------------------------------------------------------------------------------------------

void FishingPortManager::OnClick_FoodOpen() {
  Sound(SoundManager::FX::FX_ButtonClick);
  Show(FoodUi, true);
  FoodUiB = true;
}

void FishingPortManager::OnClick_FoodClose() {
  Sound(SoundManager::FX::FX_ButtonClick);
  Show(FoodUi, false);
  FoodUiB = false;
}

// The effect plays on each living fish, even on one that gained no time. Running out of food opens
// the shop, and having no living fish passes silently.
void FishingPortManager::OnClick_FoodBtn(int size) {
  const auto result =
      port::FeedFish(size, [this](const FishRecord& r) { PlayCreatureEffect(r->NowFishObj, "CharterAni"); });
  if (result == port::FeedResult::NoFood) OnClick_FoodShop_Open();
  if (result == port::FeedResult::Fed) Sound(SoundManager::FX::FX_Fire_Ball);
}

void FishingPortManager::PlayCreatureEffect(engine::ObjectId creature, const char* child) {
  GameObject* object = Obj(creature);
  GameObject* at = object ? object->FindChild(child) : nullptr;
  // A creature without a scene object, or without the named child, is skipped, so callers can pass
  // an id unchecked.
  if (!at || EffectObj.empty()) return;
  GameObject* copy = engine::Engine::Get().prefabs().Instantiate(EffectObj, Obj(FishGrub));
  if (!copy) return;
  // The copy hangs under the tank and not under the creature, so it stays where it was placed if
  // the creature moves on.
  copy->transform().SetPosition(at->transform().position());
  copy->SetActive(true);
  // The delayed destroy removes the copy by itself; nothing else keeps track of it.
  GameObject::Destroy(copy, kEffectSeconds);
}

void FishingPortManager::ShowFoodShop(bool open, bool sound) {
  if (sound) Sound(SoundManager::FX::FX_ButtonClick);
  Show(FoodShopUi, open);
  FoodShopUiOpen = open;
  if (open) WriteFoodShopCounts();
}

void FishingPortManager::WriteFoodShopCounts() {
  for (int k = 0; k < 5; ++k)
    SetText(FoodItemCount[static_cast<std::size_t>(k)], FoodStockText(Port().Food_ItemGet(k)));
}

void FishingPortManager::OnClick_FoodShop_Open() {
  // Several actions lead here when something runs short; an open shop is left alone and the click
  // sound is not repeated.
  if (FoodShopUiOpen) return;
  ShowFoodShop(true, true);
}

void FishingPortManager::OnClick_FoodShop_Exit() { ShowFoodShop(false, true); }

void FishingPortManager::OnClick_FoodShop_BuyItem(int kind) {
  if (!port::BuyFood(kind)) {
    // A refused purchase closes the shop, without the click sound.
    ShowFoodShop(false, false);
    return;
  }
  Sound(SoundManager::FX::FX_Init_Ball);
  WriteFoodShopCounts();
  // The dragon view shows its own copy of two of these stocks, so both sets of texts are
  // rewritten.
  DragonFoodReCount();
}

// ---- revival and clean-up --------------------------------------------------------------------------

void FishingPortManager::ShowRevival(bool open, bool sound) {
  if (sound) Sound(SoundManager::FX::FX_ButtonClick);
  Show(RevivalPopupUi, open);
  RevivalOpen = open;
}

// The two boxes are never both opened by this method: asking for one while the other is open swaps
// them, and asking for the one already open closes it. Any text other than "clean" means the
// revival box.
void FishingPortManager::OnClick_Revival_Clean_Open(const std::string& type) {
  const bool clean = type == "clean";
  bool& mine = clean ? _activeCleanBox : _activeRevivalBox;
  bool& other = clean ? _activeRevivalBox : _activeCleanBox;
  if (other) {
    other = false;
    mine = true;
  } else {
    mine = !mine;
  }
  Show(FishCleanBox, _activeCleanBox);
  Show(FishRevivalBox, _activeRevivalBox);
}

void FishingPortManager::OnClick_Revival_Open(int kind, int number) {
  ShowRevival(true, true);
  GameObject* window = Obj(RevivalPopupUi);
  GameObject* yes = window ? window->FindChild("Window/Yes") : nullptr;
  if (!yes) return;
  // The Yes button is wired anew at each opening, so it acts on the creature chosen last. The
  // position is looked up at the click, not when the window opens.
  Wire(yes->id(), [this, kind, number] {
    const FishRecord record = port::RecordAt(kind, number);
    const bool revived = port::ReviveOne(kind, number);
    ShowRevival(false, false);
    if (revived && record) PlayCreatureEffect(record->NowFishObj, "HeadBox/HeadAni");  // where the head is
    // A revived dragon changes the living state, so the recount follows even though a refusal
    // would not need it.
    ReFresh_Conut();
  });
}

void FishingPortManager::OnClick_Revival_Close() { ShowRevival(false, true); }

void FishingPortManager::OnClick_MoveDeletFish() {
  OnClick_Revival_Clean_Open("clean");
  if (g_Utile* hub = g_Utile::ins()) {
    hub->_RewardSt = 2;
    hub->ShowRewardedAd();
  }
  Sound(SoundManager::FX::FX_Init_Ball);
  port::ClearDeadFish();
  // Clearing shortens the lists, so the totals change as well as the living counts.
  UpDataCount();
  ReFresh_Conut();
}

void FishingPortManager::OnClick_PointDeletFish() {
  // The box is toggled before the payment, so it closes even if the balance is too short. In that
  // case nothing is cleared and no sound plays.
  OnClick_Revival_Clean_Open("clean");
  if (!port::PayAndClearDeadFish()) return;
  Sound(SoundManager::FX::FX_Init_Ball);
  UpDataCount();
  ReFresh_Conut();
}

// A short balance leads to the shop. The refresh afterwards lets revived fish count towards the
// merge slots again.
void FishingPortManager::OnClick_AllFish_Revival() {
  if (port::ReviveAllFish() == port::ReviveResult::TooPoor) OnClick_FoodShop_Open();
  ReFresh_Conut();
}

void FishingPortManager::OnClick_All_Revival() {
  if (port::ReviveEverything() == port::ReviveResult::TooPoor) OnClick_FoodShop_Open();
  ReFresh_Conut();
}

// ---- video, tutorial, ways out ---------------------------------------------------------------------

void FishingPortManager::OnClick_Video() {
  AnalyticsManager::Instance().SendEvent(Names::ActionName::Reward, Names::LabelName::VideoReward);
  Sound(SoundManager::FX::FX_PlayUI_ButtonClick);
  if (g_Utile* hub = g_Utile::ins()) {
    hub->_RewardSt = 2;
    hub->ShowRewardedAd();
  }
}

void FishingPortManager::OnClick_Tutorial() {
  // The opener is supplied through SetTutorialOpener; calling an empty std::function would throw,
  // so it is tested first.
  if (TutorialOpener())
    TutorialOpener()();
  else
    engine::log::Debug("FishingPortManager: no tutorial to open");
}

void FishingPortManager::OnClick_Start() {
  GameSceneManager* scenes = GameSceneManager::Instance();
  if (!scenes) return;
  scenes->beforeScene = std::string(SceneIndex::FishingPort);
  scenes->LoadScene(SceneIndex::LoadingScene);
}

void FishingPortManager::OnClick_MainMenu() {
  Sound(SoundManager::FX::FX_PlayUI_ButtonClick);
  AnalyticsManager::Instance().SendView(Names::SceneName::Main);
  MessageManager::Instance().Clear();
  // Tweens still running would otherwise go on working on objects of the scene being left.
  engine::Tweens().KillAll();
  if (GameSceneManager* scenes = GameSceneManager::Instance()) scenes->LoadScene(SceneIndex::MainScene);
}

// Closes one thing per press, starting with the topmost: revival popup, shop, feeding window, then
// the fish or dragon tab. The main menu is reached only when none of them is open.
void FishingPortManager::OnBackKey() {
  if (RevivalOpen)
    OnClick_Revival_Close();
  else if (FoodShopUiOpen)
    OnClick_FoodShop_Exit();
  else if (FoodUiB)
    OnClick_FoodClose();
  else if (MyFishShowCheck || DragonUiShowCheck)
    OnClick_MY_Port();
  else
    OnClick_MainMenu();
}

void FishingPortManager::OnClick_My_FishBox(engine::ObjectId button) {
  // The old state is kept because the flag flips before both animations, which have to agree on
  // the direction.
  const bool wasOut = MyFishShowCheck;
  MyFishShowCheck = !MyFishShowCheck;
  if (GameObject* box = Obj(FishBox)) engine::Tweens().MoveLocalX(box, wasOut ? kBoxClosedX : kBoxOpenX, 0.1f);
  GameObject* handle = Obj(button);
  // The arrow is the first child of the handle, and it turns while the box slides, in the same
  // tenth of a second.
  if (handle && !handle->children().empty())
    engine::Tweens().RotateLocal(handle->children().front(), wasOut ? -90.0f : 90.0f, 0.1f);
}

// ---- developer test panel --------------------------------------------------------------------------

void FishingPortManager::OnClick_TestFishAdd_Button() {
  if (!TestPanelAllowed()) return;
  TestButtonGrupShow = !TestButtonGrupShow;
  Show(TestButtonGrup, TestButtonGrupShow);
}

// The index picks the creature: 0 to 2 a living fish by size, 3 and 4 the dragons, 5 to 9 the dead
// ones in the same order. Index 6 gives 6 - 5 = 1, a dead medium fish.
void FishingPortManager::OnClick_TestCreatFishButton(int index) {
  if (!TestPanelAllowed()) return;
  PortInfo& port = Port();
  GameObject* tank = Obj(FishGrub);
  if (index >= 0 && index <= 2) port.Fish_Create(index, tank);
  if (index == 3) port.NoDragon_Create(tank);
  if (index == 4) port.Dragon_Create(tank);
  if (index >= 5 && index <= 7) port.Die_Fish_Create(index - 5, tank);
  if (index == 8) port.Die_NoDragon_Create(tank);
  if (index == 9) port.Die_Dragon_Create(tank);
  if (index == 99) {
    engine::Settings().DeleteKey(PortInfo::FISH_SAVE_DATA);
    Sound(SoundManager::FX::FX_PlayUI_ButtonClick);
    AnalyticsManager::Instance().SendView(Names::SceneName::Main);
    MessageManager::Instance().Clear();
    if (GameSceneManager* scenes = GameSceneManager::Instance()) scenes->LoadScene(SceneIndex::FishingPort);
    // The scene is being reloaded after the save was deleted, so the refresh below is left out.
    return;
  }
  // Only the dragon kinds have rows, so a new fish needs no row added.
  if (index == 3 || index == 4 || index == 8 || index == 9) ScheduleRowAddition();
  UpDataCount();
  ReFresh_Conut();
}

}  // namespace qb
