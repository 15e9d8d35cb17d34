#pragma once
// Text in the UI. Font size in canvas units (one unit = one pixel on the 1080×1920 screen), colour and
// alpha, alignment in its rectangle, word wrap within the rectangle's width, line spacing, the
// rich-text subset of RichText.h and an optional best fit that picks the largest size between
// bestFitMin and bestFitMax at which the text fits the rectangle.
//
// A process-wide minimum font size (0: none) raises every smaller size and <size> tag, for players who
// need larger small print; a best-fit label may grow up to it but still shrinks below it where it would
// not fit otherwise. Changing it lays every label out again.
//
// The layout is measured with the renderer it is drawn with and kept until the text, a setting, the
// rectangle's size or the renderer changes, so a static label costs one draw call per run per frame.
// Rich-text colours replace the label's colour but are still faded by its alpha and by CanvasGroups.
// Labels are not UI ray-cast targets unless raycastTarget is set (they rarely should block a touch).
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Label : public Graphic {
 public:
  Label() { raycastTarget = false; }
  explicit Label(std::string text, float fontSize = 40) : text_(std::move(text)), fontSize_(fontSize) {
    raycastTarget = false;
  }

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  float fontSize() const { return fontSize_; }
  /// Sizes <= 0 are refused (logged).
  void SetFontSize(float size);
  bool bold() const { return bold_; }
  void SetBold(bool on) { Change(bold_, on); }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { Change(alignment_, a); }
  bool wrap() const { return wrap_; }
  void SetWrap(bool on) { Change(wrap_, on); }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { Change(lineSpacing_, s); }
  bool richText() const { return richText_; }
  void SetRichText(bool on) { Change(richText_, on); }
  bool bestFit() const { return bestFit_; }
  void SetBestFit(bool on, float minSize = 10, float maxSize = 40);

  /// Layout for the current rectangle, measured with the UI renderer (UiSystem::renderer); empty
  /// without one.
  const TextLayout& layout();
  /// The font size the layout used (best fit may change it).
  float usedFontSize() const { return usedSize_; }

  void DrawUi(const UiDrawContext& ctx, const UiNode& node) override;

  /// The smallest size any label is laid out at (0 or less: no minimum).
  static void SetMinimumFontSize(float size);
  static float MinimumFontSize();

 private:
  template <class T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    dirty_ = true;
  }
  const TextLayout& EnsureLayout(Renderer& r, Vec2 box);

  std::string text_;
  float fontSize_ = 40;
  bool bold_ = false;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrap_ = true;
  float lineSpacing_ = 1;
  bool richText_ = true;
  bool bestFit_ = false;
  float bestFitMin_ = 10, bestFitMax_ = 40;

  bool dirty_ = true;
  Vec2 layoutBox_{};
  const Renderer* layoutRenderer_ = nullptr;
  float layoutMinimum_ = 0;  // the minimum font size the layout was made with
  TextLayout layout_;
  float usedSize_ = 40;
};

}  // namespace engine
