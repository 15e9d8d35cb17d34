#include "engine/ui/Label.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
float gMinimumFontSize = 0;
}  // namespace

void Label::SetMinimumFontSize(float size) { gMinimumFontSize = std::isfinite(size) && size > 0 ? size : 0; }

float Label::MinimumFontSize() { return gMinimumFontSize; }

void Label::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  dirty_ = true;
}

void Label::SetFontSize(float size) {
  if (!(size > 0) || !std::isfinite(size)) {
    spdlog::error("Label '{}': font size {} refused", gameObject().name(), size);
    return;
  }
  Change(fontSize_, size);
}

void Label::SetBestFit(bool on, float minSize, float maxSize) {
  if (minSize > maxSize) std::swap(minSize, maxSize);
  if (!(minSize > 0)) minSize = 1;
  Change(bestFit_, on);
  Change(bestFitMin_, minSize);
  Change(bestFitMax_, maxSize);
}

const TextLayout& Label::layout() {
  static const TextLayout kEmpty;
  Renderer* r = UiSystem::Get().renderer();
  if (!r) return kEmpty;
  return EnsureLayout(*r, rectTransform().rect().size());
}

const TextLayout& Label::EnsureLayout(Renderer& r, Vec2 box) {
  const float minimum = gMinimumFontSize;
  if (!dirty_ && box == layoutBox_ && &r == layoutRenderer_ && minimum == layoutMinimum_) return layout_;
  const MeasureTextFn measure = [&r](std::string_view t, float size, bool bold) {
    return r.MeasureText(t, size, bold);
  };
  TextLayoutOptions opt;
  opt.maxWidth = wrap_ && box.x > 0 ? box.x : std::numeric_limits<float>::infinity();
  opt.lineSpacing = lineSpacing_;
  opt.alignment = alignment_;
  opt.box = box;

  auto layoutAt = [&](float size) {
    TextStyle base;
    base.size = size;
    base.bold = bold_;
    std::vector<TextSpan> spans = ParseRichText(text_, base, richText_);
    if (size != fontSize_) {
      // <size> tags scale with the fitted size.
      for (TextSpan& s : spans)
        if (s.style.size != size) s.style.size *= size / fontSize_;
    }
    // Small print is raised to the minimum, but never above the size being laid out (a best-fit trial).
    const float floor = std::min(minimum, size);
    if (floor > 0)
      for (TextSpan& s : spans) s.style.size = std::max(s.style.size, floor);
    return LayoutText(spans, opt, measure);
  };

  const float own = std::max(fontSize_, minimum);
  usedSize_ = own;
  if (bestFit_ && box.x > 0 && box.y > 0) {
    auto fits = [&](const TextLayout& l) { return l.height <= box.y + 0.01f && l.width <= box.x + 0.01f; };
    // The minimum lets a fitted text grow up to it, but a text that does not fit at the minimum still
    // shrinks until it fits: overlapping its neighbours would read worse than small print.
    int lo = static_cast<int>(std::ceil(bestFitMin_));
    int hi = static_cast<int>(std::floor(std::max(bestFitMax_, minimum)));
    if (hi < lo) hi = lo;
    int best = lo;
    TextLayout bestLayout = layoutAt(static_cast<float>(lo));
    if (minimum > 0) {
      // Word wrap makes fitting uneven (a size may need a line more than the next larger one), and small
      // print should get the largest size that fits: try them from the top.
      for (int size = hi; size > lo; --size) {
        TextLayout l = layoutAt(static_cast<float>(size));
        if (!fits(l)) continue;
        best = size;
        bestLayout = std::move(l);
        break;
      }
      lo = hi + 1;
    }
    while (lo <= hi) {
      const int mid = lo + (hi - lo) / 2;
      TextLayout l = layoutAt(static_cast<float>(mid));
      if (fits(l)) {
        best = mid;
        bestLayout = std::move(l);
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    usedSize_ = static_cast<float>(best);
    layout_ = std::move(bestLayout);
  } else {
    layout_ = layoutAt(own);
  }
  dirty_ = false;
  layoutMinimum_ = minimum;
  layoutBox_ = box;
  layoutRenderer_ = &r;
  return layout_;
}

void Label::DrawUi(const UiDrawContext& ctx, const UiNode& node) {
  if (text_.empty()) return;
  const Color base = EffectiveColor(node);
  if (base.a <= 0) return;
  const UiRect& rect = node.rect;
  const TextLayout& l = EnsureLayout(ctx.renderer, rect.size());
  const float k = std::fabs(node.pose.scale.y);
  if (k <= 0) return;
  const Color tint = stateTint();
  const float top = rect.y + rect.h;
  for (const TextRun& run : l.runs) {
    Color c = base;
    if (run.style.color) {
      const Color& t = *run.style.color;
      c = {t.r * tint.r, t.g * tint.g, t.b * tint.b, t.a * base.a};
      if (c.a <= 0) continue;
    }
    const Vec2 s = node.pose.Apply({rect.x + run.x, top - run.y});
    ctx.renderer.DrawText(run.text, run.style.size * k, run.style.bold, c, s.x, ctx.screenHeight - s.y);
  }
}

}  // namespace engine
