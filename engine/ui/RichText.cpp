/*
 * Turns label markup into runs of text that each have one style. The scanner in ParseRichText cuts
 * out a bracketed piece, ParseTag decides whether it is a known tag with a valid value, and the
 * scanner then checks that a closing tag has something to close. Accepted tags change the nesting
 * state that styles the text after them; anything else stays in the output as typed. PlainText
 * runs the same parser and drops the styles, so both agree on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace engine {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values other than EOF, so bytes above 127 must pass through
  // unsigned char first.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Strips one pair of quotes, and only when both ends carry the same mark. A lone or mismatched
// quote stays and makes the value fail to parse. The result still points into the caller's
// characters.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

struct NamedColor {
  const char* name;
  unsigned rgb;
};
// The names and values of the engine the game was designed on.
constexpr std::array<NamedColor, 22> kNamed{{
    {"red", 0xff0000},       {"green", 0x008000},  {"blue", 0x0000ff},   {"white", 0xffffff}, {"black", 0x000000},
    {"yellow", 0xffff00},    {"orange", 0xffa500}, {"cyan", 0x00ffff},   {"aqua", 0x00ffff},  {"magenta", 0xff00ff},
    {"fuchsia", 0xff00ff},   {"grey", 0x808080},   {"gray", 0x808080},   {"brown", 0xa52a2a}, {"darkblue", 0x0000a0},
    {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},   {"maroon", 0x800000}, {"navy", 0x000080},  {"olive", 0x808000},
    {"purple", 0x800080},    {"silver", 0xc0c0c0},
}};

enum class Kind { Bold, Italic, Color, Size };

// The colour is filled only for an opening colour tag and the size only for an opening size tag.
// ParseTag never returns an opening colour tag without a colour, which lets ParseRichText
// dereference it unchecked.
struct Tag {
  Kind kind;
  bool closing = false;
  std::optional<Color> color;
  float size = 0;
};

std::optional<Kind> KindOf(const std::string& name) {
  if (name == "b") return Kind::Bold;
  if (name == "i") return Kind::Italic;
  if (name == "color") return Kind::Color;
  if (name == "size") return Kind::Size;
  return std::nullopt;
}

// Parses the inside of <...>; empty when it is not a tag we know.
std::optional<Tag> ParseTag(std::string_view inner) {
  if (inner.empty()) return std::nullopt;
  Tag tag;
  if (inner.front() == '/') {
    const auto kind = KindOf(Lower(inner.substr(1)));
    if (!kind) return std::nullopt;
    tag.kind = *kind;
    tag.closing = true;
    return tag;
  }
  const auto eq = inner.find('=');
  const std::string name = Lower(inner.substr(0, eq));
  if (eq == std::string_view::npos) {
    // Only the style switches stand alone; <color> and <size> need a value.
    const auto kind = KindOf(name);
    // An unknown name gives an empty optional, which differs from both kinds, so this test rejects
    // it too.
    if (kind != Kind::Bold && kind != Kind::Italic) return std::nullopt;
    tag.kind = *kind;
    return tag;
  }
  const std::string_view value = Unquote(inner.substr(eq + 1));
  if (name == "color") {
    tag.kind = Kind::Color;
    tag.color = ParseColorValue(value);
    if (!tag.color) return std::nullopt;
    return tag;
  }
  if (name == "size") {
    tag.kind = Kind::Size;
    float v = 0;
    const auto* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, v);
    // The number must use up the whole value, so "12px" fails because parsing stops at the p.
    // Writing the comparison as !(v > 0) rejects NaN along with zero and negatives.
    if (ec != std::errc() || ptr != end || !(v > 0) || !std::isfinite(v)) return std::nullopt;
    tag.size = v;
    return tag;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Color> ParseColorValue(std::string_view value) {
  if (!value.empty() && value.front() == '#') {
    const std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour: "#ff8000" fills 255, 128, 0 and
    // leaves 255.
    unsigned bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
      const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      bytes[i / 2] = static_cast<unsigned>(hi * 16 + lo);
    }
    return Color{bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
  }
  const std::string name = Lower(value);
  for (const NamedColor& c : kNamed)
    if (name == c.name) return Color::Hex(c.rgb);
  return std::nullopt;
}

std::vector<TextSpan> ParseRichText(std::string_view text, const TextStyle& base, bool richText) {
  std::vector<TextSpan> spans;
  // Dropping empty pieces and merging equal neighbours keeps adjacent spans different in style. In
  // "a<b></b>c" the empty bold piece vanishes and "c" joins "a" in one span.
  auto append = [&](std::string_view piece, const TextStyle& style) {
    if (piece.empty()) return;
    if (!spans.empty() && spans.back().style == style)
      spans.back().text.append(piece);
    else
      spans.push_back({std::string(piece), style});
  };
  if (!richText) {
    append(text, base);
    return spans;
  }

  int boldDepth = 0, italicDepth = 0;
  std::vector<Color> colors;
  std::vector<float> sizes;
  auto current = [&] {
    TextStyle s = base;
    if (boldDepth > 0) s.bold = true;
    if (italicDepth > 0) s.italic = true;
    if (!colors.empty()) s.color = colors.back();
    if (!sizes.empty()) s.size = sizes.back();
    return s;
  };

  auto canApply = [&](const Tag& t) {
    if (!t.closing) return true;
    switch (t.kind) {
      case Kind::Bold:
        return boldDepth > 0;
      case Kind::Italic:
        return italicDepth > 0;
      case Kind::Color:
        return !colors.empty();
      case Kind::Size:
        return !sizes.empty();
    }
    return false;
  };
  // Call this only after canApply has accepted the tag, since pop_back on an empty vector is
  // undefined.
  auto apply = [&](const Tag& t) {
    const int step = t.closing ? -1 : 1;
    switch (t.kind) {
      case Kind::Bold:
        boldDepth += step;
        break;
      case Kind::Italic:
        italicDepth += step;
        break;
      case Kind::Color:
        if (t.closing)
          colors.pop_back();
        else
          colors.push_back(*t.color);
        break;
      case Kind::Size:
        if (t.closing)
          sizes.pop_back();
        else
          sizes.push_back(t.size);
        break;
    }
  };

  // plainStart marks the first character not yet emitted and moves only past an accepted tag, so
  // rejected brackets stay in the pending text. In "a<3<b>x</b>" the first bracket meets another
  // '<' and is skipped; the tag at index 3 then emits "a<3" in the base style, and "x" follows in
  // bold.
  std::size_t i = 0, plainStart = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const auto close = text.find_first_of("<>", i + 1);
    if (close == std::string_view::npos || text[close] != '>') {
      ++i;  // a lone '<' is text
      continue;
    }
    const auto tag = ParseTag(text.substr(i + 1, close - i - 1));
    if (!tag || !canApply(*tag)) {
      ++i;  // shown as text
      continue;
    }
    append(text.substr(plainStart, i - plainStart), current());
    apply(*tag);
    i = close + 1;
    plainStart = i;
  }
  append(text.substr(plainStart), current());
  return spans;
}

std::string PlainText(std::string_view text) {
  if (text.find('<') == std::string_view::npos) return std::string(text);
  std::string out;
  for (const TextSpan& span : ParseRichText(text, TextStyle{})) out += span.text;
  return out;
}

}  // namespace engine
