#pragma once
// Rewarded videos on the desktop: there is no video network, so a "video" is the game's own interlude
// (RewardInterlude.h). Always ready; one at a time (a second Show while one is up answers Failed), and
// Failed as well when there is no screen to show it on. The answer comes when the interlude ends.
// Main thread.
#include "services/backends/AdNetwork.h"

namespace qb {

class InterludeVideoAds final : public IVideoAds {
 public:
  void Initialize(std::string_view, bool) override {}
  bool IsReady(std::string_view) const override { return true; }
  void Show(std::string_view placement, ShowCallback done) override;
};

}  // namespace qb
