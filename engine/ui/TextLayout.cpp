#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int extra = 0;
  char32_t cp = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

// Korean is written with spaces between words and breaks there, as Latin text does (a word wider than a
// whole line still breaks between its syllables); Chinese and Japanese break between any characters.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x303F) ||  // CJK radicals, symbols and punctuation
         (c >= 0x3040 && c <= 0x30FF) ||  // kana
         (c >= 0x3400 && c <= 0x4DBF) ||  // CJK extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||  // CJK unified ideographs
         (c >= 0xF900 && c <= 0xFAFF) ||  // CJK compatibility ideographs
         (c >= 0xFF00 && c <= 0xFFEF);    // full-width forms
}

std::string TextLayout::JoinedLines() const {
  std::string out;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    if (l) out += '\n';
    for (int r = 0; r < lines[l].runCount; ++r) out += runs[static_cast<std::size_t>(lines[l].firstRun + r)].text;
  }
  return out;
}

namespace {

enum class AtomKind { Word, Space, Wide, Newline };

struct Atom {
  int span = 0;
  AtomKind kind = AtomKind::Word;
  std::string text;
  float width = 0;
};

// A placed piece of a line before runs of one style are merged.
struct Piece {
  int span;
  std::string text;
  bool space;
  float width;
};

bool BreakBetween(const Atom& a, const Atom& b) {
  return a.kind == AtomKind::Space || b.kind == AtomKind::Space || a.kind == AtomKind::Wide || b.kind == AtomKind::Wide;
}

std::vector<Atom> Atomize(const std::vector<TextSpan>& spans) {
  std::vector<Atom> atoms;
  for (int si = 0; si < static_cast<int>(spans.size()); ++si) {
    const std::string& t = spans[static_cast<std::size_t>(si)].text;
    std::size_t i = 0;
    while (i < t.size()) {
      const std::size_t start = i;
      const char32_t cp = NextCodePoint(t, i);
      AtomKind kind;
      if (cp == '\n')
        kind = AtomKind::Newline;
      else if (cp == ' ' || cp == '\t' || cp == 0x3000)
        kind = AtomKind::Space;
      else if (BreaksAnywhere(cp))
        kind = AtomKind::Wide;
      else
        kind = AtomKind::Word;
      const std::string_view piece(t.data() + start, i - start);
      const bool extend = !atoms.empty() && atoms.back().span == si && atoms.back().kind == kind &&
                          (kind == AtomKind::Word || kind == AtomKind::Space);
      if (extend)
        atoms.back().text.append(piece);
      else
        atoms.push_back({si, kind, std::string(piece), 0});
    }
  }
  return atoms;
}

}  // namespace

TextLayout LayoutText(const std::vector<TextSpan>& spans, const TextLayoutOptions& opt, const MeasureTextFn& measure) {
  TextLayout out;
  std::vector<Atom> atoms = Atomize(spans);
  auto styleOf = [&](int span) -> const TextStyle& { return spans[static_cast<std::size_t>(span)].style; };
  auto widthOf = [&](int span, std::string_view text) {
    const TextStyle& s = styleOf(span);
    return measure(text, s.size, s.bold).width;
  };
  for (Atom& a : atoms)
    if (a.kind != AtomKind::Newline) a.width = widthOf(a.span, a.text);

  const float maxW = opt.maxWidth > 0 ? opt.maxWidth : std::numeric_limits<float>::infinity();
  constexpr float kSlack = 0.01f;  // measuring rounding must not wrap a line that fits exactly

  std::vector<std::vector<Piece>> lines(1);
  std::vector<int> lineStyleSpan{atoms.empty() ? (spans.empty() ? -1 : 0) : atoms.front().span};
  float lineWidth = 0;   // including trailing spaces
  bool wrapped = false;  // the current line started by wrapping (its leading spaces are dropped)

  auto newLine = [&](int span, bool byWrap) {
    lines.emplace_back();
    lineStyleSpan.push_back(span);
    lineWidth = 0;
    wrapped = byWrap;
  };
  auto place = [&](int span, std::string_view text, bool space, float w) {
    if (space && wrapped && lines.back().empty()) return;  // no leading blanks on a wrapped line
    lines.back().push_back({span, std::string(text), space, w});
    lineWidth += w;
  };

  for (std::size_t i = 0; i < atoms.size();) {
    const Atom& a = atoms[i];
    if (a.kind == AtomKind::Newline) {
      newLine(a.span, false);
      ++i;
      continue;
    }
    if (a.kind == AtomKind::Space) {
      if (lineWidth + a.width > maxW + kSlack && !lines.back().empty()) {
        newLine(a.span, true);  // the space that would overflow becomes the break
      } else {
        place(a.span, a.text, true, a.width);
      }
      ++i;
      continue;
    }
    // A cluster: atoms with no break opportunity between them.
    std::size_t j = i + 1;
    float clusterW = a.width;
    while (j < atoms.size() && atoms[j].kind != AtomKind::Newline && !BreakBetween(atoms[j - 1], atoms[j])) {
      clusterW += atoms[j].width;
      ++j;
    }
    if (lineWidth + clusterW > maxW + kSlack && !lines.back().empty()) newLine(a.span, true);
    if (clusterW <= maxW + kSlack || !std::isfinite(maxW)) {
      for (std::size_t k = i; k < j; ++k) place(atoms[k].span, atoms[k].text, false, atoms[k].width);
    } else {
      // Wider than a whole line: break it between characters.
      for (std::size_t k = i; k < j; ++k) {
        const std::string& t = atoms[k].text;
        std::size_t p = 0;
        while (p < t.size()) {
          const std::size_t s0 = p;
          NextCodePoint(t, p);
          const std::string_view ch(t.data() + s0, p - s0);
          const float w = widthOf(atoms[k].span, ch);
          if (lineWidth + w > maxW + kSlack && !lines.back().empty()) newLine(atoms[k].span, true);
          place(atoms[k].span, ch, false, w);
        }
      }
    }
    i = j;
  }

  // Merge pieces of one style into runs, measure lines, stack them.
  float y = 0;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    std::vector<Piece>& pieces = lines[l];
    while (!pieces.empty() && pieces.back().space) pieces.pop_back();  // trailing blanks take no room
    TextLine line;
    line.firstRun = static_cast<int>(out.runs.size());
    float x = 0;
    for (std::size_t p = 0; p < pieces.size();) {
      std::size_t q = p;
      std::string text;
      while (q < pieces.size() && pieces[q].span == pieces[p].span) text += pieces[q++].text;
      const TextStyle& st = styleOf(pieces[p].span);
      const TextMetrics m = measure(text, st.size, st.bold);
      TextRun run;
      run.text = std::move(text);
      run.style = st;
      run.x = x;
      run.width = m.width;
      run.ascent = m.ascent;
      run.height = m.height;
      x += m.width;
      line.height = std::max(line.height, m.height);
      line.ascent = std::max(line.ascent, m.ascent);
      out.runs.push_back(std::move(run));
      p = q;
    }
    line.runCount = static_cast<int>(out.runs.size()) - line.firstRun;
    line.width = x;
    if (line.runCount == 0) {
      // An empty line is as tall as the style in force where it is.
      const int span = lineStyleSpan[l];
      if (span >= 0) {
        const TextStyle& st = styleOf(span);
        const TextMetrics m = measure("", st.size, st.bold);
        line.height = m.height;
        line.ascent = m.ascent;
      }
    }
    line.top = y;
    if (l + 1 < lines.size()) y += line.height * opt.lineSpacing;
    out.height = y + (l + 1 == lines.size() ? line.height : 0);
    out.width = std::max(out.width, line.width);
    out.lines.push_back(line);
  }

  // Alignment.
  const int a = static_cast<int>(opt.alignment);
  const float hx = static_cast<float>(a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
  const float vy = static_cast<float>(a / 3) * 0.5f;  // 0 upper, 0.5 middle, 1 lower
  const float dy = (opt.box.y - out.height) * vy;
  for (TextLine& line : out.lines) {
    const float dx = (opt.box.x - line.width) * hx;
    line.top += dy;
    for (int r = 0; r < line.runCount; ++r) {
      TextRun& run = out.runs[static_cast<std::size_t>(line.firstRun + r)];
      run.x += dx;
      run.y = line.top + (line.ascent - run.ascent);
    }
  }
  return out;
}

}  // namespace engine
