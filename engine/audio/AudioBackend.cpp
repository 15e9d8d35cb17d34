/*
 * Builds the SDL_mixer backend for device mode and the silent null backend for anything else.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/MixerAudio.h"
#include "engine/audio/NullAudio.h"

namespace engine {

std::unique_ptr<AudioBackend> CreateAudioBackend(AudioMode mode) {
  if (mode == AudioMode::Device) return std::make_unique<MixerAudio>();
  return std::make_unique<NullAudio>();
}

}  // namespace engine
