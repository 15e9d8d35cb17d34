/*
 * Tracks a brick's hit points and shows them as a bar, a number and, in high contrast, a shade. A
 * ball contact goes through UpdateHP, which stores the points, redraws and calls the virtual
 * RemoveBrick at zero, so pooled and boss bricks leave in their own ways. The template's bar width
 * and number look are kept before they are first changed, because later redraws start from them.
 */
#include "gameplay/bricks/BrickGage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Constants.h"
#include "core/HighContrast.h"
#include "core/MessageManager.h"
#include "core/SoundManager.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/SpriteRenderer.h"
#include "gameplay/bricks/BrickShades.h"
#include "gameplay/floor/WorldShapes.h"

namespace qb {

void BrickGage::Awake() {
  if (!gageImage && !gameObject().children().empty())
    gageImage = gameObject().children().front()->GetComponent<engine::SpriteRenderer>();
  // Must be read before any fill shrinks the bar, since each fill is a share of this width.
  if (gageImage) _gageFullWidth = gageImage->size.x;
  SetGageFill(1);
  _originHP = _currentHP;
}

// A reused brick comes back with the empty bar of its last life, and SetHP(hp) does not refill it.
void BrickGage::OnEnableImpl() { SetGageFill(1); }

void BrickGage::SetGageFill(float fill) {
  _gageFill = std::clamp(fill, 0.0f, 1.0f);
  if (gageImage) gageImage->size.x = _gageFullWidth * _gageFill;
}

void BrickGage::RefreshNumber() {
  if (hpText) {
    // Rounded up to show the contacts still needed: 2.5 points read as 3. At zero or below the
    // text is empty.
    const float hits = std::ceil(_currentHP);
    hpText->text = hits > 0 ? std::to_string(static_cast<long long>(hits)) : std::string();
  }
  RefreshLook();
}

void BrickGage::SetLadderTop(float top) {
  _ladderTop = top;
  RefreshLook();
}

void BrickGage::RefreshLook() {
  const bool on = HighContrast::On();
  if (hpText && !_numberKept) {
    // The template's number look, kept the first time so the normal look can always be given back.
    _numberKept = true;
    _numberColour = hpText->color;
    _outlineColour = hpText->outlineColor;
    _outlineWidth = hpText->outlineWidth;
  }
  // Worked out again at each change of points, so a brick moves down the ladder as it is hit.
  _shadeStep = on && _ladderTop > 0 ? shades::LadderStep(_currentHP, _ladderTop) : -1;
  if (hpText) {
    hpText->color = on ? engine::Color::Hex(shades::kNumber) : _numberColour;
    hpText->outlineColor = on ? engine::Color::Hex(shades::kNumberOutlineColour) : _outlineColour;
    hpText->outlineWidth = on ? shades::kNumberOutline : _outlineWidth;
  }
  // Without the switch the pictures are the template's (or a colour variant's) again at the next enable.
  if (_shadeStep < 0) return;
  if (auto* body = gameObject().GetComponent<engine::SpriteRenderer>()) {
    body->SetSprite("");
    body->color = engine::Color::Hex(shades::kSocket);
  }
  if (gageImage) {
    gageImage->SetSprite("");
    gageImage->color = shades::LadderColour(_shadeStep);
  }
}

void BrickGage::SetHP(float hp) {
  _currentHP = _maxHP = _originHP = hp;
  RefreshNumber();
}

void BrickGage::SetHP(float currentHp, float maxHp) {
  _currentHP = currentHp;
  _maxHP = maxHp;
  _originHP = currentHp;
  // 30 of 40 points fill the bar to 0.75; a maximum of 0 gives an empty bar instead of a division
  // by zero.
  SetGageFill(_maxHP != 0 ? _currentHP / _maxHP : 0);
  RefreshNumber();
}

void BrickGage::UpdateHP(float currentHp) {
  _currentHP = currentHp;
  SetGageFill(_maxHP != 0 ? _currentHP / _maxHP : 0);
  RefreshNumber();
  if (_currentHP <= 0) {
    SetGageFill(0);
    RemoveBrick();
  }
}

void BrickGage::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (_isRemove || !collision.gameObject || !collision.gameObject->CompareTag(Tag::Ball)) return;
  if (auto* sm = SoundManager::Instance()) sm->PlayFX(SoundManager::FX::FX_Coll_Brick);
  // The sound plays either way, but without a gauge picture no point is taken.
  if (gageImage) UpdateHP(_currentHP - 1);
}

void BrickBossGage::RemoveBrick() {
  // The base version has no such guard; here a repeated call would announce the removal again.
  if (_isRemove) return;
  _isRemove = true;
  MessageManager::Instance().Send<MessageID::Play_Brick_Remove>(this, MessageID::Play_Brick_Remove);
  StartSequence([](engine::GameObject* self) -> engine::Sequence {
    // The object stays active until the next frame, so the contact that removed it can finish
    // first.
    co_await engine::NextFrame();
    self->SetActive(false);
  }(&gameObject()));
}

}  // namespace qb
