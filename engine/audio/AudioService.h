#pragma once
// The process-wide audio output the game plays through. The application installs the backend it chose
// (SDL_mixer in a window, the null backend headless); until then a silent null backend answers.
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

AudioBackend& Audio();
/// Replaces the backend (nullptr installs a fresh null backend). Returns the installed one.
AudioBackend& InstallAudio(std::unique_ptr<AudioBackend> backend);

}  // namespace engine
