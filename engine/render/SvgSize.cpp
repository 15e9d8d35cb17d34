/*
 * Scans the text for the root tag and reads sizes from it directly, with no XML parser. Attribute
 * slices out a quoted value, Length turns one into pixels, and Number eats a number off the front
 * of a view, so a viewBox is four calls in a row. A value that cannot be used comes back as an
 * empty optional, and ParseSvgNativeSize then tries the next source.
 */
#include "engine/render/SvgSize.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

// The comma counts as space so that "0,0,64,32" and "0 0 64 32" read alike.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ','; }

// Value of attribute `name` inside the tag text, or empty.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  std::size_t pos = 0;
  while ((pos = tag.find(name, pos)) != std::string_view::npos) {
    // Without this test "width" would also match inside "stroke-width"; there the character before
    // is '-', so the search moves on.
    const bool boundary = pos > 0 && IsSpace(tag[pos - 1]);
    std::size_t i = pos + name.size();
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    if (boundary && i < tag.size() && tag[i] == '=') {
      ++i;
      while (i < tag.size() && IsSpace(tag[i])) ++i;
      if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
        const char quote = tag[i];
        const std::size_t end = tag.find(quote, i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, end - i - 1);
      }
      return std::nullopt;
    }
    pos += name.size();
  }
  return std::nullopt;
}

// Advances the caller's view past the number, leaving a unit or the next number at its front.
std::optional<float> Number(std::string_view& s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  // std::from_chars for float is locale-independent, which strtof is not.
  float v = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
  s.remove_prefix(static_cast<std::size_t>(ptr - s.data()));
  return v;
}

// "72pt" gives 72 · 96/72 = 96 pixels; zero and negative lengths count as absent.
std::optional<float> Length(std::string_view s) {
  auto v = Number(s);
  if (!v) return std::nullopt;
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  float k = 1;
  if (s.empty() || s == "px") k = 1;
  else if (s == "pt") k = 96.0f / 72.0f;
  else if (s == "pc") k = 16;
  else if (s == "in") k = 96;
  else if (s == "cm") k = 96.0f / 2.54f;
  else if (s == "mm") k = 96.0f / 25.4f;
  else return std::nullopt;  // %, em, ...: leave it to the viewBox
  const float r = *v * k;
  return r > 0 ? std::optional<float>(r) : std::nullopt;
}

}  // namespace

std::optional<Vec2> ParseSvgNativeSize(std::string_view doc) {
  std::size_t start = 0;
  for (;;) {
    start = doc.find("<svg", start);
    if (start == std::string_view::npos) return std::nullopt;
    const std::size_t after = start + 4;
    // The name must end here, so a longer one such as "<svgx" is passed over.
    if (after < doc.size() && (IsSpace(doc[after]) || doc[after] == '>' || doc[after] == '/')) break;
    start = after;
  }
  const std::size_t end = doc.find('>', start);
  if (end == std::string_view::npos) return std::nullopt;
  // Keep the leading space so the first attribute also sits on a boundary.
  const std::string_view tag = doc.substr(start + 4, end - start - 4);

  std::optional<float> w, h;
  if (auto a = Attribute(tag, "width")) w = Length(*a);
  if (auto a = Attribute(tag, "height")) h = Length(*a);
  if (w && h) return Vec2{*w, *h};
  if (auto vb = Attribute(tag, "viewBox")) {
    std::string_view s = *vb;
    // Initialisers run left to right, so each call takes the next number; their order must stay.
    auto x = Number(s), y = Number(s), vw = Number(s), vh = Number(s);
    if (x && y && vw && vh && *vw > 0 && *vh > 0) {
      // One explicit side keeps the viewBox's aspect ratio.
      if (w) return Vec2{*w, *w * *vh / *vw};
      // Height 50 with viewBox "0 0 200 100" gives 50 · 200/100 = 100 wide.
      if (h) return Vec2{*h * *vw / *vh, *h};
      return Vec2{*vw, *vh};
    }
  }
  return std::nullopt;
}

}  // namespace engine
