/*
 * Answers a video request by opening an interlude and handing it the callback. When one is already
 * up or none can be opened, the callback gets Failed before Show returns.
 */
#include "services/backends/InterludeVideoAds.h"

#include "engine/platform/Logging.h"
#include "services/RewardInterlude.h"

namespace qb {

void InterludeVideoAds::Show(std::string_view placement, ShowCallback done) {
  if (ShownRewardInterlude()) {
    engine::log::Info("An interlude is already showing; no second one for '{}'", placement);
    if (done) done(ShowResult::Failed);
    return;
  }
  RewardInterlude* interlude = OpenRewardInterlude();
  if (!interlude) {
    engine::log::Warn("No screen to show the interlude for '{}' on", placement);
    if (done) done(ShowResult::Failed);
    return;
  }
  // From here the interlude owns the callback.
  interlude->SetDone(std::move(done));
}

}  // namespace qb
