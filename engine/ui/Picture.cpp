/*
 * Draws a UI rectangle as a tinted sprite, or as a plain colour when there is no image. DrawUi
 * skips what would be invisible, may shrink the rectangle to the sprite's aspect, converts it to a
 * screen box and then picks the renderer call by type. Image loads the sprite on demand and caches
 * it per renderer, and nativeSize goes through the same cache. SetSprite empties that cache, so a
 * new path takes effect at the next use.
 */
#include "engine/ui/Picture.h"

#include <spdlog/spdlog.h>

#include "engine/render/FillGeometry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Picture::SetSprite(std::string resourcePath) {
  if (resourcePath == sprite_) return;
  sprite_ = std::move(resourcePath);
  image_ = nullptr;
  imageOwner_ = nullptr;
}

void Picture::SetFillAmount(float amount) {
  // NaN fails both range comparisons and is not equal to itself, so it ends up as 0.
  fillAmount_ = amount < 0 ? 0 : (amount > 1 ? 1 : (amount == amount ? amount : 0));
}

ImageRef Picture::Image(Renderer& r) {
  if (sprite_.empty()) return nullptr;
  if (imageOwner_ != &r || !image_) {
    image_ = r.LoadImage(sprite_);
    imageOwner_ = &r;
  }
  return image_;
}

Vec2 Picture::nativeSize() {
  Renderer* r = UiSystem::Get().renderer();
  if (!r || sprite_.empty()) return {};
  return r->NativeSize(Image(*r));
}

void Picture::SetNativeSize() {
  Renderer* r = UiSystem::Get().renderer();
  if (!r) {
    spdlog::warn("Picture '{}': no renderer yet, native size of '{}' unknown", gameObject().name(), sprite_);
    return;
  }
  const Vec2 n = nativeSize();
  // Written as a negation so that a NaN size is turned away along with zero and negative ones.
  if (!(n.x > 0 && n.y > 0)) {
    spdlog::warn("Picture '{}': sprite '{}' has no native size", gameObject().name(), sprite_);
    return;
  }
  RectTransform& rt = rectTransform();
  // With both anchors at one point the parent adds nothing to the size, so the size delta is the
  // full size.
  rt.SetAnchorMax(rt.anchorMin());
  rt.SetSizeDelta(n);
}

namespace {

// Plain-colour fill: the renderer fills pictures only, so cut the rectangle ourselves.
void FillColourMesh(Renderer& r, const Vec2 corners[4], const FillStyle& fill, Color c) {
  // The mesh is in unit coordinates; at() maps (0, 0) to corner 0, (1, 0) to corner 1 and (0, 1)
  // to corner 3, so a rotated rectangle is cut correctly too.
  const UnitMesh mesh = BuildFillMesh(fill);
  const Vec2 o = corners[0], ax = corners[1] - corners[0], ay = corners[3] - corners[0];
  auto at = [&](Vec2 st) { return o + ax * st.x + ay * st.y; };
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec2 a = at(mesh.points[static_cast<std::size_t>(mesh.indices[i])]);
    const Vec2 b = at(mesh.points[static_cast<std::size_t>(mesh.indices[i + 1])]);
    const Vec2 d = at(mesh.points[static_cast<std::size_t>(mesh.indices[i + 2])]);
    // FillQuad takes four corners, so repeating the last one makes a triangle.
    const Vec2 quad[4] = {a, b, d, d};
    r.FillQuad(quad, c);
  }
}

}  // namespace

void Picture::DrawUi(const UiDrawContext& ctx, const UiNode& node) {
  const Color c = EffectiveColor(node);
  if (c.a <= 0) return;
  if (type == Type::Filled && fillAmount_ <= 0) return;
  Renderer& r = ctx.renderer;
  UiRect rect = node.rect;
  if (rect.w == 0 || rect.h == 0) return;
  const ImageRef img = Image(r);

  if (img && preserveAspect && type != Type::Sliced) {
    const Vec2 n = r.NativeSize(img);
    if (n.x > 0 && n.y > 0 && rect.w > 0 && rect.h > 0) {
      // Fit inside, sitting at the pivot's side as the engine the game was designed on does.
      const float px = -rect.x / rect.w, py = -rect.y / rect.h;
      // A 200×100 sprite in a 100×100 rectangle has aspect 2 against 1, so the height becomes 50;
      // with a centred pivot py is 0.5 and y moves by 25.
      const float aspect = n.x / n.y;
      if (aspect > rect.w / rect.h) {
        const float h = rect.w / aspect;
        rect.y += (rect.h - h) * py;
        rect.h = h;
      } else {
        const float w = rect.h * aspect;
        rect.x += (rect.w - w) * px;
        rect.w = w;
      }
    }
  }

  const ScreenBox box = MakeScreenBox(node.pose, rect, ctx.screenHeight);
  const FillStyle fill{fillMethod, fillOrigin, fillAmount_, fillClockwise};
  if (!img) {
    // A completely filled rectangle needs no cutting and takes the plain paths below.
    if (type == Type::Filled && fillAmount_ < 1) {
      Vec2 corners[4];
      ScreenCorners(node.pose, rect, ctx.screenHeight, corners);
      FillColourMesh(r, corners, fill, c);
    } else if (box.rotation == 0) {
      r.FillRect(box.dst, c);
    } else {
      Vec2 corners[4];
      ScreenCorners(node.pose, rect, ctx.screenHeight, corners);
      r.FillQuad(corners, c);
    }
    return;
  }
  ImageStyle style;
  style.tint = c;
  style.rotation = box.rotation;
  style.flipX = box.flipX;
  style.flipY = box.flipY;
  switch (type) {
    case Type::Simple:
      r.DrawImage(img, box.dst, style);
      break;
    case Type::Sliced: {
      SliceBorders b = border;
      // A value of 2 halves the border on screen compared with 1; zero or less acts like 1 and
      // avoids the division.
      b.scale = slicePixelsPerUnit > 0 ? box.pixelsPerUnit.y / slicePixelsPerUnit : box.pixelsPerUnit.y;
      r.DrawImageSliced(img, box.dst, b, style);
      break;
    }
    case Type::Filled:
      r.DrawImageFilled(img, box.dst, fill, style);
      break;
  }
}

}  // namespace engine
