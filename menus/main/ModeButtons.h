#pragma once
// The main menu's big mode buttons and the shop button.
//   NormalModeButton  shows the normal best score; the first press ever opens the tutorial (settings
//                     "Tutorial" 0 -> 1) instead of starting, later presses start a normal run after an
//                     interstitial opportunity
//   ItemModeButton    shows the item best score; closed (and its score hidden) while the normal best
//                     score is below UserManager::ITEM_MODE_OPEN_COUNT; starts an item run
//   BossModeButton    opens the boss mode pages over the menu (menus/boss/BossModePanel.h)
//   DailyModeButton   shows the day (UTC) and whether today's attempt is still open or, once it was
//                     started, the day's result and that a new start is practice; starts a daily run
//   ItemShopButton    its "new" mark shows while something new was bought or won; opens the shop
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"

namespace qb {

class NormalModeButton : public engine::Component {
 public:
  static constexpr const char* TUTORIAL_KEY = "Tutorial";
  engine::ObjectId ScoreText;

  void OnEnable() override;
  void OnClickButton();
};

class ItemModeButton : public engine::Component {
 public:
  engine::ObjectId ScoreTitle;
  engine::ObjectId ScoreText;
  /// Shown instead of the score while the mode is closed.
  engine::ObjectId LockMark;

  bool isOpen() const { return _open; }
  void OnEnable() override;
  void OnClickButton();

 private:
  bool _open = false;
};

class MainBossModeButton : public engine::Component {
 public:
  void OnClickButton();
};

class DailyModeButton : public engine::Component {
 public:
  engine::ObjectId DateText;
  engine::ObjectId StateText;

  void OnEnable() override;
  /// Shows the new day when the UTC date changes while the menu is open (looked at once a second).
  void Update() override;
  void OnClickButton();

 private:
  void ShowDay();
  std::string _shownDay;
  double _lastLook = 0;
};

class ItemShopButton : public engine::Component {
 public:
  engine::ObjectId NewMark;

  void OnEnable() override;
  void OnClickButton();
};

}  // namespace qb
