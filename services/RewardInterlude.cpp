/*
 * Shows a popup page that counts down in real time and reports one outcome to a callback. Opening
 * it registers the template if needed, and BuildInterlude lays out the page and gives the
 * component the ids of its gauge and countdown label. Update then leads to Finished, while the
 * close button or the popup's destruction leads to Skipped; all of them go through Answer, where
 * the first outcome wins. The next page number and the id of the shown popup are kept file-wide,
 * outside the component.
 */
#include "services/RewardInterlude.h"

#include <cmath>

#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "core/TimeManager.h"
#include "engine/Engine.h"
#include "engine/platform/Logging.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "profile/Catalogues.h"
#include "ui/Buttons.h"
#include "ui/Panels.h"
#include "ui/Widgets.h"

namespace qb {

namespace {

constexpr int kInterludeTips = 6;
constexpr int kInterludeBalls = 10;
// Grows by one with each interlude built; InterludePageFor folds it into a kind and an index.
int g_nextInterludePage = 0;

std::string InterludeText(std::string_view key, std::string_view fallback) {
  return TextManager::Instance().TextOr(key, fallback);
}

// Replaces the first {0} only; a text without the placeholder is shown unchanged.
std::string InterludeNumber(std::string text, int value) {
  const auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(value));
  return text;
}

// An id instead of a pointer, so ShownRewardInterlude can ask whether the popup still exists.
engine::ObjectId g_shownInterlude;

}  // namespace

// A negative page would have a negative remainder in InterludePageFor and so no valid PageKind.
void SetNextInterludePage(int page) { g_nextInterludePage = page < 0 ? 0 : page; }

// ---- the component ---------------------------------------------------------------------------------

void RewardInterlude::OnEnable() {
  // _pausing notes that this popup holds a pause, so Pause and Resume stay paired even if enabling
  // or disabling is repeated.
  if (_pausing) return;
  _pausing = true;
  TimeManager::Instance().Pause();
}

void RewardInterlude::OnDisable() {
  if (!_pausing) return;
  _pausing = false;
  TimeManager::Instance().Resume();
}

void RewardInterlude::Update() {
  // Once answered the countdown stands still, even if an update still arrives before the popup is
  // gone.
  if (_answered) return;
  // Real seconds: game time is paused while the interlude is up.
  _secondsLeft = std::max(0.0f, _secondsLeft - engine::Time::unscaledDeltaTime());
  // Drawn before the end is checked, so the last step still shows a full gauge and 0.
  ShowCountdown();
  if (_secondsLeft > 0) return;
  // The answer comes before closing: OnDestroy then finds _answered set and does not report
  // Skipped for an interlude seen to its end.
  Answer(IVideoAds::ShowResult::Finished);
  Close();
}

void RewardInterlude::ShowCountdown() {
  // The gauge fills as time runs out: with 2 of 5 s left it stands at 1 - 2/5 = 0.6.
  if (engine::GameObject* fill = engine::Live(GaugeFill))
    if (auto* picture = fill->GetComponent<engine::Picture>()) picture->SetFillAmount(1.0f - _secondsLeft / SECONDS);
  // Rounded up, so 4.2 s left reads 5, and 0 appears only when the time is over. The label is
  // rewritten only when this whole number changes; the gauge moves on every call.
  const int seconds = static_cast<int>(std::ceil(_secondsLeft));
  if (seconds == _shownSeconds) return;
  _shownSeconds = seconds;
  if (engine::GameObject* text = engine::Live(CountdownText))
    if (auto* label = text->GetComponent<engine::Label>())
      label->SetText(InterludeNumber(InterludeText("InterludeCountdown", "Your reward in {0} s"), seconds));
}

void RewardInterlude::OnClickClose() {
  // A click after the outcome is settled does nothing, not even the sound.
  if (_answered) return;
  if (auto* sound = SoundManager::Instance()) sound->PlayFX(SoundManager::FX::FX_ButtonClick);
  engine::log::Info("The interlude was closed {:.1f} s before its end: no reward", _secondsLeft);
  Answer(IVideoAds::ShowResult::Skipped);
  Close();
}

void RewardInterlude::OnDestroy() {
  // Taken away another way (the back key, a scene change): that is closing it early.
  if (!_answered) Answer(IVideoAds::ShowResult::Skipped);
  // Cleared only while it names this popup, so the id of an interlude opened since is kept.
  if (g_shownInterlude == gameObject().id()) g_shownInterlude = {};
}

// Sets _answered and empties _done before calling out, so a callback that closes the popup or
// otherwise leads back here cannot cause a second answer. With no callback set, the outcome is
// still marked as given.
void RewardInterlude::Answer(IVideoAds::ShowResult result) {
  if (_answered) return;
  _answered = true;
  Done done = std::move(_done);
  _done = nullptr;
  if (done) done(result);
}

void RewardInterlude::Close() {
  PopupManager::Close(&gameObject());
}

// ---- template --------------------------------------------------------------------------------------

namespace {

using engine::GameObject;
using engine::Vec2;
using ui::Face;

// An empty name leaves out the name line, and the body text moves up into its place.
struct InterludePage {
  RewardInterlude::PageKind kind;
  int index;
  std::string kindText, picture, name, body;
};

// Kind is n % 3 and index n / 3, so the order of the PageKind enumerators sets the order of pages.
// Page 7 is a ball with index 2, the third one; page 18 is a tip with index 6, which wraps to 0,
// the first tip again.
InterludePage InterludePageFor(int n) {
  InterludePage page{static_cast<RewardInterlude::PageKind>(n % 3), n / 3, {}, {}, {}, {}};
  switch (page.kind) {
    case RewardInterlude::PageKind::Tip: {
      page.index %= kInterludeTips;
      page.kindText = InterludeText("InterludeTip", "Did you know?");
      page.picture = ui::art::Icon("Info");
      // Relies on the tip texts having consecutive values from Tip01 on, kInterludeTips of them.
      const auto id = static_cast<TextManager::Text>(static_cast<int>(TextManager::Text::Tip01) + page.index);
      page.body = TextManager::Instance().GetText(id);
      break;
    }
    case RewardInterlude::PageKind::Ball: {
      page.index %= kInterludeBalls;
      page.kindText = InterludeText("InterludeBall", "Ball Showcase");
      // Ids are counted from 1 here, so index 0 asks for id 1. If there is no data, the page keeps
      // its heading but has no picture, name or body.
      if (const CharacterData* ball =
              CharacterDataManager::Instance().GetData(static_cast<CharacterID>(page.index + 1))) {
        page.picture = "Textures/Icons/" + ball->IconName;
        page.name = ball->Name;
        page.body = ball->Content();
      }
      break;
    }
    case RewardInterlude::PageKind::Port:
      // There is a single port page, so its index does not grow with n.
      page.index = 0;
      page.kindText = InterludeText("InterludePort", "The Fishing Port");
      page.picture = "Textures/FishingPort/DragonIcon";
      page.name = InterludeText("InterludePortName", "Raise a Dragon");
      page.body =
          InterludeText("InterludePortText",
                        "Every fifth turn of a run earns a fish. Ten fish of one size become a bigger one, and the "
                        "largest grow into dragons. Feed them before they get hungry!");
      break;
  }
  return page;
}

// Each build uses up one page number. Positions are measured from the window's centre: top is 650,
// and the gauge at -top + 190 lies at -460.
GameObject* BuildInterlude(GameObject* parent) {
  const InterludePage page = InterludePageFor(g_nextInterludePage++);
  const Vec2 size{900, 1300};
  const float top = size.y / 2;

  auto* root = ui::Fill(RewardInterlude::kPopupName, parent);
  ui::Blocker("Dim", root, ui::kDim);
  auto* interlude = root->AddComponent<RewardInterlude>();
  interlude->pageKind = page.kind;
  interlude->pageIndex = page.index;
  GameObject* window = ui::Window(root, size, 560);
  if (auto* title = window->FindChild("Header/Title")->GetComponent<engine::Label>())
    title->SetText(InterludeText("InterludeTitle", "A Short Break"));
  // The captured raw pointer relies on the button living under the same root that holds the
  // component.
  ui::RoundButton("CloseButton", window, Face::Red, ui::art::Icon("Close"), {{size.x / 2 - 40, top - 50}, {120, 120}},
                  [interlude] { interlude->OnClickClose(); });

  ui::Text("Kind", window, page.kindText, {{0, top - 170}, {700, 70}},
           {.size = 44, .color = ui::kCaption, .bold = true, .wrap = false, .fitMin = 28});

  // The showcase in a slowly turning glow, on unscaled time like the countdown.
  const float pictureY = top - 440;
  auto* rays = ui::Image("Rays", window, ui::art::Rays, {{0, pictureY}, {520, 520}});
  rays->SetAlpha(0.45f);
  // Linear easing keeps the speed even where one loop meets the next; another curve would make the
  // glow falter at each full turn.
  engine::Tweens()
      .RotateLocal(&rays->gameObject(), -360, 30)
      .SetEase(engine::EaseType::Linear)
      .SetLoops(-1)
      .SetUnscaled();
  ui::Well("Well", window, {{0, pictureY}, {380, 380}});
  ui::Image("Picture", window, page.picture, {{0, pictureY}, {300, 300}});

  // pictureY is 210, so y starts at -40. With a name the body is centred at -245, without one at
  // -170.
  float y = pictureY - 250;
  if (!page.name.empty()) {
    ui::Text("Name", window, page.name, {{0, y}, {760, 80}},
             {.size = 58, .color = ui::kGold, .bold = true, .wrap = false, .fitMin = 32});
    y -= 75;
  }
  // Hangs from just under the name (or the picture), however many lines it takes.
  ui::Text("Body", window, page.body, {{0, y - 130}, {780, 200}},
           {.size = 40, .color = ui::kTextSoft, .align = engine::TextAnchor::UpperCenter, .fitMin = 26});

  const float gaugeY = -top + 190;
  GameObject* gauge =
      &ui::Sliced("Gauge", window, "Textures/UI/Gauge_Back", {{0, gaugeY}, {700, 44}}, 20, 1.2f)->gameObject();
  engine::Picture* fill = ui::Image("Fill", gauge, "Textures/UI/Gauge_Fill", {{0, 0}, {700, 44}}, false);
  fill->type = engine::Picture::Type::Filled;
  fill->SetFillAmount(0);
  // ShowCountdown looks both parts up by these ids on use and skips one that no longer exists.
  interlude->GaugeFill = fill->gameObject().id();
  interlude->CountdownText = ui::Text("Countdown", window,
                                      InterludeNumber(InterludeText("InterludeCountdown", "Your reward in {0} s"),
                                                      static_cast<int>(RewardInterlude::SECONDS)),
                                      {{0, gaugeY + 80}, {760, 70}},
                                      {.size = 46, .color = ui::kWhite, .bold = true, .wrap = false, .fitMin = 28})
                                 ->gameObject()
                                 .id();
  ui::Text("Hint", window, InterludeText("InterludeHint", "Close it early and there is no reward."),
           {{0, gaugeY - 90}, {760, 60}}, {.size = 34, .color = ui::kTextDim, .wrap = false, .fitMin = 22});
  return root;
}

}  // namespace

void RegisterRewardInterludeTemplate() {
  auto& prefabs = engine::Engine::Get().prefabs();
  const std::string path = PopupManager::TemplatePath(RewardInterlude::kPopupName);
  // The check makes repeated calls harmless; OpenRewardInterlude registers on every opening.
  if (!prefabs.Has(path)) prefabs.Register(path, BuildInterlude);
}

// Returns nullptr as well when the popup lacks the component, and the shown id is then left as it
// was. The callback is not set yet: an outcome before SetDone reaches nobody.
RewardInterlude* OpenRewardInterlude() {
  RegisterRewardInterludeTemplate();
  PopupManager* popups = PopupManager::Instance();
  GameObject* popup = popups ? popups->ShowNamedPopup(RewardInterlude::kPopupName) : nullptr;
  RewardInterlude* interlude = popup ? popup->GetComponent<RewardInterlude>() : nullptr;
  if (interlude) g_shownInterlude = popup->id();
  return interlude;
}

RewardInterlude* ShownRewardInterlude() {
  GameObject* o = engine::Live(g_shownInterlude);
  // An object already marked destroyed counts as gone, even if its id still resolves.
  return o && !o->isDestroyed() ? o->GetComponent<RewardInterlude>() : nullptr;
}

}  // namespace qb
