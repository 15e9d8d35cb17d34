#pragma once
// Lays styled text out in lines: explicit newlines, word wrap within a width (a line may break at
// spaces, and before or after any Hangul, kana or CJK character, so Korean wraps per character), a
// word longer than the width broken per character, line spacing, and alignment in a box.
//
// Measuring is injected (Renderer::MeasureText in the game, a fake in tests); the result is in the
// same units as the measurements and the box.
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiTypes.h"

namespace engine {

using MeasureTextFn = std::function<TextMetrics(std::string_view utf8, float size, bool bold)>;

struct TextLayoutOptions {
  /// Wrap width; infinity = no wrapping (only newlines break lines).
  float maxWidth = std::numeric_limits<float>::infinity();
  /// Multiplies the distance from one line's top to the next.
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Box the block is aligned in (x: width, y: height). Zero height aligns to the top edge.
  Vec2 box{};
};

/// One piece of text drawn in one call.
struct TextRun {
  std::string text;
  TextStyle style;
  float x = 0, y = 0;  // top-left of its line box, from the box's top-left corner, y DOWN
  float width = 0;
  float ascent = 0, height = 0;
};

struct TextLine {
  float top = 0;  // from the box's top, y down (alignment included)
  float width = 0, height = 0, ascent = 0;
  int firstRun = 0, runCount = 0;
};

struct TextLayout {
  std::vector<TextRun> runs;
  std::vector<TextLine> lines;
  float width = 0;   // widest line
  float height = 0;  // from the first line's top to the last line's bottom
  /// The text as laid out, lines joined by '\n' (for tests and logs).
  std::string JoinedLines() const;
};

TextLayout LayoutText(const std::vector<TextSpan>& spans, const TextLayoutOptions& options,
                      const MeasureTextFn& measure);

/// UTF-8 decoding for layout: the code point at `i`, advancing `i`; malformed bytes come out one by one
/// as U+FFFD so nothing is lost or loops.
char32_t NextCodePoint(std::string_view s, std::size_t& i);
/// Scripts written without spaces (Chinese, Japanese), where a line may break between any two characters;
/// Korean breaks at its spaces.
bool BreaksAnywhere(char32_t cp);

}  // namespace engine
