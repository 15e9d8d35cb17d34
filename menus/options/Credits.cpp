/*
 * Supplies the fixed table of credits, libraries first and then fonts, as one read-only list
 * shared by its callers. Section titles and roles come as a text key with an English fallback, so
 * a window can show them translated; names, licences and holders are plain text without a key.
 */
#include "menus/options/Credits.h"

namespace qb {

const std::vector<CreditSection>& Credits() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The views point into string literals, which live as long; text from a temporary
  // std::string would dangle. Keep the order name, role key, English role, licence, holders: the
  // five share one type, so swapped ones still compile.
  static const std::vector<CreditSection> sections = {
      {"CreditLibraries",
       "Open-source libraries",
       {
           {"SDL2", "CreditRoleWindow", "Window, input and drawing", "zlib License",
            "\u00a9 Sam Lantinga and SDL contributors"},
           {"SDL2_image", "CreditRolePictures", "Pictures (with nanosvg)", "zlib License",
            "\u00a9 Sam Lantinga; nanosvg by Mikko Mononen"},
           {"SDL2_ttf", "CreditRoleText", "Text (with FreeType)", "zlib License; FreeType License",
            "\u00a9 Sam Lantinga; The FreeType Project"},
           {"SDL2_mixer", "CreditRoleSound", "Sound", "zlib License", "\u00a9 Sam Lantinga"},
           {"Box2D", "CreditRoleCollision", "Collision geometry", "MIT License", "\u00a9 Erin Catto"},
           {"SQLite", "CreditRoleSettings", "Settings store", "Public domain", "by D. Richard Hipp and contributors"},
           {"OpenSSL", "CreditRoleCrypto", "Save encryption", "Apache License 2.0",
            "\u00a9 The OpenSSL Project Authors"},
           {"nlohmann-json", "CreditRoleJson", "JSON", "MIT License", "\u00a9 Niels Lohmann"},
           {"fmt", "CreditRoleFormat", "Text formatting", "MIT License",
            "\u00a9 Victor Zverovich and fmt contributors"},
           {"spdlog", "CreditRoleLog", "Logging", "MIT License", "\u00a9 Gabi Melman and spdlog contributors"},
           {"CLI11", "CreditRoleCommandLine", "Command line", "BSD 3-Clause License",
            "\u00a9 University of Cincinnati; Henry Schreiner"},
           {"Fontconfig", "CreditRoleFonts", "Finding fonts", "MIT License", "\u00a9 Keith Packard and contributors"},
       }},
      {"CreditFonts",
       "Fonts",
       {
           {"Nanum Gothic", "CreditRoleHangul", "Hangul and Latin letters", "SIL Open Font License 1.1",
            "\u00a9 NAVER Corporation"},
           {"DejaVu Sans", "CreditRoleLatin", "Latin letters and symbols", "Bitstream Vera License; public domain",
            "\u00a9 Bitstream, Inc.; DejaVu fonts team"},
       }},
  };
  return sections;
}

}  // namespace qb
