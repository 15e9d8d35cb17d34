#pragma once
// The desktop's rewarded video: a short interlude over the current screen (popup "RewardInterlude")
// showing a tip, one of the balls or the fishing port, with a countdown of SECONDS on unscaled time
// and a close button. Seen to the end it answers Finished and closes; closed before (its button, the
// back key, or a scene change that takes it away) it answers Skipped. It answers exactly once. Game
// time is paused while it is open.
//
// Pages follow one another across the session: tip, ball, port, the next tip, the next ball, ...
//
// Parts (object paths under the popup): Window/Header/Title, Window/CloseButton, Window/Kind,
// Window/Picture, Window/Name, Window/Body, Window/Gauge/Fill, Window/Countdown, Window/Hint.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "services/backends/AdNetwork.h"

namespace qb {

class RewardInterlude : public engine::Component {
 public:
  static constexpr float SECONDS = 5.0f;
  static constexpr const char* kPopupName = "RewardInterlude";
  enum class PageKind { Tip, Ball, Port };

  using Done = std::function<void(IVideoAds::ShowResult)>;

  engine::ObjectId CountdownText, GaugeFill;
  PageKind pageKind = PageKind::Tip;
  /// Which tip or ball the page shows (from 0).
  int pageIndex = 0;

  /// Who hears the outcome (set by the video backend right after opening).
  void SetDone(Done done) { _done = std::move(done); }
  void OnClickClose();

  float secondsLeft() const { return _secondsLeft; }
  bool answered() const { return _answered; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Answer(IVideoAds::ShowResult result);
  void Close();
  void ShowCountdown();

  Done _done;
  float _secondsLeft = SECONDS;
  int _shownSeconds = -1;
  bool _answered = false;
  bool _pausing = false;
};

/// Registers the popup's template (once).
void RegisterRewardInterludeTemplate();
/// Opens the interlude over the current screen; nullptr when there is no screen to show it on.
RewardInterlude* OpenRewardInterlude();
/// The interlude on screen, if one is.
RewardInterlude* ShownRewardInterlude();
/// The page the next interlude shows (tests); wraps around.
void SetNextInterludePage(int page);

}  // namespace qb
