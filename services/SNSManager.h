#pragma once
// The social network account: sign-in, sign-out and sharing. A process-wide singleton component
// (SNSManager::Instance()). LoginFacebook and ShareScreenshot_Facebook end by calling their callback
// exactly once, on a later frame: with the service's answer, or with a failure when it does not answer
// within kServiceAnswerTimeoutSeconds of real time (so the screenshot window's loading overlay always
// goes away). Main thread.
#include <functional>
#include <memory>

#include "core/Singleton.h"
#include "services/ServiceAnswers.h"
#include "services/backends/Share.h"

namespace qb {

class SNSManager : public Singleton<SNSManager> {
 public:
  using Result = std::function<void(bool succeed)>;

  /// Signed in to the social network (shared by all instances; cleared when the facade is created).
  static inline bool _isAuntificated = false;
  static bool IsFacebookAuntificated() { return _isAuntificated; }
  bool IsFacebookLogin() const { return _isAuntificated; }

  void Init();
  bool IsInit() const { return _init; }
  void LoginFacebook(Result result);
  void LogoutFacebook();
  /// Shares the developer's social page (the answer is only logged).
  void Share();
  /// Shares a picture of the screen as it is now (the answer is only logged).
  void ShareScreehshot();
  void ShareScreenshot_Facebook(const ScreenPicture& picture, Result shared);

  /// The current screen as a picture; empty without a renderer.
  static ScreenPicture CaptureScreen();

  std::size_t Waiting() const { return _login.Count() + _share.Count(); }

  void Awake() override;
  void Update() override;

 private:
  bool _init = false;
  // The callbacks waiting for the service (_facebookLoginResult, _facebookSharedScreenshot).
  PendingAnswers<bool> _login;
  PendingAnswers<bool> _share;
  std::shared_ptr<ServiceInbox> _inbox = std::make_shared<ServiceInbox>();
};

}  // namespace qb
