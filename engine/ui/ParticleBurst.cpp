/*
 * Emits particles into a fixed array, then ages, moves and draws them until their lifetimes run
 * out. Play fills slots, Update frees the expired ones, and DrawWorld derives colour and size from
 * age over lifetime. They share alive_, which has to match the number of slots marked alive,
 * because Update and DrawWorld return at once when it is zero.
 */
#include "engine/ui/ParticleBurst.h"

#include <algorithm>

#include "engine/platform/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

// At least one slot, because Play reuses the oldest particle when none is free and needs one to
// exist.
ParticleBurst::ParticleBurst(int capacity) : particles_(static_cast<std::size_t>(std::max(1, capacity))) {}

void ParticleBurst::Play() {
  Rng& rng = Random();
  const Vec2 origin = transform().position().xy();
  for (int n = 0; n < settings.count; ++n) {
    // A free slot, else the oldest particle.
    auto slot = std::find_if(particles_.begin(), particles_.end(), [](const Particle& p) { return !p.alive; });
    if (slot == particles_.end())
      slot = std::min_element(particles_.begin(), particles_.end(),
                              [](const Particle& a, const Particle& b) { return a.born < b.born; });
    Particle& p = *slot;
    // Replacing a live particle leaves the count unchanged.
    if (!p.alive) ++alive_;
    // Direction 90 with spread 60 gives angles from 60 to 120 degrees.
    const float angle = settings.direction + rng.Range(-0.5f, 0.5f) * settings.spread;
    const float speed = rng.Range(settings.speed.x, settings.speed.y);
    p.position = origin;
    p.velocity = Vec2{1, 0}.Rotated(angle) * speed;
    p.age = 0;
    // The floor keeps age / lifetime in DrawWorld from dividing by zero.
    p.lifetime = std::max(0.001f, rng.Range(settings.lifetime.x, settings.lifetime.y));
    p.size = rng.Range(settings.startSize.x, settings.startSize.y);
    p.alive = true;
    p.born = ++emitted_;
  }
}

void ParticleBurst::Clear() {
  for (Particle& p : particles_) p.alive = false;
  alive_ = 0;
}

void ParticleBurst::OnEnable() {
  if (settings.playOnEnable) {
    Clear();
    Play();
  }
}

void ParticleBurst::Update() {
  if (alive_ == 0) return;
  const float dt = settings.unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    if (!p.alive) continue;
    p.age += dt;
    if (p.age >= p.lifetime) {
      p.alive = false;
      --alive_;
      continue;
    }
    // Velocity changes first, so this frame's step already includes this frame's gravity.
    p.velocity.y -= settings.gravity * dt;
    p.position += p.velocity * dt;
  }
}

void ParticleBurst::DrawWorld(const WorldDrawContext& ctx, const Pose2D& /*worldPose*/) {
  if (alive_ == 0) return;
  Renderer& r = ctx.renderer;
  // The sprite is a public setting that can change between draws, so its path is compared as well
  // as the renderer.
  if (!settings.sprite.empty() && (imageOwner_ != &r || imagePath_ != settings.sprite || !image_)) {
    image_ = r.LoadImage(settings.sprite);
    imageOwner_ = &r;
    imagePath_ = settings.sprite;
  }
  const float ppu = ctx.view.pixelsPerUnit;
  for (const Particle& p : particles_) {
    if (!p.alive) continue;
    const float t = p.age / p.lifetime;
    const Color c = Lerp(settings.startColor, settings.endColor, t);
    const float size = p.size * Lerp(1, settings.endSizeFactor, t) * ppu;
    if (c.a <= 0 || size <= 0) continue;
    const Vec2 s = ctx.ToRender(p.position);
    if (settings.sprite.empty()) {
      r.FillCircle(s, size * 0.5f, c);
    } else {
      ImageStyle style;
      style.tint = c;
      r.DrawImage(image_, {s.x - size * 0.5f, s.y - size * 0.5f, size, size}, style);
    }
  }
}

}  // namespace engine
