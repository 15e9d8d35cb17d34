#pragma once
// A simple burst of particles in world space (hit sparks, brick breaks). Play() emits `count`
// particles at the object's position, in directions spread around `direction`, each with a random
// speed and lifetime from the ranges; they fall with `gravity` (world units/s², downward), change size
// and colour over their life, and stay where they were emitted if the object moves. The particle
// array has a fixed capacity and is reused: a burst on a full array replaces the oldest particles.
// Game time by default (a pause freezes them); the engine RNG drives the randomness.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/ui/WorldRenderer.h"

namespace engine {

class ParticleBurst : public WorldRenderer {
 public:
  struct Settings {
    int count = 12;
    float direction = 90;  // degrees, counter-clockwise from +x (90 = up)
    float spread = 360;    // full angle of the cone
    Vec2 speed{1, 3};      // world units per second, min..max
    Vec2 lifetime{0.3f, 0.6f};
    float gravity = 0;
    Vec2 startSize{0.1f, 0.2f};  // diameter in world units, min..max
    float endSizeFactor = 0;     // size at the end of life, relative to the start
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    std::string sprite;         // empty: round dots
    bool playOnEnable = false;  // pooled effects play when they are taken out of the pool
    bool unscaledTime = false;
  };

  explicit ParticleBurst(int capacity = 64);

  Settings settings;

  void Play();
  /// Removes every particle at once.
  void Clear();
  bool isPlaying() const { return alive_ > 0; }
  int aliveCount() const { return alive_; }
  int capacity() const { return static_cast<int>(particles_.size()); }
  /// The longest a burst can last (its particles' maximum lifetime).
  float duration() const {
    return settings.lifetime.y > settings.lifetime.x ? settings.lifetime.y : settings.lifetime.x;
  }

  void OnEnable() override;
  void Update() override;
  void DrawWorld(const WorldDrawContext& ctx, const Pose2D& worldPose) override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 0, size = 0;
    bool alive = false;
    std::uint64_t born = 0;  // emission number, to find the oldest
  };
  std::vector<Particle> particles_;
  int alive_ = 0;
  std::uint64_t emitted_ = 0;
  ImageRef image_ = nullptr;
  const Renderer* imageOwner_ = nullptr;
  std::string imagePath_;
};

}  // namespace engine
