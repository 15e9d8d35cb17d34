/*
 * Keeps textures by key and asks for one to be composed only after its key was looked up in enough
 * consecutive frames.
 */
#include "engine/render/PanelCache.h"

namespace engine {

PanelCache::~PanelCache() {
  for (auto& [key, e] : entries_)
    if (e.picture) SDL_DestroyTexture(e.picture);
}

SDL_Texture* PanelCache::Find(const std::string& key, bool& compose) {
  compose = false;
  Entry& e = entries_[key];
  if (e.lastFrame != frame_) {
    // Repeated lookups within a frame count once; a skipped frame restarts the count at 1.
    e.seen = e.lastFrame + 1 == frame_ ? e.seen + 1 : 1;
    e.lastFrame = frame_;
  }
  if (e.picture) {
    ++stats_.hits;
    return e.picture;
  }
  compose = e.seen >= kSteadyFrames;
  return nullptr;
}

void PanelCache::Keep(const std::string& key, SDL_Texture* picture) {
  Entry& e = entries_[key];
  if (e.picture) SDL_DestroyTexture(e.picture);
  e.picture = picture;
  e.lastFrame = frame_;
  ++stats_.composed;
}

void PanelCache::BeginFrame() {
  ++frame_;
  const bool full = entries_.size() > kMaxEntries;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // When overfull, entries not used in the frame just ended go at once.
    if (it->second.lastFrame + (full ? 1 : kKeepFrames) < frame_) {
      if (it->second.picture) SDL_DestroyTexture(it->second.picture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
