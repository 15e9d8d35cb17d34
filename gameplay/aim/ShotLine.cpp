/*
 * Each aim line picks one of two drawings when it wakes and passes later redraw requests to it. A
 * drawing casts rays from its own world position along its own up direction and writes the hits
 * into the line renderer. If the first ray hits nothing, the previous points stay. The angle used
 * for a shot comes from the line's own transform, whichever drawing was chosen.
 */
#include "gameplay/aim/ShotLine.h"

#include <cmath>

#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LineRenderer.h"
#include "gameplay/floor/Art.h"
#include "gameplay/floor/GameLayout.h"
#include "profile/UserManager.h"

namespace qb {

float NormalizeDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  // fmod keeps the sign: -30 stays -30 and becomes 330 here, while 725 gives 5. The next test
  // catches tiny negatives: -0.000001 + 360 rounds to exactly 360 in a float and must come out as
  // 0.
  if (d < 0) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

void ShotBaseLine::Dress() {
  auto* line = Renderer();
  const char* texture = Texture();
  // The texture doubles as the mark of a dressed line, so calling this from both ShotLine::Awake
  // and the drawing's own Awake does no double work.
  if (!line || !texture || !line->texture().empty()) return;
  line->SetTexture(texture);
  line->width = layout::AIM_LINE_WIDTH;
  line->color = engine::Color{1, 1, 1, 0.9f};
}

const char* ShotNormalLine::Texture() const { return art::AIM_LINE; }
const char* ShotExpandLine::Texture() const { return art::AIM_LINE_GUIDE; }

engine::LineRenderer* ShotBaseLine::Renderer() const { return gameObject().GetComponent<engine::LineRenderer>(); }

engine::Vec2 ShotBaseLine::Direction() const { return engine::Vec2{0, 1}.Rotated(transform().rotation()); }

engine::Vec2 ShotBaseLine::Origin() const { return transform().position().xy(); }

void ShotNormalLine::UpdateLine() {
  const engine::Vec2 d = Direction();
  const engine::Vec2 p = Origin();
  // Starting one unit ahead keeps a ball close to the origin, whose layer is in mask B, from
  // ending the line at once.
  const auto hit = engine::Physics2D().Raycast(p + d, d, kShotLineProbeLength, kShotLineMaskB);
  if (!hit) return;
  _endPosition = hit->point;
  if (auto* line = Renderer()) {
    if (line->positionCount() != 2) line->SetPositionCount(2);
    line->SetPosition(0, {p.x, p.y, 0});
    line->SetPosition(1, {hit->point.x, hit->point.y, 0});
  }
}

void ShotExpandLine::UpdateLine() {
  const engine::Vec2 d = Direction();
  const engine::Vec2 p = Origin();
  auto& physics = engine::Physics2D();
  // Mask A lets this first ray pass through balls; only the ray after the bounce can stop at one.
  const auto hit = physics.Raycast(p + d, d, kShotLineProbeLength, kShotLineMaskA);
  if (!hit) return;
  _endPosition = hit->point;
  auto* line = Renderer();
  if (line) {
    if (line->positionCount() != 3) line->SetPositionCount(3);
    line->SetPosition(0, {p.x, p.y, 0});
    line->SetPosition(1, {hit->point.x, hit->point.y, 0});
  }
  // The line's rotation undone on straight up (or down after a ceiling-like hit): the bounce keeps one
  // component of the direction and reverses the other.
  const float r = transform().rotation();
  // At r = 30 the line heads (-0.5, 0.87); a side wall gives (0.5, 0.87) and a downward-facing
  // surface (-0.5, -0.87).
  const engine::Vec2 bounce = (hit->normal.y < 0 ? engine::Vec2{0, -1} : engine::Vec2{0, 1}).Rotated(-r);
  // Starts 0.1 along the bounce to clear the surface just hit.
  const auto second = physics.Raycast(_endPosition + bounce * 0.1f, bounce, kShotLineProbeLength, kShotLineMaskB);
  if (second && line) line->SetPosition(2, {second->point.x, second->point.y, 0});
}

void ShotLine::Awake() {
  auto* normal = NormalLine.get();
  auto* expand = ExpandLine.get();
  // Both drawings get their art now: the one switched off may never wake.
  if (normal) normal->Dress();
  if (expand) expand->Dress();
  if (normal) normal->gameObject().SetActive(false);
  if (expand) expand->gameObject().SetActive(false);
  const bool guide = UserManager::Instance().IsSelectedSpecialItem(SpecialItemID::Guide);
  // Chosen once, on waking. Without an ExpandLine the plain line serves even when the guide item
  // is selected.
  ShotBaseLine* chosen = guide && expand ? static_cast<ShotBaseLine*>(expand) : normal;
  _currentLine.Set(chosen);
  if (chosen) chosen->gameObject().SetActive(true);
}

void ShotLine::UpdateLine() {
  if (auto* line = _currentLine.get()) line->UpdateLine();
}

float ShotLine::WorldAngle() const { return NormalizeDegrees(transform().rotation()); }

}  // namespace qb
