#pragma once
// Upright 9-slice panels composed once at their drawn size, for the software renderer: there a panel's
// nine bands are textured triangles, SDL's slowest path, while one composed picture is a plain blended
// copy. A panel is composed only once the same look (picture, raster scale, size in target pixels, bands)
// came a few frames in a row, so a panel that grows or shrinks in a tween is drawn as before; pictures not
// shown for a while are dropped in BeginFrame().
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

class PanelCache {
 public:
  static constexpr int kSteadyFrames = 3;
  static constexpr std::uint64_t kKeepFrames = 120;
  static constexpr std::size_t kMaxEntries = 256;

  struct Stats {
    int composed = 0;
    int hits = 0;
  };

  PanelCache() = default;
  ~PanelCache();
  PanelCache(const PanelCache&) = delete;
  PanelCache& operator=(const PanelCache&) = delete;

  /// The composed picture for `key`, or null: then `compose` says whether to compose it now (the look has
  /// held long enough) and hand it over with Keep().
  SDL_Texture* Find(const std::string& key, bool& compose);
  void Keep(const std::string& key, SDL_Texture* picture);
  void BeginFrame();
  const Stats& GetStats() const { return stats_; }

 private:
  struct Entry {
    SDL_Texture* picture = nullptr;
    int seen = 0;  // frames in a row it was asked for
    std::uint64_t lastFrame = 0;
  };
  std::unordered_map<std::string, Entry> entries_;
  std::uint64_t frame_ = 1;
  Stats stats_;
};

}  // namespace engine
