/*
 * Turns a font setting into a file path plus two facts about the font: whether it needs thickening
 * and whether it covers Korean. ResolveFonts settles on one spec per face and passes it to
 * LocateFont, which answers from its memory or calls Locate. Locate starts fontconfig and either
 * reads the named file directly or lets Match search by pattern; both routes end in Describe. A
 * failure at any step comes back as an empty optional, and ResolveFonts then tries the default
 * spec.
 */
#include "engine/render/FontLocator.h"

#include "engine/platform/Logging.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>

namespace engine {
namespace {

constexpr const char* kDefaultRegular = "sans-serif:lang=ko";
constexpr const char* kDefaultBold = "sans-serif:lang=ko:weight=bold";

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

bool IsFile(const std::string& s) {
  // With an error code the check reports failure as false instead of throwing.
  std::error_code ec;
  return !s.empty() && std::filesystem::is_regular_file(s, ec);
}

bool LooksLikePath(const std::string& s) {
  std::string ext = std::filesystem::path(s).extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s.find('/') != std::string::npos || ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

// What fontconfig knows of a font: its weight (bold wanted but not there: embolden) and languages.
FontFace Describe(std::string file, const FcPattern* font, bool wantBold) {
  FontFace face;
  face.file = std::move(file);
  // This value stands when the pattern names no weight, so a bold request is then emboldened.
  int weight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
  face.embolden = wantBold && weight < FC_WEIGHT_DEMIBOLD;
  FcLangSet* langs = nullptr;
  // Any answer but a different language counts, so a match that differs only in territory is
  // accepted.
  face.hasHangul = FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch && langs &&
                   FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ko")) != FcLangDifferentLang;
  return face;
}

std::optional<FontFace> Match(const std::string& pattern, bool wantBold) {
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!pat) {
    log::Warn("bad font pattern \"{}\"", pattern);
    return std::nullopt;
  }
  // FcFontMatch expects both substitutions first: the configuration's rules, then defaults for
  // whatever is still unset.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  if (!match) {
    log::Warn("no font matches \"{}\"", pattern);
    return std::nullopt;
  }
  std::optional<FontFace> face;
  FcChar8* file = nullptr;
  // The file string belongs to match, so Describe gets its own copy before match is destroyed.
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
    face = Describe(reinterpret_cast<const char*>(file), match, wantBold);
  FcPatternDestroy(match);
  return face;
}

// fontconfig is needed only while fonts are looked up: it is started for the look-up and shut down
// right after (left running it holds its parsed configuration until exit, which leak checkers flag).
// Answers are kept, so each spec costs one look-up per process.
class FontconfigSession {
 public:
  FontconfigSession() : ok_(FcInit() == FcTrue) {}
  ~FontconfigSession() {
    if (ok_) FcFini();
  }
  FontconfigSession(const FontconfigSession&) = delete;
  FontconfigSession& operator=(const FontconfigSession&) = delete;
  bool Ok() const { return ok_; }

 private:
  bool ok_;
};

std::optional<FontFace> Locate(const std::string& spec, bool wantBold) {
  // Declared first so that it is destroyed last: the patterns used below must be freed before
  // FcFini runs.
  FontconfigSession session;
  if (!session.Ok()) {
    log::Warn("fontconfig could not start; no fonts");
    return std::nullopt;
  }
  // Without this check a missing path would go to Match as a pattern, and fontconfig could answer
  // with an unrelated font.
  if (!IsFile(spec) && LooksLikePath(spec)) {
    log::Warn("font file {} not found", spec);
    return std::nullopt;
  }
  if (IsFile(spec)) {
    int count = 0;
    // Index 0 asks for the first face when the file is a collection.
    FcPattern* font = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(spec.c_str()), 0, nullptr, &count);
    if (!font) {
      log::Warn("{} is not a font file fontconfig can read", spec);
      return std::nullopt;
    }
    FontFace face = Describe(spec, font, wantBold);
    FcPatternDestroy(font);
    return face;
  }
  return Match(spec, wantBold);
}

}  // namespace

std::optional<FontFace> LocateFont(std::string_view specView, bool wantBold) {
  static std::map<std::pair<std::string, bool>, std::optional<FontFace>> known;
  auto key = std::make_pair(std::string(specView), wantBold);
  if (auto it = known.find(key); it != known.end()) return it->second;
  auto face = Locate(key.first, wantBold);
  // Failures are kept as well, so a bad spec is searched for only once. wantBold is part of the
  // key because embolden depends on it.
  known.emplace(std::move(key), face);
  return face;
}

ResolvedFonts ResolveFonts(const FontSettings& settings) {
  std::string regular = !settings.regular.empty() ? settings.regular : Env("QUELLBRAND_FONT");
  std::string bold = !settings.bold.empty() ? settings.bold : Env("QUELLBRAND_FONT_BOLD");
  // "DejaVu Sans" gives "DejaVu Sans:weight=bold", while a file is reused as it is and Describe
  // decides on thickening. This comes before the defaults are filled in, so only a real override
  // shapes the bold face.
  if (bold.empty() && !regular.empty()) bold = IsFile(regular) ? regular : regular + ":weight=bold";
  if (regular.empty()) regular = kDefaultRegular;
  if (bold.empty()) bold = kDefaultBold;

  ResolvedFonts fonts;
  fonts.regular = LocateFont(regular, false);
  fonts.bold = LocateFont(bold, true);
  // A bad override costs the override, not the text.
  if (!fonts.regular && regular != kDefaultRegular) {
    log::Warn("font \"{}\" unusable; using the default", regular);
    fonts.regular = LocateFont(kDefaultRegular, false);
  }
  if (!fonts.bold && bold != kDefaultBold) {
    log::Warn("bold font \"{}\" unusable; using the default", bold);
    fonts.bold = LocateFont(kDefaultBold, true);
  }
  if (!fonts.regular) log::Warn("no font found for \"{}\"; text will not be drawn", regular);
  if (!fonts.bold) log::Warn("no bold font found for \"{}\"; bold text will not be drawn", bold);
  return fonts;
}

}  // namespace engine
