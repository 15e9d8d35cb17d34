#include "app/Content.h"
#include "app/GameHost.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  int exitCode = 0;
  auto options = app::ParseCommandLine(argc, argv, exitCode);
  if (!options) return exitCode;
  return app::RunGame(*options, app::GameContent());
}
