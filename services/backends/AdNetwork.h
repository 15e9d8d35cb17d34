#pragma once
// The two advert networks: banners and interstitials from one, rewarded videos from another.
//
// Calls come from the main thread. A call that fails may throw std::exception; the callers catch and log
// it, so nothing reaches the game. Callbacks may run on any thread: the interstitial handlers only feed
// the log, and a video's result is handed over to the main thread by whoever receives it.
#include <functional>
#include <string>
#include <string_view>

namespace qb {

enum class BannerPosition { Top, Bottom, Center };
std::string_view ToName(BannerPosition position);

class IAdNetwork {
 public:
  /// Event handlers of the interstitial (any of them may be empty).
  struct InterstitialHandlers {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> leavingApplication;
  };

  virtual ~IAdNetwork() = default;
  /// Starts the network; its completion is not awaited.
  virtual void Initialize() = 0;
  /// Replaces the banner (if any) by a new adaptive-size one at `position`; it shows once loaded.
  virtual void CreateBanner(std::string_view unitId, BannerPosition position) = 0;
  /// Loads the current banner with an empty request.
  virtual void LoadBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;
  virtual bool HasBanner() const = 0;
  /// Replaces the interstitial (if any) by a new one with these handlers.
  virtual void CreateInterstitial(std::string_view unitId, InterstitialHandlers handlers) = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool HasInterstitial() const = 0;
  virtual bool IsInterstitialLoaded() const = 0;
  virtual void ShowInterstitial() = 0;
};

class IVideoAds {
 public:
  enum class ShowResult { Finished, Skipped, Failed };
  using ShowCallback = std::function<void(ShowResult)>;

  virtual ~IVideoAds() = default;
  virtual void Initialize(std::string_view gameId, bool testMode) = 0;
  virtual bool IsReady(std::string_view placement) const = 0;
  /// Shows a video of the placement; `done` gets its result once (a faulty network may report twice,
  /// or never: callers guard against both).
  virtual void Show(std::string_view placement, ShowCallback done) = 0;
};

std::string_view ToName(IVideoAds::ShowResult result);

}  // namespace qb
