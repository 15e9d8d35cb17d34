#include "engine/audio/AudioService.h"

#include "engine/audio/NullAudio.h"

namespace engine {

namespace {
std::unique_ptr<AudioBackend>& Slot() {
  static std::unique_ptr<AudioBackend> backend;
  return backend;
}
}  // namespace

AudioBackend& Audio() {
  auto& s = Slot();
  if (!s) s = std::make_unique<NullAudio>();
  return *s;
}

AudioBackend& InstallAudio(std::unique_ptr<AudioBackend> backend) {
  auto& s = Slot();
  s.reset();  // only one mixer device may exist at a time
  s = backend ? std::move(backend) : std::make_unique<NullAudio>();
  return *s;
}

}  // namespace engine
