#pragma once
// The kinds of popup the popup manager opens; their numbers travel in Popup_Open and Popup_Close.
// Spelled PopupManager::Popup elsewhere.
namespace qb {

enum class PopupKind : int {
  BuyPopup = 0,
  DailyReward = 1,
  Pause = 2,
  GameExit = 3,
  GameEnd = 4,
  NoticePopup = 5,
  SaveLoadPopup = 6,
  DiamondShopPopup = 7,
  ItemShopPopup = 8,
  CreditPopup = 9,
  CouponInputPopup = 10,
  WebviewSubPopup = 11,
  ScreenShotSharePopup = 12,
};

}  // namespace qb
