#include "engine/render/SdlLibraries.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <stdexcept>
#include <string>

namespace engine {
namespace {
int g_users = 0;  // one thread drives rendering, so a plain counter does
}  // namespace

SdlLibraries::SdlLibraries() {
  if (g_users == 0) {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL2_ttf: ") + TTF_GetError());
    // PNG support; SVG needs no start-up. A failure here only matters for PNG files and is reported
    // when one fails to load.
    IMG_Init(IMG_INIT_PNG);
  }
  ++g_users;
}

SdlLibraries::~SdlLibraries() {
  if (--g_users == 0) {
    IMG_Quit();
    TTF_Quit();
  }
}

}  // namespace engine
