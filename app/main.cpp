/*
 * Parses the command line and runs one mode; verify is tested before replayFile, so verification
 * wins when both are set.
 */
#include "app/Content.h"
#include "app/GameHost.h"
#include "app/Options.h"
#include "app/ReplayCommand.h"

int main(int argc, char** argv) {
  int exitCode = 0;
  auto options = app::ParseCommandLine(argc, argv, exitCode);
  if (!options) return exitCode;
  if (options->verify) return app::VerifyReplay(*options, app::GameContent());
  if (!options->replayFile.empty()) return app::PlayReplay(*options, app::GameContent());
  return app::RunGame(*options, app::GameContent());
}
