/*
 * Shows the turns left in a boss run as a number and a row of icons. _moves is the turn limit and
 * _turn the turns played; their difference goes to ShowTurn, which pulses the label and removes
 * spent icons. _iconShown records which icons still count, apart from what their animations are
 * doing. Play_Boss_Data has to set the limit before the turn messages can give a meaningful
 * number.
 */
#include "gameplay/hud/BossTurnInfo.h"

#include <algorithm>
#include <string>

#include "boss/BossData.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "gameplay/hud/BossResume.h"

namespace qb {

void BossTurnInfo::Awake() {
  _turnValue = gameObject().GetComponent<engine::Label>();
  // The resting size, read before a pulse can change it; ShowTurn grows from it and returns to it.
  _scale = gameObject().transform().localScale().x;
  auto& bus = MessageManager::Instance();
  bus.Subscribe<MessageID::Play_Boss_Data>(this, &BossTurnInfo::MessagePlayBossData);
  bus.Subscribe<MessageID::Play_Brick_Ready>(this, &BossTurnInfo::MessagePlayBrickReady);
  bus.Subscribe<MessageID::Play_Brick_Ready_ContinueAfter>(this, &BossTurnInfo::MessagePlayBrickReady);
  bus.Subscribe<MessageID::Play_Boss_GameOver>(this, &BossTurnInfo::MessagePlayBossGameOver);
  bus.Subscribe<MessageID::Play_Boss_Continue>(this, &BossTurnInfo::MessagePlayBossContinue);
}

// The icons may be handed over after Awake (a component added outside a scene build wakes at once): their
// resting scale and state are taken the first time they are needed, before any animation.
void BossTurnInfo::CaptureIcons() {
  // Equal sizes mean the icons were captured already, or that there are none.
  if (_iconShown.size() == TurnIcon.size()) return;
  if (!TurnIcon.empty())
    if (auto* icon = TurnIcon.front().get()) _turnIconScale = icon->gameObject().transform().localScale();
  _iconShown.assign(TurnIcon.size(), true);
  for (std::size_t i = 0; i < TurnIcon.size(); ++i)
    if (auto* icon = TurnIcon[i].get()) _iconShown[i] = icon->gameObject().activeSelf();
}

// Counts the flags and not the active objects, so an icon that is still fading out no longer
// counts.
int BossTurnInfo::iconsShown() const {
  return static_cast<int>(std::count(_iconShown.begin(), _iconShown.end(), true));
}

void BossTurnInfo::MessagePlayBossData(MessageSender, const BossData* data) {
  CaptureIcons();
  if (!data) return;
  _moves = data->Turn;
  // A resumed run keeps the turns its continues added.
  if (const BossSaveData* resumed = ResumedBossRun(*data)) _moves = std::max(_moves, resumed->TurnLimit);
  if (auto* label = _turnValue.get()) label->SetText("x " + std::to_string(_moves));
  _shown = _moves;
  const int count = static_cast<int>(TurnIcon.size());
  for (int k = 0; k < count; ++k) {
    // Icons are spent from the front, so the last ones stay: with 10 icons and 7 turns, indexes 0
    // to 2 are hidden and 3 to 9 shown. With more turns than icons, all are shown.
    const bool show = k >= count - _moves;
    _iconShown[static_cast<std::size_t>(k)] = show;
    if (auto* icon = TurnIcon[static_cast<std::size_t>(k)].get()) icon->gameObject().SetActive(show);
  }
}

void BossTurnInfo::MessagePlayBrickReady(MessageSender, int turnsPlayed) {
  _turn = turnsPlayed;
  // With a limit of 10 and 3 turns played, 7 are left.
  ShowTurn(_moves - _turn);
}

// Lost: every turn of the limit has been played (the board announces no turn after the last volley), so a
// continue's extra turns are all left.
void BossTurnInfo::MessagePlayBossGameOver(MessageSender) {
  _turn = _moves;
  ShowTurn(0);
}

void BossTurnInfo::MessagePlayBossContinue(MessageSender, int turnsAdded) {
  CaptureIcons();
  _moves += turnsAdded;
  const int count = static_cast<int>(TurnIcon.size());
  auto& tweens = engine::Tweens();
  // Refills from the end of the row, up to the number of turns left: 3 turns added after a loss
  // bring back indexes 9, 8 and 7 of 10 icons.
  for (int i = 0; i < count && i < _moves - _turn; ++i) {
    const auto at = static_cast<std::size_t>(count - 1 - i);
    engine::Picture* icon = TurnIcon[at].get();
    if (!icon) continue;
    engine::GameObject* object = &icon->gameObject();
    // The removal may still be running, so it is stopped before size and colour are restored.
    tweens.Kill(object);
    object->SetActive(true);
    object->transform().SetLocalScale(_turnIconScale);
    icon->SetColor(engine::Color::White());
    // Set before ShowTurn, which skips the icons flagged as gone and leaves these alone because
    // they lie beyond its range.
    _iconShown[at] = true;
  }
  ShowTurn(_moves - _turn);
}

void BossTurnInfo::ShowTurn(int value) {
  CaptureIcons();
  _shown = value;
  auto& tweens = engine::Tweens();
  if (auto* label = _turnValue.get()) label->SetText("x " + std::to_string(value));
  engine::GameObject* self = &gameObject();
  // Turns can change faster than a pulse lasts; the old pulse must not go on alongside the new
  // one.
  tweens.Kill(self);
  self->transform().SetLocalScale({1, 1, 1});
  auto pulse = tweens.NewSequence();
  pulse.SetTarget(self);
  // Both targets come from the captured resting size and not from the current one, so repeated
  // pulses do not add up.
  pulse.Append(tweens.Scale(self, PULSE_SCALE * _scale, PULSE_GROW_SECONDS));
  pulse.AppendInterval(PULSE_HOLD_SECONDS);
  pulse.Append(tweens.Scale(self, _scale, PULSE_BACK_SECONDS));

  const int count = static_cast<int>(TurnIcon.size());
  // With at least as many turns as icons the row stays as it is, and only the number tells the
  // change.
  if (value >= count) return;
  // 7 turns left of 10 icons covers indexes 0 to 2. Icons already gone are skipped, so usually one
  // is animated, but a drop of several turns removes them together.
  for (int i = 0; i < count && i <= count - 1 - value; ++i) {
    const auto at = static_cast<std::size_t>(i);
    engine::Picture* icon = TurnIcon[at].get();
    if (!icon || !_iconShown[at]) continue;
    // Flagged before the animation ends, so the next call does not start a second removal on the
    // same icon.
    _iconShown[at] = false;
    engine::GameObject* object = &icon->gameObject();
    // The object may be gone when the fade completes, so the callback resolves its id again.
    const engine::ObjectId id = object->id();
    tweens.Scale(object, object->transform().localScale() * ICON_REMOVE_SCALE, ICON_REMOVE_SECONDS);
    tweens.FadeMember(*icon, &engine::Picture::color, &engine::Picture::SetColor, 0.0f, ICON_REMOVE_SECONDS)
        .OnComplete([id] {
          if (auto* o = engine::Engine::Get().Resolve(id)) o->SetActive(false);
        });
  }
}

}  // namespace qb
