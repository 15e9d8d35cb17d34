#pragma once
// One aim line. It draws itself either straight to the first obstacle (ShotNormalLine) or, with the
// special item Guide switched on, with one bounce (ShotExpandLine). Probes are ray casts against the
// physics layers of walls and bricks.
#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/ui/ComponentRef.h"

namespace engine {
class LineRenderer;
}

namespace qb {

/// Layers 0 (default), 11 (Brick) and 12 (Wall).
inline constexpr std::uint32_t kShotLineMaskA = 6145;
/// Mask A plus layer 9 (Ball).
inline constexpr std::uint32_t kShotLineMaskB = 6657;
/// World units: how far the guide's ray casts look (past any wall).
inline constexpr float kShotLineProbeLength = 100000.0f;

/// The overridable drawing of a line; the base draws nothing. Each drawing brings its own line art to the
/// line renderer on its object (the plain aim line, or the guide's); a renderer that has a texture keeps it.
class ShotBaseLine : public engine::Component {
 public:
  virtual void UpdateLine() {}
  void Dress();
  void Awake() override { Dress(); }
  engine::Vec2 endPosition() const { return _endPosition; }

 protected:
  engine::LineRenderer* Renderer() const;
  /// The object's world "up" direction and world position.
  engine::Vec2 Direction() const;
  engine::Vec2 Origin() const;
  /// The line texture of this drawing.
  virtual const char* Texture() const { return nullptr; }
  engine::Vec2 _endPosition{};
};

/// A straight line from the line's origin to the first wall, brick or ball ahead.
class ShotNormalLine : public ShotBaseLine {
 public:
  void UpdateLine() override;

 protected:
  const char* Texture() const override;
};

/// A line to the first wall or brick ahead and on, after one bounce, to the next obstacle.
class ShotExpandLine : public ShotBaseLine {
 public:
  void UpdateLine() override;

 protected:
  const char* Texture() const override;
};

/// Chooses the drawing when created and redraws with it.
class ShotLine : public engine::Component {
 public:
  engine::ComponentRef<ShotNormalLine> NormalLine;
  engine::ComponentRef<ShotExpandLine> ExpandLine;

  void Awake() override;
  void UpdateLine();
  ShotBaseLine* currentLine() const { return _currentLine.get(); }
  /// World z angle of the line in degrees, 0 to 360.
  float WorldAngle() const;

 private:
  engine::ComponentRef<ShotBaseLine> _currentLine;
};

/// An angle in degrees brought into 0 (inclusive) to 360 (exclusive).
float NormalizeDegrees(float degrees);

}  // namespace qb
