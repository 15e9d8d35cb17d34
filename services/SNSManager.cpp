/*
 * Passes sign-in, sign-out and share requests to the social backend and matches its answers to the
 * requests that wait for them. Sign-in and screenshot share each open an entry in _login or _share
 * with a time limit and a prepared answer of false; the backend's reply comes through _inbox and
 * is matched by id. Update drains the inbox and ends entries that have waited too long.
 */
#include "services/SNSManager.h"

#include <exception>

#include "engine/platform/Logging.h"
#include "engine/render/ScreenCapture.h"
#include "engine/time/Time.h"
#include "services/ServiceBackends.h"
#include "services/ServiceSettings.h"

namespace qb {

void SNSManager::Awake() { _isAuntificated = false; }

void SNSManager::Update() {
  // Drained before the expiry checks, so an answer already in the inbox is not counted as a
  // timeout.
  _inbox->Drain();
  // Unscaled like the time given to Open, so a paused game does not hold up the timeouts.
  const double now = engine::Time::unscaledTime();
  if (_login.Expire(now) > 0) engine::log::Warn("The social network did not answer the sign-in");
  if (_share.Expire(now) > 0) engine::log::Warn("The social network did not answer the share");
}

void SNSManager::Init() {
  try {
    Backends().share->Init();
  } catch (const std::exception& e) {
    engine::log::Warn("Social network: {}", e.what());
  }
  // Set even after an exception: it tells that Init ran, not that the network can be used.
  _init = true;
}

void SNSManager::LoginFacebook(Result result) {
  const auto id = _login.Open(std::move(result), engine::Time::unscaledTime(), kServiceAnswerTimeoutSeconds,
                              std::make_tuple(false));
  auto answer = AnswerOnMainThread<bool>(_inbox, [this, id](bool succeed) {
    // Checked before the flag is written, so a late answer cannot change the sign-in state.
    if (!_login.IsWaiting(id)) {
      engine::log::Info("A late social sign-in answer was ignored");
      return;
    }
    _isAuntificated = succeed;
    _login.Answer(id, succeed);
  });
  try {
    Backends().share->Login(answer);
  } catch (const std::exception& e) {
    engine::log::Warn("Social sign-in failed: {}", e.what());
    // If the backend answered before it threw, this second answer finds no waiting entry and is
    // dropped.
    answer(false);
  }
}

void SNSManager::LogoutFacebook() {
  try {
    Backends().share->Logout();
  } catch (const std::exception& e) {
    engine::log::Warn("Social sign-out failed: {}", e.what());
  }
  // Cleared even if the backend failed to sign out.
  _isAuntificated = false;
}

void SNSManager::Share() {
  try {
    // Nobody waits for this outcome, so it has no entry and no timeout; it is just logged.
    Backends().share->ShareLink(ServiceSettings::SocialPageUrl, [](bool succeed) {
      engine::log::Info("Social page share {}", succeed ? "done" : "failed");
    });
  } catch (const std::exception& e) {
    engine::log::Warn("Social page share failed: {}", e.what());
  }
}

void SNSManager::ShareScreehshot() {
  ShareScreenshot_Facebook(CaptureScreen(),
                           [](bool succeed) { engine::log::Info("Screenshot share {}", succeed ? "done" : "failed"); });
}

void SNSManager::ShareScreenshot_Facebook(const ScreenPicture& picture, Result shared) {
  const auto id = _share.Open(std::move(shared), engine::Time::unscaledTime(), kServiceAnswerTimeoutSeconds,
                              std::make_tuple(false));
  auto answer = AnswerOnMainThread<bool>(_inbox, [this, id](bool succeed) {
    if (!_share.Answer(id, succeed)) engine::log::Info("A late share answer was ignored");
  });
  // Checked after the entry is opened, so an empty picture reports failure the same way as a
  // backend error.
  if (picture.Empty()) {
    engine::log::Warn("There is no screenshot to share");
    answer(false);
    return;
  }
  try {
    Backends().share->ShareScreenshot(picture, answer);
  } catch (const std::exception& e) {
    engine::log::Warn("Screenshot share failed: {}", e.what());
    answer(false);
  }
}

ScreenPicture SNSManager::CaptureScreen() {
  ScreenPicture picture;
  const engine::PixelImage frame = engine::ScreenCapture::Take();
  if (frame.Empty()) {
    engine::log::Info("Nothing to read: the screenshot is empty");
    return picture;
  }
  picture.width = frame.width;
  picture.height = frame.height;
  // Three values per pixel, alpha dropped: a 2 by 2 frame gives 12.
  picture.rgb.reserve(frame.pixels.size() * 3);
  for (const engine::Rgba8& p : frame.pixels) {
    picture.rgb.push_back(p.r);
    picture.rgb.push_back(p.g);
    picture.rgb.push_back(p.b);
  }
  return picture;
}

}  // namespace qb
