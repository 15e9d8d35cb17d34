#pragma once
// Fixture of the buy window, wallet and reveal suites: the services fixture (fresh engine, core, profile,
// settings store, recording service fakes, a main canvas) plus the English text table, the shop's and the
// wallet's templates, and helpers to open a window, click its buttons by path and record messages.
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "core/TimeManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "menus/shop/RegisterShopTemplates.h"
#include "profile/Catalogues.h"
#include "profile/UserManager.h"
#include "services/ServiceFakes.h"
#include "support/BusRecorder.h"
#include "ui/shared/BuyPopup.h"

namespace menus_test {

/// Keeps the payloads of one message kind while it lives.
class MessageLog : public support::BusRecorder {
 public:
  explicit MessageLog(qb::MessageID id) { Watch({id}); }
  std::size_t count() const { return log.size(); }
  /// The Popup_Close / Popup_Open payloads.
  std::vector<qb::PopupManager::Popup> popups() const {
    std::vector<qb::PopupManager::Popup> out;
    for (const auto& s : log) out.push_back(std::any_cast<qb::PopupManager::Popup>(s.args));
    return out;
  }
};

class BuyWalletTest : public services_test::ServicesTest {
 protected:
  using Popup = qb::PopupManager::Popup;

  void SetUp() override {
    ServicesTest::SetUp();
    qb::TextManager::Instance().SetLanguageOverride("USA");
    qb::TextManager::Instance().Init();
    qb::RegisterShopAndWalletTemplates();
  }

  qb::UserManager& user() { return qb::UserManager::Instance(); }
  static const qb::ItemData& Item(qb::ItemID id) { return *qb::ItemDataManager::Instance().GetData(id); }
  static const qb::CharacterData& Ball(qb::CharacterID id) { return *qb::CharacterDataManager::Instance().GetData(id); }
  static const qb::SpecialItemData& Special(qb::SpecialItemID id) {
    return *qb::SpecialItemDataManager::Instance().GetData(id);
  }
  static std::string Icon(const std::string& name) { return "Textures/Icons/" + name; }

  /// Leaves exactly `n` diamonds in the wallet.
  void SetDiamonds(int n) {
    const int now = user().Diamond();
    if (now > n) user().UseDiamond(now - n);
    if (now < n) user().AddDiamond(n - now);
    ASSERT_EQ(user().Diamond(), n);
  }

  /// A new player's profile and no popup open (for tables of cases in one test).
  void FreshStart() {
    user().RemoveData();
    for (engine::GameObject* p : popups().OpenPopups()) popups().ClosePopup(p);
    Frames(1);
  }

  qb::BuyPopup* OpenBuyPopup() {
    engine::GameObject* popup = popups().ShowPopup(Popup::BuyPopup);
    EXPECT_NE(popup, nullptr);
    return popup ? popup->GetComponent<qb::BuyPopup>() : nullptr;
  }
  qb::BuyPopup* OpenForItem(qb::ItemID id) {
    qb::BuyPopup* buy = OpenBuyPopup();
    if (buy) buy->BuyItem(Item(id), Icon(Item(id).IconName));
    return buy;
  }
  qb::BuyPopup* OpenForBall(qb::CharacterID id) {
    qb::BuyPopup* buy = OpenBuyPopup();
    if (buy) buy->BuyBall(Ball(id), Icon(Ball(id).IconName));
    return buy;
  }

  /// Clicks the button at a path from a scene root, as the script player does; false when it is missing,
  /// hidden or not interactable.
  static bool Click(const std::string& path) {
    engine::GameObject* o = engine::GameObject::Find(path);
    if (!o) return false;
    auto* button = o->GetComponent<engine::Button>();
    return button && button->Click();
  }
  static bool Shown(const std::string& path) { return engine::GameObject::Find(path) != nullptr; }
  static std::string TextAt(const std::string& path) {
    engine::GameObject* o = engine::GameObject::Find(path);
    auto* label = o ? o->GetComponent<engine::Label>() : nullptr;
    return label ? label->text() : std::string("<none>");
  }

  bool IsOpen(Popup pop) { return popups().IsOpenedPopup(pop); }
  static std::string Text(qb::TextID id) { return qb::TextManager::Instance().GetText(id); }
  static std::uint64_t Sent(qb::MessageID id) { return qb::MessageManager::Instance().SentCount(id); }
  static bool TimeStopped() { return qb::TimeManager::Instance().IsTimeStop() && engine::Time::timeScale() == 0; }

  /// Runs frames of real time until `seconds` have passed (counted on unscaled time).
  void Wait(double seconds, double dt = 0.02) {
    const double until = engine::Time::unscaledTime() + seconds - 1e-6;
    while (engine::Time::unscaledTime() < until) Frame(dt);
  }
};

}  // namespace menus_test
