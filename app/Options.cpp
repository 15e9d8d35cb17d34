#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <quellbrand/BuildConfig.h>

#include <iostream>

namespace app {

std::optional<Options> ParseCommandLine(int argc, const char* const* argv, int& exitCode) {
  Options o;
  CLI::App cli{"Quellbrand - aim, fire a volley of balls, break the numbered bricks.", "quellbrand"};
  cli.set_version_flag("--version", std::string("quellbrand ") + QUELLBRAND_VERSION);
  cli.add_flag("--headless", o.headless, "Run without a window or audio device, on virtual time");
  cli.add_option("--data-dir", o.dataDir, "Directory for saves, settings and logs");
  cli.add_option("--resources", o.resources, "Directory of the shipped data (Datas/, Sounds/, Textures/)");
  std::uint64_t seed = 0;
  auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random number generator")->check(CLI::NonNegativeNumber);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    exitCode = cli.exit(e);
    return std::nullopt;
  } catch (const CLI::CallForVersion& e) {
    exitCode = cli.exit(e);
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    std::cerr << "quellbrand: " << e.what() << " (try --help)\n";
    exitCode = 2;
    return std::nullopt;
  }
  if (*seedOpt) o.seed = seed;
  exitCode = 0;
  return o;
}

}  // namespace app
