#pragma once
// Process-wide start and stop of SDL2_ttf and SDL2_image, counted so that several renderers (tests make
// many) can live at once: the first one starts the libraries, the last one to go shuts them down.
// Deliberately does NOT initialise SDL's video subsystem; only the window backend needs that.

namespace engine {

class SdlLibraries {
 public:
  /// Throws std::runtime_error if SDL2_ttf cannot start (nothing can be drawn as text then).
  SdlLibraries();
  ~SdlLibraries();
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;
};

}  // namespace engine
