#pragma once
// A picture in the UI: a sprite by resource path ("Textures/UI/Panel"), or a plain colour rectangle
// when no sprite is set. Simple (stretched over the rectangle, or fitted with preserveAspect), Sliced
// (9-slice with borders in the sprite's pixels, a border pixel one canvas unit divided by
// `slicePixelsPerUnit`), or Filled (only the part given by fillAmount: horizontal, vertical or
// radial 360°, as for bars and cool-down dials).
#include <string>

#include "engine/render/RenderTypes.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Picture : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };

  Picture() = default;
  explicit Picture(std::string sprite) : sprite_(std::move(sprite)) {}

  const std::string& sprite() const { return sprite_; }
  /// Empty = plain colour.
  void SetSprite(std::string resourcePath);

  Type type = Type::Simple;
  bool preserveAspect = false;
  SliceBorders border;           // Sliced: in the sprite's pixels
  float slicePixelsPerUnit = 1;  // Sliced: border pixels per canvas unit (higher = thinner borders)
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;

  float fillAmount() const { return fillAmount_; }
  /// Clamped to 0..1.
  void SetFillAmount(float amount);

  /// The sprite's own size in pixels (zero without a sprite or a renderer to ask).
  Vec2 nativeSize();
  /// Makes the rectangle's size the sprite's native size (anchors kept). Needs the UI renderer
  /// (UiSystem::renderer); without one it logs and leaves the size.
  void SetNativeSize();

  void DrawUi(const UiDrawContext& ctx, const UiNode& node) override;

 private:
  ImageRef Image(Renderer& r);

  std::string sprite_;
  float fillAmount_ = 1;
  ImageRef image_ = nullptr;
  const Renderer* imageOwner_ = nullptr;
};

}  // namespace engine
