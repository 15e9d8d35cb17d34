#pragma once
// Popups on top of the current scene. Each kind is a template registered in the engine's prefab
// registry under PopupDirectory + member name ("Prefabs/Popups/NoticePopup"); an open popup is an
// object of that name, the topmost child of the scene's object tagged "MainCanvas". The manager keeps
// the open popups (oldest first), shows the loading overlay ("Loading", or "EmptyLoading" that only
// blocks touches) and turns the back key into closing the newest popup or leaving the screen:
//   popup open       -> close the most recently opened one (an entry whose popup was destroyed with its
//                       scene is only dropped)
//   "GameScene"      -> open Pause
//   a screen's own back action (SetBackAction), while its object lives -> that action
//   "BossStageScene", "OptionScene" -> clear the message bus and load "MainScene"
//   any other scene  -> open GameEnd
// Nothing happens while the loading overlay is up.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/NoticePopup.h"
#include "core/PopupKind.h"
#include "core/Singleton.h"
#include "engine/scene/ObjectId.h"

namespace qb {

class PopupManager : public Singleton<PopupManager> {
 public:
  using Popup = PopupKind;
  static constexpr std::array<std::string_view, 13> kPopupNames{"BuyPopup",
                                                                "DailyReward",
                                                                "Pause",
                                                                "GameExit",
                                                                "GameEnd",
                                                                "NoticePopup",
                                                                "SaveLoadPopup",
                                                                "DiamondShopPopup",
                                                                "ItemShopPopup",
                                                                "CreditPopup",
                                                                "CouponInputPopup",
                                                                "WebviewSubPopup",
                                                                "ScreenShotSharePopup"};
  static constexpr std::string_view PopupDirectory = "Prefabs/Popups/";
  static constexpr std::string_view LoadingName = "Loading";
  static constexpr std::string_view EmptyLoadingName = "EmptyLoading";

  using ClosedWebview = std::function<void()>;

  static std::string_view Name(Popup pop);
  /// Template path of a popup kind or overlay name: PopupDirectory + name.
  static std::string TemplatePath(std::string_view name);
  static std::string TemplatePath(Popup pop) { return TemplatePath(Name(pop)); }

  /// Makes sure the templates the core provides (notice, loading overlays) are registered.
  void Init();

  /// Sends Popup_Open, then creates the popup under "MainCanvas"; nullptr without a canvas or template.
  engine::GameObject* ShowPopup(Popup pop);
  /// A popup that is not one of the kinds above (the game's own screens over the menus): the template
  /// PopupDirectory + `name`, opened and closed as the kinds are (the back key closes it), without
  /// Popup_Open. nullptr without a canvas or template.
  engine::GameObject* ShowNamedPopup(std::string_view name);
  /// ShowPopup(NoticePopup) then NoticePopup::Set; nullptr when it could not be shown.
  NoticePopup* ShowNoticePopup(NoticePopup::ButtonType buttonType, std::string text,
                               NoticePopup::ButtonCallback callback = nullptr);
  bool IsOpenedPopup(Popup pop) const;
  /// Takes it off the open list and destroys it.
  void ClosePopup(engine::GameObject* popupObj);
  /// ClosePopup through the manager when there is one, else just destroys the window.
  static void Close(engine::GameObject* popupObj);

  void ShowLoading(bool empty = false);
  void HideLoading();
  bool IsLoadingShown() const;

  /// No page is shown on this platform: logs and keeps the callback.
  void ShowWebView(ClosedWebview closedWebview);

  /// The open popups that still exist, oldest first.
  std::vector<engine::GameObject*> OpenPopups() const;
  /// Entries of the open list, including those whose popup has gone with its scene.
  std::size_t OpenListSize() const { return _spawnPopupList.size(); }

  /// The back-key rule above, as the frame loop applies it when the key is pressed.
  void OnBackKey();
  /// A screen that leaves by a button of its own (saving first, say) gives the back key that button's
  /// action; it lapses when `owner` is destroyed (with its scene).
  void SetBackAction(engine::ObjectId owner, std::function<void()> action);

  void Update() override;

 private:
  struct Entry {
    engine::ObjectId object;
    std::string name;
  };
  std::vector<Entry> _spawnPopupList;
  engine::ObjectId _loading;
  ClosedWebview _closedWebview;
  engine::ObjectId _backOwner;
  std::function<void()> _backAction;
};

}  // namespace qb
