/*
 * Scrolls a content rectangle along one axis by dragging, wheel, page snapping or coasting. The
 * content's anchoredPosition is the only store of the offset: scrollOffset reads it and
 * ApplyOffset writes it. A drag runs through BeginDrag, Drag and EndDrag, which either snaps to a
 * page or starts coasting; Update then advances that motion using unscaled time. Starting a drag
 * or setting an offset cancels the motion under way, so two sources do not compete.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UiRaycast.h"

namespace engine {

namespace {
constexpr double kVelocityWindow = 0.1;  // seconds of drag history that make the release speed
float EaseOutCubic(float t) {
  const float u = 1 - t;
  return 1 - u * u * u;
}
}  // namespace

float ScrollView::scrollOffset() {
  RectTransform* c = content();
  if (!c) return 0;
  const Vec2 p = c->anchoredPosition();
  // The offset grows as the content moves left or up, hence the minus for x only; ApplyOffset must
  // mirror this sign.
  return axis == Axis::Horizontal ? -p.x : p.y;
}

void ScrollView::ApplyOffset(float offset) {
  RectTransform* c = content();
  if (!c) return;
  Vec2 p = c->anchoredPosition();
  if (axis == Axis::Horizontal)
    p.x = -offset;
  else
    p.y = offset;
  c->SetAnchoredPosition(p);
}

float ScrollView::scrollLimit() {
  if (pageSize > 0) return static_cast<float>(pages() - 1) * pageSize;
  RectTransform* c = content();
  if (!c) return 0;
  const Vec2 cs = c->rect().size(), vs = rectTransform().rect().size();
  return std::max(0.0f, axis == Axis::Horizontal ? cs.x - vs.x : cs.y - vs.y);
}

int ScrollView::pages() {
  if (pageSize <= 0) return 1;
  if (pageCount > 0) return pageCount;
  RectTransform* c = content();
  if (!c) return 1;
  const Vec2 cs = c->rect().size(), vs = rectTransform().rect().size();
  const float free = std::max(0.0f, axis == Axis::Horizontal ? cs.x - vs.x : cs.y - vs.y);
  // Rounds the free length to whole pages and adds the first one: 1250 free with pages of 600
  // gives floor(2.58) + 1 = 3.
  return static_cast<int>(std::floor(free / pageSize + 0.5f)) + 1;
}

void ScrollView::SetScrollOffset(float offset) {
  animating_ = coasting_ = false;
  ApplyOffset(std::clamp(offset, 0.0f, scrollLimit()));
}

void ScrollView::Report(int page) {
  if (page == page_) return;
  // Stored before the call, so a listener that leads back here with the same page stops at the
  // test above.
  page_ = page;
  onPageChanged.Invoke(page);
}

void ScrollView::StartSnap(float to) {
  coasting_ = false;
  const float from = scrollOffset();
  // The animation advances only in Update, so a disabled view jumps straight to its target.
  if (snapDuration <= 0 || !isActiveAndEnabled() || from == to) {
    animating_ = false;
    ApplyOffset(to);
    return;
  }
  animating_ = true;
  animFrom_ = from;
  animTo_ = to;
  animTime_ = 0;
}

void ScrollView::SetPage(int page, bool animate) {
  const int n = pages();
  page = std::clamp(page, 0, n - 1);
  const float to = std::clamp(static_cast<float>(page) * pageSize, 0.0f, scrollLimit());
  if (animate) {
    StartSnap(to);
  } else {
    animating_ = coasting_ = false;
    ApplyOffset(to);
  }
  Report(page);
}

// Converts a screen movement to an offset change. At scale 2, a pointer moving 100 right gives -50
// and one moving 100 up gives +50; a zero scale gives 0 instead of dividing by it.
float ScrollView::ScreenToLocal(Vec2 d) {
  const Vec3 s = transform().lossyScale();
  if (axis == Axis::Horizontal) return s.x != 0 ? -d.x / s.x : 0;
  return s.y != 0 ? d.y / s.y : 0;
}

void ScrollView::BeginDrag(Vec2 pressPoint) {
  dragging_ = true;
  animating_ = coasting_ = false;
  dragStart_ = pressPoint;
  dragStartOffset_ = scrollOffset();
  samples_.clear();
}

void ScrollView::Drag(Vec2 point) {
  if (!dragging_) return;
  // Measured from the press point rather than the last move, so clamping at an end does not shift
  // the content relative to the pointer when it comes back.
  const float offset = std::clamp(dragStartOffset_ + ScreenToLocal(point - dragStart_), 0.0f, scrollLimit());
  ApplyOffset(offset);
  // One sample is kept per time value. Trimming keeps at least two, so the front may be older than
  // the window: at 0.2, samples from 0, 0.05, 0.12 and 0.2 lose only the first.
  const double now = Time::unscaledTime();
  if (!samples_.empty() && samples_.back().t == now)
    samples_.back().offset = offset;
  else
    samples_.push_back({now, offset});
  while (samples_.size() > 2 && now - samples_[1].t >= kVelocityWindow) samples_.erase(samples_.begin());
}

void ScrollView::EndDrag(Vec2 point) {
  if (!dragging_) return;
  // Must run before dragging_ is cleared, or Drag would return at once. It also adds a sample at
  // release, so after a long pause the remaining pair shows no movement and the speed is 0.
  Drag(point);
  dragging_ = false;
  velocity_ = 0;
  if (samples_.size() >= 2) {
    const Sample& a = samples_.front();
    const Sample& b = samples_.back();
    if (b.t > a.t) velocity_ = static_cast<float>((b.offset - a.offset) / (b.t - a.t));
  }
  samples_.clear();
  const float offset = scrollOffset();
  if (pageSize > 0) {
    const int n = pages();
    const int startPage = page_;
    int target = static_cast<int>(std::floor(offset / pageSize + 0.5f));
    const float moved = offset - static_cast<float>(startPage) * pageSize;
    // Rounding left the page unchanged, so a shorter pull or a flick may still turn it. With pages
    // of 600, starting on page 1 and releasing at 750, moved is 150; that leads to page 2 if
    // nextPageDistance is below 0.25. A flick counts only in the direction of the pull.
    if (target == startPage) {
      const float dir = moved != 0 ? moved : velocity_;
      const bool far = std::fabs(moved) > nextPageDistance * pageSize;
      const bool fast = std::fabs(velocity_) > nextPageSpeed && (velocity_ > 0) == (dir > 0);
      if ((far || fast) && dir != 0) target += dir > 0 ? 1 : -1;
    }
    target = std::clamp(target, 0, n - 1);
    StartSnap(std::clamp(static_cast<float>(target) * pageSize, 0.0f, scrollLimit()));
    Report(target);
    return;
  }
  coasting_ = inertia && velocity_ != 0;
}

bool ScrollView::Under(Vec2 screenPoint) {
  // The topmost hit may be a child such as a button, so its parents are searched for this view.
  for (GameObject* o = RaycastUiTop(screenPoint); o; o = o->parent())
    if (o == &gameObject()) return true;
  return false;
}

void ScrollView::Update() {
  const float dt = Time::unscaledDeltaTime();
  const Input& input = Input::Global();
  if (const float wheel = input.WheelSteps(); wheel != 0 && !dragging_ && Under(input.MousePosition())) {
    if (pageSize > 0) {
      SetPage(page_ + (wheel < 0 ? 1 : -1));
    } else {
      coasting_ = false;
      SetScrollOffset(scrollOffset() - wheel * wheelStep);
    }
    return;
  }
  if (animating_) {
    animTime_ += dt;
    const float t = snapDuration > 0 ? std::min(1.0f, animTime_ / snapDuration) : 1.0f;
    ApplyOffset(animFrom_ + (animTo_ - animFrom_) * EaseOutCubic(t));
    if (t >= 1) animating_ = false;
    return;
  }
  if (coasting_ && !dragging_) {
    const float limit = scrollLimit();
    float offset = scrollOffset() + velocity_ * dt;
    // Raising the rate to dt makes the decay independent of frame length: a rate of 0.25 halves
    // the speed over half a second, however many frames that takes.
    velocity_ *= std::pow(decelerationRate, dt);
    if (offset <= 0 || offset >= limit) {
      offset = std::clamp(offset, 0.0f, limit);
      coasting_ = false;
    }
    if (std::fabs(velocity_) < 1) coasting_ = false;
    ApplyOffset(offset);
  }
}

// Clearing dragging_ makes further Drag and EndDrag calls do nothing until the next BeginDrag.
void ScrollView::OnDisable() {
  dragging_ = false;
  coasting_ = false;
  if (animating_) {
    animating_ = false;
    ApplyOffset(animTo_);  // a page that was decided stays decided
  }
}

}  // namespace engine
