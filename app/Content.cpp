/*
 * Assembles what the host needs to run the game: a registration step, the first scene's name, a
 * draw function and the hooks that scripts call. GameContent only fills in these callables;
 * services, scenes and dump sections are set up when registerAll runs. The dump sections and hooks
 * look up managers and objects at the moment they are called, so they follow whatever scene is up.
 * ClickButton and OpenPopup report failure by returning false with a one-line reason in error.
 */
#include "app/Content.h"

#include <algorithm>
#include <memory>

#include "app/DemoScene.h"
#include "app/StateDump.h"
#include "core/CoreTemplates.h"
#include "core/HighContrast.h"
#include "core/MessageManager.h"
#include "core/NoticePopup.h"
#include "core/PopupManager.h"
#include "core/SaveFailureNotice.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/UiSystem.h"
#include "fishport/PortDump.h"
#include "fishport/screen/PlayFoodData.h"
#include "fishport/screen/PortScreenDump.h"
#include "gameplay/board/BoardDump.h"
#include "gameplay/scene/BossHudBuild.h"
#include "gameplay/scene/HudBuild.h"
#include "gameplay/scene/RegisterPlay.h"
#include "menus/boss/BossSelectDump.h"
#include "menus/cloud/SaveLoadPopup.h"
#include "menus/coupon/CouponInputPopup.h"
#include "menus/options/OptionDump.h"
#include "menus/records/RecordsDump.h"
#include "menus/shop/RegisterShopTemplates.h"
#include "menus/shop/ShopDump.h"
#include "menus/startup/RegisterMenuScenes.h"
#include "profile/CouponBook.h"
#include "profile/ProfileDump.h"
#include "services/GoogleManager.h"
#include "services/ScreenShotSharePopup.h"
#include "services/ServiceBackends.h"
#include "services/ServiceDump.h"
#include "services/ServiceWiring.h"
#include "services/VideoDump.h"
#include "ui/FocusRing.h"
#include "ui/NoticeWindow.h"

namespace app {

// The three failures have separate messages, so a script's author can tell a wrong path from an
// object without a Button and from a button that refuses the click. On success error is left
// untouched.
bool ClickButton(const std::string& target, std::string& error) {
  engine::GameObject* o = engine::GameObject::Find(target);
  if (!o) {
    error = "no active object '" + target + "'";
    return false;
  }
  auto* b = o->GetComponent<engine::Button>();
  if (!b) {
    error = "'" + target + "' is not a button";
    return false;
  }
  if (!b->Click()) {
    error = "button '" + target + "' is not interactable";
    return false;
  }
  return true;
}

/// "A/B/C": the object's path from its scene root, as `click` takes it.
std::string PathOf(const engine::GameObject& o) {
  std::string path = o.name();
  for (const engine::GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// Without a navigator, or with nothing focused, the section still has all its keys: visible is
// false in the first case and button is null in both. Both arms of the conditional are wrapped in
// json because it needs one common type.
nlohmann::json FocusDumpSection() {
  const engine::FocusNavigator* nav = engine::FocusNavigator::Find();
  const engine::Button* b = nav ? nav->focused() : nullptr;
  return {{"visible", nav && nav->ringVisible()},
          {"button", b ? nlohmann::json(PathOf(b->gameObject())) : nlohmann::json(nullptr)},
          {"gamepads", engine::Input::Global().PadCount()}};
}

// Each known popup returns true as soon as it opens. If its opener returns false, control falls
// through to the shared "cannot be shown on this screen" message at the end.
bool OpenPopup(const std::string& name, std::string& error) {
  // The popups a script may open on their own: those whose button needs nothing but what the game knows.
  if (name == qb::PopupManager::Name(qb::PopupManager::Popup::SaveLoadPopup)) {
    // A missing manager is treated like a signed-out player, since the popup is opened for a
    // particular account.
    qb::GoogleManager* account = qb::GoogleManager::Instance();
    if (!account || !account->IsConnected()) {
      error = "popup SaveLoadPopup needs a signed-in account";
      return false;
    }
    if (qb::OpenSaveLoadPopup(account->GetAccount())) return true;
  } else if (name == qb::PopupManager::Name(qb::PopupManager::Popup::CouponInputPopup)) {
    if (qb::OpenCouponInputPopup()) return true;
  } else {
    // Returns here rather than falling through, so that the message about an unsupported name is
    // not overwritten by the one below.
    error = "popup '" + name + "' cannot be opened by a script (SaveLoadPopup and CouponInputPopup can)";
    return false;
  }
  error = "popup '" + name + "' cannot be shown on this screen";
  return false;
}

// The demo scene is registered next to the game's own scenes; which scene starts is decided by
// firstScene in GameContent.
void RegisterGameScenes() {
  qb::RegisterCoreTemplates();
  qb::ui::RegisterUiTemplates();
  qb::RegisterServiceTemplates();
  qb::RegisterShopAndWalletTemplates();
  RegisterDemoScene();
  qb::RegisterPlay();
  qb::RegisterMenuScenes();
}

// Returning the Content registers nothing yet. The host has to call registerAll before it loads
// firstScene, or the scene's name is unknown to the engine.
Content GameContent() {
  Content c;
  c.registerAll = [] {
    // Outside services first: the start-up scenes talk to them from their first frame.
    qb::InstallServiceBackends(qb::DesktopServiceBackends(!engine::Application::IsHeadless()));
    // Hands the services a callback into the food screen, so they can refresh it without depending
    // on that screen themselves.
    qb::WireServices({[] { qb::PlayFoodData::RefreshIfShown(); }});
    qb::SaveFailureNotice::Install();
    qb::ui::InstallFocusRing();
    qb::HighContrast::Apply();      // before the first screen lays out its texts
    engine::FocusNavigator::Get();  // arrows and Enter walk the buttons of the top-most screen
    RegisterGameScenes();
    // Sections are passed as functions, not values, so each reads the state at the time it is
    // called.
    StateDump::SetSection("popups", [] {
      // Starting from an explicit array gives [] when no popup is open or there is no manager; a
      // default json would be null.
      nlohmann::json names = nlohmann::json::array();
      if (auto* pm = qb::PopupManager::Instance())
        for (auto* p : pm->OpenPopups()) names.push_back(p->name());
      return names;
    });
    StateDump::SetSection("profile", qb::ProfileDumpSection);
    StateDump::SetSection("notice", []() -> nlohmann::json {  // the text of the newest notice on screen
      // Stays null when no notice is open. The loop does not stop at the first match: each later
      // notice overwrites the text, so the last one in OpenPopups wins.
      nlohmann::json text;
      if (auto* pm = qb::PopupManager::Instance())
        for (auto* p : pm->OpenPopups())
          if (auto* n = p->GetComponent<qb::NoticePopup>()) text = n->text();
      return text;
    });
    // Reports only a count and a flag; the coupon codes themselves are not put in the dump.
    StateDump::SetSection("coupons", [] {
      auto& book = qb::CouponBook::Instance();
      return nlohmann::json{{"used", book.UsedCount()}, {"pending", book.HasPending()}};
    });
    StateDump::SetSection("port", qb::PortScreenDumpSection);
    StateDump::SetSection("run", qb::RunDumpSection);
    StateDump::SetSection("aim", qb::AimDumpSection);
    StateDump::SetSection("focus", FocusDumpSection);
    StateDump::SetSection("board", qb::BoardDumpSection);
    StateDump::SetSection("hud", qb::HudDumpSection);
    StateDump::SetSection("bossHud", qb::BossHudDumpSection);
    StateDump::SetSection("shop", qb::ShopDumpSection);
    StateDump::SetSection("buy", qb::BuyDumpSection);
    StateDump::SetSection("options", qb::OptionDumpSection);
    StateDump::SetSection("sound", qb::SoundDumpSection);
    StateDump::SetSection("services", qb::ServicesDumpSection);
    StateDump::SetSection("videos", qb::VideoDumpSection);
    StateDump::SetSection("records", qb::RecordsDumpSection);
    StateDump::SetSection("bossSelect", qb::BossSelectDumpSection);
  };
  c.firstScene = kFirstScene;
  // Shared ownership keeps the draw lambda copyable: all copies use this one renderer, and it
  // lives until the last copy is gone.
  auto sceneRenderer = std::make_shared<engine::SceneRenderer>();
  c.draw = [sceneRenderer](engine::Renderer& r) { sceneRenderer->RenderFrame(r); };
  c.hooks.click = ClickButton;
  c.hooks.popup = OpenPopup;
  // Asks the message manager anew on each call, so a script sees the count as it is at that
  // moment.
  c.hooks.messageCount = [](const std::string& m) { return qb::MessageManager::Instance().SentCount(m); };
  return c;
}

}  // namespace app
