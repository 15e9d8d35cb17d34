#pragma once
// The rich-text subset labels understand, as in the engine the game was designed on:
//
//   <color=#rrggbb> <color=#rrggbbaa> <color=red> (names: see ParseColorValue)   </color>
//   <size=N>   N in the label's font units                                        </size>
//   <b>   bold                                                                    </b>
//   <i>   accepted (no italic face is drawn)                                      </i>
//
// Tag names are case-insensitive, values may be quoted. Tags nest; a closing tag ends the latest open
// tag of its kind, and an opening tag left open lasts to the end of the text. Anything else that
// looks like a tag — an unknown name, a bad value, a closing tag with nothing to close — is shown as
// text, so a stray "<3" or "<Player>" survives. Newlines stay in the span text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

struct TextStyle {
  float size = 40;
  bool bold = false;
  std::optional<Color> color;  // set by a <color> tag; otherwise the label's colour applies
  bool italic = false;
  bool operator==(const TextStyle&) const = default;
};

struct TextSpan {
  std::string text;
  TextStyle style;
  bool operator==(const TextSpan&) const = default;
};

/// Splits `text` into spans of one style each (adjacent spans always differ in style). With
/// `richText` false the whole text is one span.
std::vector<TextSpan> ParseRichText(std::string_view text, const TextStyle& base, bool richText = true);

/// The text without its tags, as a label shows it (what is not a tag stays, as above).
std::string PlainText(std::string_view text);

/// "#rrggbb", "#rrggbbaa" (hex, either case) or a colour name: red, green, blue, white, black, yellow,
/// orange, cyan/aqua, magenta/fuchsia, grey/gray, brown, darkblue, lightblue, lime, maroon, navy,
/// olive, purple, silver, teal. Empty for anything else.
std::optional<Color> ParseColorValue(std::string_view value);

}  // namespace engine
