/*
 * Builds the credits window and the page-link window of the options screen and handles their
 * buttons. Both builders start from one helper that makes the root, the dim, the framed window and
 * the close button, then add their own content and return the root. The popup component sits on
 * that root, so closing hands the root to PopupManager. RegisterOptionTemplates gives the builders
 * to the engine's prefabs under the paths PopupManager names. Texts are looked up once, while a
 * window is being built, and nothing here renews them if the language changes later.
 */
#include "menus/options/OptionPopups.h"

#include <fmt/format.h>

#include <string>

#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "menus/options/Credits.h"
#include "services/AnalyticsManager.h"
#include "services/ServiceSettings.h"
#include "services/g_Utile.h"
#include "ui/Buttons.h"
#include "ui/Palette.h"
#include "ui/Panels.h"
#include "ui/Tabs.h"
#include "ui/Widgets.h"

namespace qb {

namespace {

using engine::GameObject;
using engine::Vec2;
using ui::Face;

constexpr Vec2 kCreditWindowSize{940, 1560};
constexpr Vec2 kPagesWindowSize{880, 940};

std::string PopupText(std::string_view key, std::string_view fallback) {
  return TextManager::Instance().TextOr(key, fallback);
}

// Goes through the manager instead of destroying the object here. With no manager the press does
// nothing.
void CloseOptionPopup(engine::Component& popup) {
  if (PopupManager* popups = PopupManager::Instance()) popups->ClosePopup(&popup.gameObject());
}

/// The popup's root, dim and window with its title and close button; returns the window.
template <class C>
GameObject* OptionPopupWindow(GameObject* parent, PopupManager::Popup kind, Vec2 size, std::string title, C*& popup) {
  auto* root = ui::Fill(std::string(PopupManager::Name(kind)), parent);
  ui::Blocker("Dim", root, ui::kDim);
  popup = root->AddComponent<C>();
  GameObject* window = ui::Window(root, size, 560);
  if (auto* label = window->FindChild("Header/Title")->GetComponent<engine::Label>()) label->SetText(std::move(title));
  // The handler needs its own copy of the pointer: `popup` refers to a local variable of the
  // builder, which is gone by the time the button is pressed.
  C* p = popup;
  // The button hangs over the window's corner. For the 940 x 1560 credits its centre is (430,
  // 730), so its right edge at 490 passes the window's edge at 470 by 20 units, and its top at 790
  // passes 780 by 10.
  ui::RoundButton("CloseButton", window, Face::Red, ui::art::Icon("Close"),
                  {{size.x / 2 - 40, size.y / 2 - 50}, {120, 120}}, [p] { p->OnClickClose(); });
  return window;
}

}  // namespace

void CreditPopup::OnClickClose() {
  SoundManager::Play(SoundManager::FX::FX_PlayUI_ButtonClick);
  CloseOptionPopup(*this);
}

void WebviewSubPopup::OnClickClose() { CloseOptionPopup(*this); }

void UrlButton::Awake() {
  auto* button = gameObject().GetComponent<engine::Button>();
  if (!button) return;
  // Clearing first keeps one press to one report and one opened page, whatever handlers the button
  // came with.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([this] { OnClick(); });
}

// Url is read at the press and not in Awake, so a builder may set it after adding the component.
// The report goes out even when there is no g_Utile to open the page.
void UrlButton::OnClick() {
  AnalyticsManager::Instance().SendEvent("UrlButton", "onClick", gameObject().name());
  if (g_Utile* hub = g_Utile::ins()) hub->OpenWebAddress(Url);
}

GameObject* BuildCreditPopup(GameObject* parent) {
  CreditPopup* popup = nullptr;
  GameObject* window = OptionPopupWindow(parent, PopupManager::Popup::CreditPopup, kCreditWindowSize,
                                         PopupText("CreditTitle", "Credits"), popup);
  // Half the height is the window's upper edge, 780 here, so the game's name lies at 605 and the
  // thanks at 515.
  const float top = kCreditWindowSize.y / 2;
  ui::ShadowText("Game", window, "Quellbrand", {{0, top - 175}, {760, 90}},
                 {.size = 68, .color = ui::kGold, .bold = true, .wrap = false, .fitMin = 40});
  ui::Text("MadeBy", window, PopupText("CreditMadeBy", "Made by the Quellbrand team.\nWith thanks to these projects:"),
           {{0, top - 265}, {820, 90}}, {.size = 34, .color = ui::kTextSoft, .fitMin = 24});

  // Sections and entries in one scrolling list: the well frames what it shows.
  ui::Well("ListWell", window, {{0, -130}, {860, 1130}});
  // Shares the well's centre and is smaller by 20 units at each side and 15 above and below, which
  // keeps the rows inside the frame.
  ui::ListView* list = ui::List("Credits", window, {{0, -130}, {820, 1100}}, 124, 8);
  int section = 0;
  for (const CreditSection& s : Credits()) {
    // Headings are numbered to give them distinct names, Section_0, Section_1 and so on; entry
    // rows take the entry's own name.
    GameObject* heading = list->AddRow(fmt::format("Section_{}", section++));
    ui::Text("Title", heading, PopupText(s.titleKey, s.titleEn), {{0, -14}, {800, 70}},
             {.size = 44, .color = ui::kGold, .bold = true, .wrap = false, .fitMin = 28});
    for (const CreditEntry& e : s.entries) {
      GameObject* row = list->AddRow(std::string(e.name));
      // Name and role share one label, the role in a colour tag, so they shrink together when the
      // line is too long. The box spans -12 to -68 from the row's top and the licence below spans
      // -70 to -116, so the two lines do not overlap.
      ui::Text("Name", row, fmt::format("{}  <color=#c8d6f8>{}</color>", e.name, PopupText(e.role, e.roleEn)),
               {{410, -40}, {780, 56}, ui::kTopLeft},
               {.size = 38,
                .color = ui::kWhite,
                .bold = true,
                .align = engine::TextAnchor::MiddleLeft,
                .wrap = false,
                .fitMin = 24});
      // The escaped bytes are the UTF-8 form of a middle dot, which stands between licence and
      // holders.
      ui::Text(
          "Licence", row, fmt::format("{} \xc2\xb7 {}", e.licence, e.holders), {{410, -93}, {780, 46}, ui::kTopLeft},
          {.size = 30, .color = ui::kTextDim, .align = engine::TextAnchor::MiddleLeft, .wrap = false, .fitMin = 20});
    }
  }
  // The helper returned the window, but a template's result is the root above it, the object that
  // carries the popup component.
  return window->parent();
}

GameObject* BuildWebviewSubPopup(GameObject* parent) {
  WebviewSubPopup* popup = nullptr;
  GameObject* window = OptionPopupWindow(parent, PopupManager::Popup::WebviewSubPopup, kPagesWindowSize,
                                         PopupText("PagesTitle", "Our Pages"), popup);
  const float top = kPagesWindowSize.y / 2;
  ui::Text("Hint", window, PopupText("PagesHint", "Each page opens in your browser."), {{0, top - 180}, {760, 80}},
           {.size = 36, .color = ui::kTextSoft, .fitMin = 24});
  GameObject* links = ui::Node("Links", window, {{0, -60}, {760, 560}});
  struct Page {
    const char* name;
    const char* key;
    const char* fallback;
    const char* icon;
    std::string_view url;
  };
  const Page pages[] = {{"HomePage", "PagesHome", "Home Page", "Home", ServiceSettings::HomepageUrl},
                        {"Community", "PagesCommunity", "Community", "Friends", ServiceSettings::CommunityUrl},
                        {"Privacy", "PagesPrivacy", "Privacy Policy", "Lock", ServiceSettings::PrivacyUrl}};
  const ui::Line slots{{0, 185}, {0, -185}};
  int i = 0;
  for (const Page& p : pages) {
    // Gets no click handler here; the UrlButton added next supplies it. The object keeps the fixed
    // name, such as "HomePage", and that is what the report sends, so reports do not vary with the
    // language of the caption.
    engine::Button* b = ui::IconButton(p.name, links, Face::Blue, {slots.At(i++), {700, 150}}, ui::art::Icon(p.icon),
                                       PopupText(p.key, p.fallback), 46);
    auto* url = b->gameObject().AddComponent<UrlButton>();
    url->Url = std::string(p.url);
    url->Name = PopupText(p.key, p.fallback);
  }
  return window->parent();
}

// A repeated call changes nothing, and a template already registered at a path stays in place. The
// build functions themselves are handed over, not finished windows.
void RegisterOptionTemplates() {
  auto& prefabs = engine::Engine::Get().prefabs();
  const std::string credit = PopupManager::TemplatePath(PopupManager::Popup::CreditPopup);
  const std::string pages = PopupManager::TemplatePath(PopupManager::Popup::WebviewSubPopup);
  if (!prefabs.Has(credit)) prefabs.Register(credit, BuildCreditPopup);
  if (!prefabs.Has(pages)) prefabs.Register(pages, BuildWebviewSubPopup);
}

}  // namespace qb
