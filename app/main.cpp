#include <iostream>

#include "app/Content.h"
#include "app/GameHost.h"
#include "app/Options.h"
#include "core/TextManager.h"

int main(int argc, char** argv) {
  int exitCode = 0;
  auto options = app::ParseCommandLine(argc, argv, exitCode);
  if (!options) return exitCode;
  if (!options->lang.empty()) {
    std::string error;
    if (!qb::TextManager::Instance().SetLanguageOverride(options->lang, &error)) {
      std::cerr << "quellbrand: --lang: " << error << "\n";
      return 2;
    }
  }
  return app::RunGame(*options, app::GameContent());
}
