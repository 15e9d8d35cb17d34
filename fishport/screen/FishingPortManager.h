#pragma once
// The fishing port's controller, one per opening of "FishingPortScene" (FishingPortManager::ins() while
// it is open): the three tabs over the tank (port, fish, dragons), merging, feeding, the food shop,
// revivals and the clean-up, the rewarded video for Dragon Balls, the tutorial, and the ways out.
// The records and their rules are PortInfo's and port:: (PortRules.h); this component drives the
// screen around them. Main thread.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"

namespace engine {
class Label;
}

namespace qb {

class FishingPortManager : public engine::Component {
 public:
  /// The open screen's controller, or null.
  static FishingPortManager* ins();

  /// Opens the fishing tutorial over the screen (set by the menus, which own the tutorial).
  static void SetTutorialOpener(std::function<void()> opener);
  /// Whether the developer test panel exists (a command-line flag); never for players.
  static void SetTestPanelAllowed(bool allowed);
  static bool TestPanelAllowed();

  // Scene references (set when the scene is built).
  engine::ObjectId FishGrub;
  engine::ObjectId MyPortUi, MyFishUi, DragonUi;
  engine::ObjectId Button_Port, Button_Fish, Button_Dragon;
  engine::ObjectId FoodUi, FoodShopUi, RevivalPopupUi;
  engine::ObjectId FishCleanBox, FishRevivalBox;
  engine::ObjectId FishBox;
  std::string EffectObj;  // template of the fed / revived effect, built where it plays
  engine::ObjectId SampleButton;
  engine::ObjectId DragonPanelRTF;
  std::array<engine::ObjectId, 4> FishItemButton{};
  std::array<engine::ObjectId, 4> FishCount{};
  std::array<engine::ObjectId, 2> DragonUi_FoodItem{};
  std::array<engine::ObjectId, 5> FoodItemCount{};
  std::array<engine::ObjectId, 5> SizeTexts{};  // Size_S, Size_M, Size_L, Size_E, Size_D
  engine::ObjectId TestButtonGrup;

  // State.
  std::array<engine::ObjectId, 4> FishUpGage{};
  std::array<int, 5> Counts{};  // Count_S .. Count_D
  int NoDragonButtonCount = 0;
  int DragonButtonCount = 0;
  bool MyFishShowCheck = false;
  bool DragonUiShowCheck = false;
  bool FoodUiB = false;
  bool FoodShopUiOpen = false;
  bool RevivalOpen = false;
  bool _activeCleanBox = false;
  bool _activeRevivalBox = false;
  bool TestButtonGrupShow = false;

  /// The tab shown: 0 port, 1 fish, 2 dragons.
  int ShownTab() const { return MyFishShowCheck ? 1 : DragonUiShowCheck ? 2 : 0; }

  // Buttons.
  void OnClick_MY_Port();
  void OnClick_MY_Fish();
  void OnClick_DrawgonUi();
  void OnClick_ChangeFish(int slot);
  void OnClick_FoodOpen();
  void OnClick_FoodClose();
  void OnClick_FoodBtn(int size);
  void OnClick_FoodShop_Open();
  void OnClick_FoodShop_Exit();
  void OnClick_FoodShop_BuyItem(int kind);
  void OnClick_Revival_Clean_Open(const std::string& type);
  void OnClick_Revival_Open(int kind, int number);
  void OnClick_Revival_Close();
  /// The clean-up box's two choices: a rewarded video (the dead fish go at once, whatever the video
  /// does), or CLEAN_PRICE Dragon Balls.
  void OnClick_MoveDeletFish();
  void OnClick_PointDeletFish();
  void OnClick_AllFish_Revival();
  void OnClick_All_Revival();
  void OnClick_Video();
  void OnClick_Tutorial();
  void OnClick_Start();
  void OnClick_MainMenu();
  void OnClick_My_FishBox(engine::ObjectId button);
  void OnClick_TestFishAdd_Button();
  void OnClick_TestCreatFishButton(int index);

  /// Refreshes the merge slots and every dragon row.
  void ReFresh_Conut();
  /// Writes the number of records of kinds 0..4 into the five size texts.
  void UpDataCount();
  /// Writes the food stock of little dragons and dragons into the dragon view.
  void DragonFoodReCount();
  /// The back key: the topmost window closes, else the port view, else the main menu.
  void OnBackKey();
  /// Plays the fed / revived effect at a creature's child (1.5 s).
  void PlayCreatureEffect(engine::ObjectId creature, const char* child);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowTab(int tab);
  void SetTabButtons(int tab);
  void ShowFoodShop(bool open, bool sound);
  void ShowRevival(bool open, bool sound);
  void ScheduleRowAddition();
  engine::Sequence MyFishAddButton();
  engine::Sequence RefreshLooks();
  void WriteFoodShopCounts();
};

}  // namespace qb
