// Build tool: draws the application's icon (an SVG) as the PNG sizes of the desktop's hicolor icon theme.
//   quellbrand_icons ICON.svg OUT_DIR
// writes OUT_DIR/<n>x<n>/apps/quellbrand.png for each size and OUT_DIR/scalable/apps/quellbrand.svg.
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/io/Files.h"
#include "engine/render/PngImage.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: quellbrand_icons ICON.svg OUT_DIR\n";
    // Exit code 2 means wrong usage; 1 means a file could not be read, drawn or written.
    return 2;
  }
  const std::filesystem::path out = argv[2];
  const auto svg = engine::Files::ReadAll(argv[1]);
  if (!svg) {
    std::cerr << "quellbrand_icons: cannot read " << argv[1] << "\n";
    return 1;
  }
  // Each size is rasterised from the SVG itself, not scaled from another PNG. A failure stops the
  // run and leaves the sizes already written in place.
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const auto png = engine::SvgToPng(*svg, size);
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    std::error_code error;
    // The error_code overload reports failure without throwing; error is not examined, and the
    // write below decides success.
    std::filesystem::create_directories(out / folder / "apps", error);
    std::string problem;
    // When drawing fails, WriteOutput is not called, so problem stays empty and the message
    // carries no reason.
    if (!png || !engine::Files::WriteOutput(out / folder / "apps" / "quellbrand.png", *png, &problem)) {
      std::cerr << "quellbrand_icons: cannot write the " << folder << " icon " << problem << "\n";
      return 1;
    }
  }
  std::error_code error;
  std::filesystem::create_directories(out / "scalable" / "apps", error);
  std::string problem;
  // The scalable icon is the input's bytes exactly as read.
  if (!engine::Files::WriteOutput(out / "scalable" / "apps" / "quellbrand.svg", *svg, &problem)) {
    std::cerr << "quellbrand_icons: cannot write the scalable icon " << problem << "\n";
    return 1;
  }
  return 0;
}
