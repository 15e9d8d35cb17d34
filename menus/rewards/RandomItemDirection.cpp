/*
 * Plays a prize reveal when the Shop_Open_RandomBox message arrives. The controller sits on the
 * outer object and passes the prize's picture and name to Play, which starts the tweens on the
 * hidden inner object after showing it. The end of the name fade unlocks closing, a tap then hides
 * the reveal, and disabling it stops the tweens and locks it again. The builder wires both
 * components, and the outer object has to stay active for the message to be received.
 */
#include "menus/rewards/RandomItemDirection.h"

#include "core/MessageManager.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "ui/Art.h"
#include "ui/Widgets.h"

namespace qb {

// ---- the reveal ------------------------------------------------------------------------------------

void RandomItemDirection::Play(const std::string& iconSprite, const std::string& iconName) {
  _canClose = false;
  // Tweens of an earlier play are stopped first, so its name fade cannot finish during this one
  // and unlock closing too soon.
  KillTweens();
  gameObject().SetActive(true);
  engine::TweenSystem& tweens = engine::Tweens();

  if (auto* bg = Background.get()) {
    bg->SetColor({0, 0, 0, 0});
    _background =
        tweens
            .FadeMember(*bg, &engine::Picture::color, &engine::Picture::SetColor, BACKGROUND_ALPHA, BACKGROUND_SECONDS)
            .SetEase(engine::EaseType::Linear)
            .SetUnscaled();
  }
  if (auto* icon = Icon.get()) {
    icon->SetSprite(iconSprite);
    engine::GameObject* o = &icon->gameObject();
    // Starts at zero width and height while z stays 1; the tween then brings the scale to 1 at 0.3
    // + 0.8 = 1.1 s, the same moment the rays finish fading in.
    o->transform().SetLocalScale({0, 0, 1});
    _icon = tweens.Scale(o, 1.0f, ICON_SECONDS).SetDelay(ICON_DELAY).SetEase(engine::EaseType::OutBounce).SetUnscaled();
  }
  if (auto* rays = Rays.get()) {
    rays->SetAlpha(0);
    _rays = tweens.FadeMember(*rays, &engine::Picture::color, &engine::Picture::SetColor, 0.9f, ICON_SECONDS)
                .SetDelay(ICON_DELAY)
                .SetUnscaled();
  }
  if (auto* name = Name.get()) {
    name->SetText(iconName);
    name->SetColor({1, 1, 1, 0});
    // The callback keeps the object's id and looks the component up again when it runs, so a
    // reveal destroyed in the meantime is simply skipped. With the delay, it runs 1.0 + 0.5 = 1.5
    // s after the start.
    const engine::ObjectId self = gameObject().id();
    _name = tweens.FadeMember(*name, &engine::Label::color, &engine::Label::SetColor, 1.0f, NAME_SECONDS)
                .SetDelay(NAME_DELAY)
                .SetEase(engine::EaseType::Linear)
                .SetUnscaled()
                .OnComplete([self] {
                  engine::GameObject* o = engine::Engine::Get().Resolve(self);
                  if (!o) return;
                  if (auto* reveal = o->GetComponent<RandomItemDirection>()) reveal->_canClose = true;
                });
  } else {
    // Without a name label no fade would ever set this, and a tap could not close the reveal.
    _canClose = true;  // nothing to wait for
  }
}

void RandomItemDirection::OnClickClose() {
  if (!_canClose) return;
  gameObject().SetActive(false);
}

// Also covers being hidden from outside, for example with the page around it, so no tween goes on
// changing a hidden reveal.
void RandomItemDirection::OnDisable() {
  KillTweens();
  _canClose = false;
}

void RandomItemDirection::KillTweens() {
  _background.Kill();
  _icon.Kill();
  _rays.Kill();
  _name.Kill();
}

// ---- the controller --------------------------------------------------------------------------------

void RandomItemDirectionController::OnEnable() {
  MessageManager::Instance().Subscribe<MessageID::Shop_Open_RandomBox>(
      this, &RandomItemDirectionController::MessageShopOpenRandomBox);
}

void RandomItemDirectionController::OnDisable() {
  MessageManager::Instance().Unsubscribe<MessageID::Shop_Open_RandomBox>(
      this, &RandomItemDirectionController::MessageShopOpenRandomBox);
}

void RandomItemDirectionController::MessageShopOpenRandomBox(engine::Component*, const RandomBoxPrize& args) {
  std::string sprite = args.icon;
  const std::string& name = args.name;
  // A bare name such as "Icon_Item_001" becomes "Textures/Icons/Icon_Item_001". A name containing
  // a slash counts as a full path and is kept, and an empty one stays empty.
  if (!sprite.empty() && sprite.find('/') == std::string::npos) sprite = "Textures/Icons/" + sprite;
  if (auto* direction = Direction.get()) direction->Play(sprite, name);
}

// ---- template --------------------------------------------------------------------------------------

engine::GameObject* BuildRandomItemDirection(engine::GameObject* parent) {
  engine::Engine::ConstructionScope scope;
  auto* root = ui::Fill("RandomBox", parent);
  auto* controller = root->AddComponent<RandomItemDirectionController>();

  auto* reveal = ui::Fill("RandomItemDirection", root);
  auto* direction = reveal->AddComponent<RandomItemDirection>();
  controller->Direction = direction;

  auto* bg = ui::Blocker("Background", reveal, {0, 0, 0, 0});
  engine::GameObject* background = &bg->gameObject();
  auto* tap = background->AddComponent<engine::Button>();
  tap->transition = engine::Button::Transition::None;
  tap->onClick.AddListener([direction] { direction->OnClickClose(); });
  direction->Background = bg;

  // Kept within the screen's width at every turn of its spin.
  auto* rays = ui::Image("Rays", reveal, ui::art::Rays, {{0, 120}, {720, 720}});
  direction->Rays = rays;
  // This endless spin is not among the handles that KillTweens stops, so closing and replaying the
  // reveal does not end it.
  engine::Tweens()
      .RotateLocal(&rays->gameObject(), 360, 20)
      .SetEase(engine::EaseType::Linear)
      .SetLoops(-1)
      .SetUnscaled();
  direction->Icon = ui::Image("Icon", reveal, "", {{0, 120}, {360, 360}});
  direction->Name =
      ui::Text("Name", reveal, "", {{0, -290}, {900, 140}}, {.size = 80, .bold = true, .wrap = false, .fitMin = 40});

  // Just the inner object is hidden. The root stays active, which lets the controller keep its
  // subscription and open the reveal later.
  reveal->SetActive(false);
  return root;
}

}  // namespace qb
