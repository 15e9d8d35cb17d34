/*
 * Plays each slide-across banner as one tween sequence on the banner's object. Show and
 * SetShotCount both end in SlideInAndOut, which puts the banner back at its start, activates it,
 * and hides it again in the sequence's last callback. The start must be read before the first
 * slide moves the banner, so Awake and SlideInAndOut both go through Init.
 */
#include "gameplay/hud/HudBanners.h"

#include "core/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"

namespace qb {

namespace {
constexpr float kSlideSeconds = 0.5f;
constexpr float kStaySeconds = 0.3f;
}  // namespace

void SlideBanner::Awake() { Init(); }

void SlideBanner::Init() {
  // Reads the start once only: a later read could catch the banner in mid-slide and shift its
  // path.
  if (_init) return;
  _init = true;
  _baseX = engine::RectTransform::Of(gameObject()).anchoredPosition().x;
}

bool SlideBanner::isSliding() const { return engine::Tweens().IsTweening(&gameObject()); }

void SlideBanner::SlideInAndOut() {
  // The set-up may have hidden the banner before it ever woke; its start is still where it was built.
  Init();
  auto& tweens = engine::Tweens();
  // A call during a slide drops the old sequence, so its callback cannot hide the banner in the
  // middle of the new one.
  tweens.Kill(&gameObject());
  auto& rect = engine::RectTransform::Of(gameObject());
  const float y = rect.anchoredPosition().y;
  rect.SetAnchoredPosition({_baseX, y});
  gameObject().SetActive(true);
  if (auto* sound = SoundManager::Instance()) sound->PlayFX(SoundManager::FX::FX_NewRecord, true);
  const engine::ObjectId self = gameObject().id();
  auto seq = tweens.NewSequence();
  seq.SetTarget(&gameObject());
  seq.Append(tweens.AnchorMove(rect, engine::Vec2{0, y}, kSlideSeconds).SetEase(engine::EaseType::OutQuad));
  seq.AppendInterval(kStaySeconds);
  seq.Append(tweens.AnchorMove(rect, engine::Vec2{-_baseX, y}, kSlideSeconds).SetEase(engine::EaseType::InQuad));
  seq.AppendCallback([self] {
    if (auto* o = engine::Engine::Get().Resolve(self)) o->SetActive(false);
  });
}

void NewRecordDirection::Awake() {
  SlideBanner::Awake();
  MessageManager::Instance().Subscribe<MessageID::Tween_All_Kill>(this, &NewRecordDirection::MessageTweenAllKill);
}

void NewRecordDirection::Show() { SlideInAndOut(); }

// Stops the tweens of the whole game, not just this banner's.
void NewRecordDirection::MessageTweenAllKill(MessageSender) { engine::Tweens().KillAll(); }

void ShotClearDirection::SetShotCount(int n) {
  if (n < 1 || n > static_cast<int>(ShotSprite.size())) return;
  const auto i = static_cast<std::size_t>(n - 1);
  if (auto* image = Image.get()) image->SetSprite(ShotSprite[i]);
  if (auto* caption = Caption.get()) {
    // ShotText may be shorter than ShotSprite; a missing entry clears the caption, so no text from
    // an earlier clear stays.
    caption->SetText(i < ShotText.size() ? ShotText[i] : std::string());
    if (i < ShotTextColor.size()) caption->SetColor(ShotTextColor[i]);
  }
  SlideInAndOut();
}

}  // namespace qb
