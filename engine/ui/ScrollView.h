#pragma once
// A scrolling viewport: sits on the viewport object (its rectangle is what shows), moves a content
// child along one axis when dragged, clips the content to the viewport, and optionally snaps to pages.
//
// Content position: the scroll offset is how far the content has moved from its start, in the
// viewport's local units. The start is content anchoredPosition 0, so anchor a horizontal content on
// its left edge and a vertical one on its top edge. Offsets stay within 0..(content − viewport size),
// or 0..(pages − 1) × pageSize when paging.
//
// Paging (pageSize > 0): on release the view snaps to the nearest page, or to the next page in the
// drag's direction when the drag covered more than nextPageDistance of a page or was flicked faster
// than nextPageSpeed; the snap is animated over snapDuration seconds of unscaled time (it keeps
// working while the game is paused). onPageChanged gets the new page index as soon as it is decided.
// Without paging a release keeps the drag's speed and slows down (inertia).
//
// The mouse wheel scrolls the view under the pointer (when nothing above it takes the pointer):
// wheelStep local units a notch, or a page a notch when paging; turning it towards the user moves on.
#include "engine/ui/ComponentRef.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class ScrollView : public UiBehaviour {
 public:
  enum class Axis { Horizontal, Vertical };

  Axis axis = Axis::Horizontal;
  bool clipContent = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // fraction of the speed kept after one second

  float pageSize = 0;  // 0 = free scrolling
  int pageCount = 0;   // 0 = as many as the content holds
  float snapDuration = 0.2f;
  float nextPageDistance = 0.15f;  // fraction of a page
  float nextPageSpeed = 800;       // local units per second
  float wheelStep = 120;           // local units per wheel notch

  UiEvent<int> onPageChanged;

  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* content) { content_.Set(content); }

  float scrollOffset();
  /// Clamped to the limits; stops any animation.
  void SetScrollOffset(float offset);
  /// Largest offset allowed.
  float scrollLimit();

  int pages();
  int currentPage() const { return page_; }
  /// Clamped to the pages; animated over snapDuration, or at once. Reports a change of page.
  void SetPage(int page, bool animate = true);
  void NextPage() { SetPage(page_ + 1); }
  void PreviousPage() { SetPage(page_ - 1); }

  bool isDragging() const { return dragging_; }
  bool isAnimating() const { return animating_; }

  bool ClipsChildren() const override { return clipContent; }
  bool CatchesPointer() const override { return true; }
  void Update() override;
  void OnDisable() override;

  // --- pointer dispatcher (screen points, bottom-left origin) ---
  /// The drag starts from where the press began, so the content does not jump by the drag threshold.
  void BeginDrag(Vec2 pressPoint);
  void Drag(Vec2 point);
  void EndDrag(Vec2 point);

 private:
  float ScreenToLocal(Vec2 screenDelta);
  /// Whether the topmost UI object under the point is this view or lies inside it.
  bool Under(Vec2 screenPoint);
  void ApplyOffset(float offset);
  void StartSnap(float to);
  void Report(int page);

  ComponentRef<RectTransform> content_;
  int page_ = 0;
  bool dragging_ = false;
  Vec2 dragStart_{};
  float dragStartOffset_ = 0;
  struct Sample {
    double t;
    float offset;
  };
  std::vector<Sample> samples_;
  float velocity_ = 0;
  bool coasting_ = false;
  bool animating_ = false;
  float animFrom_ = 0, animTo_ = 0, animTime_ = 0;
};

}  // namespace engine
