/*
 * Builds the boss mode panel in code and wires it together. OpenBossModePanel creates the root
 * with its three components, then the frame, the pages, the arrows and dots, and the totals row.
 * The builders store widget ids in BossButtons and in each page's BossModeButton, which drive the
 * widgets from then on. Text labels are bound to table keys through LocalTexts. A separate flag
 * carries a request to reopen the panel until someone takes it.
 */
#include "menus/boss/BossModePanel.h"

#include <fmt/format.h>

#include <string>

#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "menus/boss/BossButtons.h"
#include "menus/boss/BossModeButton.h"
#include "menus/boss/BossSelectLook.h"
#include "menus/boss/BossSeries.h"
#include "profile/UserManager.h"
#include "ui/Buttons.h"
#include "ui/Counters.h"
#include "ui/LocalTexts.h"
#include "ui/Palette.h"
#include "ui/Panels.h"
#include "ui/Widgets.h"
#include "ui/shared/DiamondCounter.h"

namespace qb {

namespace {

using engine::GameObject;
using engine::Vec2;
using ui::Face;

// Also the key by which OpenBossModePanel finds a panel that is already open, so the root must
// keep this name.
constexpr const char* kPanelName = "BossModePanel";
// Layout, canvas units from the screen centre (y up); a page's parts from the pages' centre.
constexpr float kHeaderY = 724;
constexpr Vec2 kPagesPos{0, 40};
constexpr float kPageWidth = 1080, kPagesHeight = 1160;
// Measured from the pages' centre, which itself lies 40 above the screen centre, so the card's
// centre is at 215 on the screen.
constexpr Vec2 kCardPos{0, 175};
// Both sides grow by about 1.14 (640 / 560, 731 / 640), which keeps the proportions.
constexpr Vec2 kCardSize{640, 731};  // the series card's 560 x 640, larger
// With 1160 units of page height the lower edge is at -580; the action button, 150 high around
// -440, ends at -515 and stays inside.
constexpr float kStatusY = -280, kActionY = -440;
// The arrows hang on the panel root and not on a page, so the pages' offset is added: 40 + 175 =
// 215, level with the card's centre.
constexpr float kArrowY = kPagesPos.y + kCardPos.y;
// Measured from the screen centre again: the pages end at 40 - 580 = -540, so these rows lie below
// them and stay put while the pages scroll.
constexpr float kDotsY = -600, kHintY = -670, kWalletY = -800;

// Lives outside the panel, so a request survives while no panel exists.
bool g_reopenRequested = false;

std::string SeriesCard(ModeType series) { return "Textures/Boss/Series_" + bossselect::SeriesLetter(series); }

// Builds one page in both its states at once; BossModeButton::Refresh later shows the open or the
// closed widgets.
void BuildPage(GameObject* content, int page, ui::LocalTexts* texts) {
  const ModeType series = bossselect::SeriesOfPage(page);
  GameObject* root = GameObject::Create(std::string(ToName(series)), content);
  auto& rect = engine::RectTransform::Of(*root);
  // Anchored to the left edge and stretched over the content's full height, so the size delta sets
  // only the width.
  rect.SetAnchors({0, 0}, {0, 1});
  rect.SetPivot({0, 0.5f});
  rect.SetSizeDelta({kPageWidth, 0});
  // Pages stand side by side from the left: page 0 at 0, page 1 at 1080, page 2 at 2160.
  rect.SetAnchoredPosition({kPageWidth * static_cast<float>(page), 0});

  engine::Picture* card = ui::Image("Card", root, SeriesCard(series), {kCardPos, kCardSize}, false);
  card->raycastTarget = true;
  GameObject* cardObject = &card->gameObject();
  auto* button = cardObject->AddComponent<BossModeButton>();
  auto* press = cardObject->AddComponent<engine::Button>();
  // The raw pointer is fine to capture here because both components sit on the same card object.
  press->onClick.AddListener([button] { button->OnClickButton(); });
  // The series and its picture must be set before Start runs, since its Refresh reads them; the
  // type would otherwise still be the default BossA.
  button->BossModeType = series;
  button->MainImage = SeriesCard(series);
  // The name sits on the card's dark band near its bottom.
  engine::Label* name = ui::ShadowText("Name", cardObject, bossselect::SeriesTitle(series), {{0, -262}, {560, 84}},
                                       {.size = 54, .color = ui::kGold, .bold = true, .wrap = false, .fitMin = 30});
  texts->Bind(name, "BossSeries" + bossselect::SeriesLetter(series), bossselect::SeriesTitle(series));
  ui::ShadowText("Letter", cardObject, bossselect::SeriesLetter(series), {{-250, 300}, {100, 100}},
                 {.size = 64, .color = ui::kWhite, .bold = true, .wrap = false});
  button->NewMark = ui::Badge("NewMark", cardObject, ui::art::BadgeNew, 130)->gameObject().id();

  // Open: stages cleared and stars earned.
  GameObject* progress = &ui::Well("Progress", root, {{0, kStatusY}, {700, 112}})->gameObject();
  button->Progress = progress->id();
  // The "0 / 0" texts are placeholders that Refresh replaces with the player's numbers.
  button->ClearedText =
      bossselect::IconCount("Cleared", progress, {{-170, 0}, {320, 90}}, ui::art::Icon("Check"), "0 / 0", 50)
          ->gameObject()
          .id();
  button->StarText = bossselect::IconCount("Stars", progress, {{170, 0}, {320, 90}}, ui::art::SymbolStar, "0 / 0", 50)
                         ->gameObject()
                         .id();

  // Closed: the price.
  ui::CounterLook look;
  look.symbol = ui::art::SymbolDiamond;
  // Shares its place with the progress row above; Refresh shows one of the two, never both.
  const ui::Counter price = ui::NumberPlate("PriceTag", root, {{0, kStatusY}, {300, 100}}, look,
                                            std::to_string(bossselect::SeriesPrice(series)));
  button->PriceTag = price.plate->id();
  button->PriceText = price.value->gameObject().id();

  auto& t = TextManager::Instance();
  // Play and Unlock take the same spot and call the same handler as the card. OnClickButton
  // decides between entering and buying, so the buttons carry no logic of their own.
  engine::Button* play =
      ui::IconButton("PlayButton", root, Face::Gold, {{0, kActionY}, {560, 150}}, ui::art::Icon("Play"),
                     t.TextOr("BossEnter", "Play"), 58, [button] { button->OnClickButton(); });
  // Relies on the button having a child named "Label" with a Label component; the result is used
  // without a null check.
  texts->Bind(play->gameObject().FindChild("Label")->GetComponent<engine::Label>(), "BossEnter", "Play");
  button->PlayButton = play->gameObject().id();
  engine::Button* buy =
      ui::IconButton("BuyButton", root, Face::Blue, {{0, kActionY}, {560, 150}}, ui::art::Icon("Lock"),
                     t.TextOr("BossUnlock", "Unlock"), 58, [button] { button->OnClickButton(); });
  texts->Bind(buy->gameObject().FindChild("Label")->GetComponent<engine::Label>(), "BossUnlock", "Unlock");
  button->BuyButton = buy->gameObject().id();
}

void BuildPages(GameObject* root, BossButtons* buttons, ui::LocalTexts* texts) {
  GameObject* viewport = ui::Node("Pages", root, {kPagesPos, {kPageWidth, kPagesHeight}});
  auto* scroll = viewport->AddComponent<engine::ScrollView>();
  scroll->axis = engine::ScrollView::Axis::Horizontal;
  // Page size, page count and content width must agree, or the snapping would no longer line up
  // with the pages built below.
  scroll->pageSize = kPageWidth;
  scroll->pageCount = bossselect::kSeriesCount;
  scroll->snapDuration = 0.25f;
  GameObject* content = GameObject::Create("Content", viewport);
  auto& rect = engine::RectTransform::Of(*content);
  rect.SetAnchors({0, 0}, {0, 1});
  rect.SetPivot({0, 0.5f});
  rect.SetSizeDelta({kPageWidth * bossselect::kSeriesCount, 0});
  rect.SetAnchoredPosition({0, 0});
  scroll->SetContent(&rect);
  for (int page = 0; page < bossselect::kSeriesCount; ++page) BuildPage(content, page, texts);
  // BossButtons::Start looks the scroll view up through this id, so it must be stored before Start
  // runs.
  buttons->ButtonHorizontalScroll = viewport->id();

  // The arrow callbacks hold a plain pointer to BossButtons, which sits on the root above them.
  buttons->LeftButton = ui::RoundButton("LeftButton", root, Face::Blue, ui::art::Icon("ArrowLeft"),
                                        {{-470, kArrowY}, {128, 128}}, [buttons] { buttons->OnClickLeft(); })
                            ->gameObject()
                            .id();
  buttons->RightButton = ui::RoundButton("RightButton", root, Face::Blue, ui::art::Icon("ArrowRight"),
                                         {{470, kArrowY}, {128, 128}}, [buttons] { buttons->OnClickRight(); })
                             ->gameObject()
                             .id();
  GameObject* dots = ui::Node("Dots", root, {{0, kDotsY}, {700, 40}});
  const ui::Line slots = ui::Line::Centred({0, 0}, {56, 0}, bossselect::kSeriesCount);
  // Dots are added in page order, because PageChanged compares a dot's index with the page number.
  // All start as off, and PageChanged lights the current one.
  for (int i = 0; i < bossselect::kSeriesCount; ++i)
    buttons->PageDots.push_back(
        ui::Image(fmt::format("Dot_{}", i), dots, "Textures/UI/PageDot_Off", {slots.At(i), {30, 30}})
            ->gameObject()
            .id());
  engine::Label* hint = ui::Text("Hint", root, "Swipe or use the arrows to see every series.", {{0, kHintY}, {900, 60}},
                                 {.size = 34, .color = ui::kTextSoft, .fitMin = 22});
  texts->Bind(hint, "BossSwipeHint", "Swipe or use the arrows to see every series.");
}

// Shows the badge and star totals as they are when the panel is built; nothing here updates them
// afterwards.
void BuildWallet(GameObject* root) {
  int badges = 0, stars = 0;
  UserManager::Instance().GetBadgeCountAndStarCount(badges, stars);
  GameObject* wallet = ui::Node("Wallet", root, {{0, kWalletY}, {700, 100}});
  ui::CounterLook look;
  look.symbol = ui::art::SymbolBadge;
  ui::NumberPlate("Badges", wallet, {{-170, 0}, {300, 100}}, look, std::to_string(badges));
  look.symbol = ui::art::SymbolStar;
  ui::NumberPlate("Stars", wallet, {{170, 0}, {300, 100}}, look, std::to_string(stars));
}

}  // namespace

void BossModePanel::Start() {
  // Gives the back key the same way out as the frame's back button, registered under this object's
  // id.
  if (PopupManager* popups = PopupManager::Instance())
    popups->SetBackAction(gameObject().id(), [this] { OnClickBack(); });
}

void BossModePanel::OnClickBack() {
  SoundManager::Play();
  GameObject::Destroy(&gameObject());
}

GameObject* OpenBossModePanel(GameObject* canvas) {
  if (!canvas) return nullptr;
  // A second call returns the open panel, so repeated presses do not stack copies.
  if (GameObject* open = canvas->FindChild(kPanelName)) return open;
  GameObject* root = ui::Fill(kPanelName, canvas);
  // The components come before the widgets, because the builders below store ids in them and
  // capture their pointers in callbacks.
  auto* panel = root->AddComponent<BossModePanel>();
  auto* buttons = root->AddComponent<BossButtons>();
  auto* texts = root->AddComponent<ui::LocalTexts>();

  engine::Label* title = bossselect::BuildFrame(root, kHeaderY, 620, "Boss Mode", [panel] { panel->OnClickBack(); });
  texts->Bind(title, "MainButton03", "Boss Mode");
  GameObject* diamonds = ui::Node("DiamondInfo", root, {{352, bossselect::kTopBarY}, {330, 110}});
  CreateDiamondCounter(diamonds);
  BuildPages(root, buttons, texts);
  BuildWallet(root);
  return root;
}

void RequestBossModePanelOnMainMenu() { g_reopenRequested = true; }

// Reads and clears in one call, so one request opens the panel at most once; several requests
// before a take count as one.
bool TakeBossModePanelRequest() {
  const bool requested = g_reopenRequested;
  g_reopenRequested = false;
  return requested;
}

}  // namespace qb
