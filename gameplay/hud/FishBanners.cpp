/*
 * Runs the play screen's fish banners in two ways. The tip and the notice are small state
 * machines: TipPage::Show or StartNotice sets TIP_State to 1, and FixedUpdate then carries the
 * ribbon left in steps, holds it at the centre and takes it off the other side. The reward offer
 * is a tween sequence that starts in FishOfferUi::Show and ends in an endless button bounce, which
 * Hide or HideNow stops. The notice is made from a registered template, while the tip and the
 * offer are built once under the HUD.
 */
#include "gameplay/hud/FishBanners.h"

#include <fmt/format.h>

#include "core/TextManager.h"
#include "engine/Engine.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "ui/Buttons.h"
#include "ui/Widgets.h"

namespace qb {
namespace {

using engine::GameObject;

void BannerText(engine::ObjectId id, const std::string& text) {
  if (GameObject* o = engine::Live(id))
    if (auto* label = o->GetComponent<engine::Label>()) label->SetText(text);
}

float LocalX(const engine::Component& c) { return c.transform().localPosition().x; }
void SetLocalX(engine::Component& c, float x) {
  auto p = c.transform().localPosition();
  p.x = x;
  c.transform().SetLocalPosition(p);
}

// Changes the alpha alone and keeps the picture's colour; a null object or one without a picture
// is skipped.
void SetAlpha(GameObject* o, float alpha) {
  if (auto* picture = o ? o->GetComponent<engine::Picture>() : nullptr) {
    auto color = picture->color();
    color.a = alpha;
    picture->SetColor(color);
  }
}

/// A ribbon with a line of text on it.
GameObject* Ribbon(const char* name, GameObject* parent, float y, engine::ObjectId& text) {
  GameObject* o = &ui::Sliced(name, parent, "Textures/HUD/TipBanner", {{0, y}, {900, 110}}, 50, 1.2f)->gameObject();
  engine::Label* label = ui::Text("TipText", o, "", {{0, 0}, {840, 100}}, {.size = 34, .fitMin = 20});
  label->SetRichText(true);
  text = label->gameObject().id();
  return o;
}

}  // namespace

// ---- tip banner --------------------------------------------------------------------------------------

void TipPage::Show() {
  // Its own generator: which tip shows must not move the game's sequence (a seeded run plays the same).
  static engine::Rng tips(engine::Rng::kDefaultSeed);
  // textNumber indexes kTips, so this range and the table's six entries must change together.
  textNumber = tips.Range(0, 6);
  static constexpr TextID kTips[6] = {TextID::Tip01, TextID::Tip02, TextID::Tip03,
                                      TextID::Tip04, TextID::Tip05, TextID::Tip06};
  BannerText(TipText, TextManager::Instance().GetText(kTips[textNumber]));
  gameObject().SetActive(true);
  SetLocalX(*this, START_X);
  TIP_State = 1;
}

void TipPage::FixedUpdate() {
  const double now = engine::Time::time();
  if (TIP_State == 1) {
    // Moves by physics step and not by elapsed time: from 1000 at 25 a step, x reaches 0 on the
    // 40th step, and the way out takes 40 more.
    SetLocalX(*this, LocalX(*this) - STEP);
    if (LocalX(*this) <= 0) {
      TIP_State = 2;
      checkTime = now;
    }
  } else if (TIP_State == 2) {
    if (now - checkTime >= HOLD_SECONDS) TIP_State = 3;
  } else if (TIP_State == 3) {
    SetLocalX(*this, LocalX(*this) - STEP);
    if (LocalX(*this) <= -START_X) {
      TIP_State = 0;
      SetLocalX(*this, START_X);
      gameObject().SetActive(false);
    }
  }
}

// ---- all-clear notice --------------------------------------------------------------------------------

void ItemGetAlim::StartNotice(const std::string& text) {
  // Sets y to 200 as well as x, since state 0 parks the notice at y 0.
  transform().SetLocalPosition({START_X, 200, 0});
  BannerText(TipText, text);
  TIP_State = 1;
}

void ItemGetAlim::FixedUpdate() {
  const double now = engine::Time::time();
  switch (TIP_State) {
    // A notice that is stepped before StartNotice parks and hides itself here. StartNotice does
    // not activate the object again, so it has to be called before the first step.
    case 0:
      transform().SetLocalPosition({START_X, 0, 0});
      gameObject().SetActive(false);
      break;
    case 1:
      SetLocalX(*this, LocalX(*this) - STEP);
      if (LocalX(*this) <= 0) {
        TIP_State = 2;
        checkTime = now;
      }
      break;
    case 2:
      if (now - checkTime >= HOLD_SECONDS) TIP_State = 3;
      break;
    case 3:
      SetLocalX(*this, LocalX(*this) - STEP);
      if (LocalX(*this) <= -START_X) TIP_State = 4;
      break;
    default:
      // Reached in the step after state 4 is set: unlike the tip, which hides for reuse, a notice
      // serves once and is destroyed.
      GameObject::Destroy(&gameObject());
      TIP_State = 5;
      break;
  }
}

void RegisterFishBannerTemplates() {
  engine::Engine::Get().prefabs().Register(ITEM_GET_ALIM_PATH, [](GameObject* parent) {
    engine::ObjectId text;
    GameObject* o = Ribbon("ItemGetAlim", parent, 0, text);
    o->GetComponent<engine::Picture>()->SetColor(engine::Color::Hex(0xffd166));
    auto* notice = o->AddComponent<ItemGetAlim>();
    notice->TipText = text;
    o->GetComponent<engine::RectTransform>()->SetSizeDelta({900, 150});
    return o;
  });
}

// ---- reward offer ------------------------------------------------------------------------------------

void FishOfferUi::Awake() {
  if (GameObject* panel = engine::Live(adsRewardUI)) _adsOriginPos = panel->transform().localPosition();
}

void FishOfferUi::Show(const std::array<int, 3>& counts) {
  GameObject* panel = engine::Live(adsRewardUI);
  GameObject* button = engine::Live(adsButtonObj);
  if (!panel || !button) return;
  auto& tweens = engine::Tweens();
  // Stops an earlier show sequence (its target is the panel) and an earlier bounce or shrink (on
  // the button), so they cannot fight the reset below.
  tweens.Kill(panel);
  tweens.Kill(button);
  panel->transform().SetLocalPosition(_adsOriginPos);
  panel->transform().SetLocalScale({0, 0, 1});
  panel->SetActive(true);
  SetAlpha(panel, 0);
  for (std::size_t i = 0; i < fishText.size(); ++i) BannerText(fishText[i], fmt::format("X{}", counts[i]));
  button->transform().SetLocalScale({0, 0, 1});
  button->SetActive(true);
  SetAlpha(button, 0);

  // The completion callback runs seconds later, so it keeps ids and looks the objects up again; a
  // raw pointer could dangle by then.
  const engine::ObjectId panelId = panel->id(), buttonId = button->id();
  const engine::Vec3 origin = _adsOriginPos;
  auto sequence = tweens.NewSequence();
  // The waits and the pop-up add up: 0.5 + 0.6 + 2.5 = 3.6 s before the panel starts to rise and
  // shrink, and the button grows in after that.
  sequence.AppendInterval(0.5f);
  sequence.Append(tweens.Scale(panel, 1.0f, 0.6f).SetEase(engine::EaseType::OutBack));
  sequence.Join(tweens.FadeMember(*panel->GetComponent<engine::Picture>(), &engine::Picture::color,
                                  &engine::Picture::SetColor, 1.0f, 0.6f));
  sequence.AppendInterval(2.5f);
  sequence.Append(tweens.MoveLocalY(panel, origin.y + 400, 0.5f));
  sequence.Join(tweens.Scale(panel, 0.0f, 0.7f));
  sequence.Append(tweens.Scale(button, 1.3f, 0.6f).SetEase(engine::EaseType::OutBack));
  sequence.Join(tweens.FadeMember(*button->GetComponent<engine::Picture>(), &engine::Picture::color,
                                  &engine::Picture::SetColor, 1.0f, 0.6f));
  sequence.OnComplete([panelId, buttonId, origin] {
    if (GameObject* b = engine::Live(buttonId)) {
      auto bounce = engine::Tweens().NewSequence();
      bounce.Append(engine::Tweens().Scale(b, 1.7f, 0.7f));
      bounce.Append(engine::Tweens().Scale(b, 1.2f, 0.7f));
      // -1 repeats without end; with the button as target, the Kill(button) in Hide, HideNow or
      // the next Show can stop it.
      bounce.SetLoops(-1);
      bounce.SetTarget(b);
    }
    if (GameObject* p = engine::Live(panelId)) {
      p->SetActive(false);
      p->transform().SetLocalPosition(origin);
    }
  });
  sequence.SetTarget(panel);
}

void FishOfferUi::Hide() {
  GameObject* button = engine::Live(adsButtonObj);
  // An inactive button has nothing to shrink, so a repeated call after it has gone does nothing.
  if (!button || !button->activeSelf()) return;
  engine::Tweens().Kill(button);
  const engine::ObjectId id = button->id();
  engine::Tweens().Scale(button, 0.0f, 0.6f).SetDelay(0.5f).OnComplete([id] { engine::SetActive(id, false); });
}

void FishOfferUi::HideNow() {
  if (GameObject* button = engine::Live(adsButtonObj)) {
    engine::Tweens().Kill(button);
    button->SetActive(false);
  }
}

FishBanners BuildFishBanners(GameObject* hud, std::function<void()> onVideo) {
  FishBanners out;
  engine::ObjectId tipText;
  GameObject* tip = Ribbon("TipPage", hud, 330, tipText);
  out.tip = tip->AddComponent<TipPage>();
  out.tip->TipText = tipText;
  tip->SetActive(false);

  GameObject* panel =
      &ui::Image("adsRewardUI", hud, "Textures/HUD/FishOffer", {{0, 40}, {640, 260}}, false)->gameObject();
  // The component sits on the HUD and not on the panel, so hiding the panel does not switch it
  // off.
  auto* offer = hud->AddComponent<FishOfferUi>();
  // The count boxes sit 200 apart: x is -200, 0 and 200 for i = 0, 1 and 2.
  for (int i = 0; i < 3; ++i)
    offer->fishText[static_cast<std::size_t>(i)] =
        ui::Text(fmt::format("Count_{}", i), panel, "X0", {{-200.0f + 200.0f * static_cast<float>(i), -80}, {160, 60}},
                 {.size = 40, .color = ui::kGold, .bold = true})
            ->gameObject()
            .id();
  panel->SetActive(false);
  engine::Button* button = ui::RoundButton("adsButtonObj", hud, ui::Face::Gold, ui::art::Icon("Video"),
                                           {{-440, 330}, {110, 110}}, std::move(onVideo));
  button->gameObject().SetActive(false);
  offer->adsRewardUI = panel->id();
  offer->adsButtonObj = button->gameObject().id();
  // If Awake ran inside AddComponent, adsRewardUI was still unset and no panel could be found, so
  // the resting place is stored here too.
  offer->_adsOriginPos = panel->transform().localPosition();
  out.offer = offer;
  out.button = &button->gameObject();
  return out;
}

}  // namespace qb
