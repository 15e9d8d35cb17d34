/*
 * The callback subscribed in Install() only marks a failure as pending, and ShowIfPending(),
 * called later, turns that mark into one popup. Both meet in one static State, whose shown flag
 * blocks further marks and popups until the state is reset.
 */
#include "core/SaveFailureNotice.h"

#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "engine/io/SaveFailures.h"
#include "engine/platform/Logging.h"

namespace qb::SaveFailureNotice {
namespace {

struct State {
  int token = 0;
  bool pending = false;
  bool shown = false;
};

State& Get() {
  static State state;
  return state;
}

}  // namespace

void Install() {
  State& s = Get();
  if (s.token != 0) return;
  s.token = engine::SaveFailures::Subscribe([](const std::filesystem::path& file, const std::string& reason) {
    State& st = Get();
    if (st.shown || st.pending) return;
    engine::log::Warn("Progress can no longer be saved ('{}': {}); the player is told", file.string(), reason);
    st.pending = true;
  });
}

void ShowIfPending() {
  State& s = Get();
  if (!s.pending || s.shown) return;
  PopupManager* popups = PopupManager::Instance();
  if (!popups || popups->IsLoadingShown()) return;  // shown once the screen can take it
  const std::string text = TextManager::Instance().TextOr(kTextKey, kFallbackText);
  // A refused popup returns before the flags change, so the notice stays pending for the next
  // call.
  if (!popups->ShowNoticePopup(NoticePopup::ButtonType::OK, text)) return;
  s.pending = false;
  s.shown = true;
}

bool Shown() { return Get().shown; }

void ResetForTests() {
  State& s = Get();
  // Unsubscribe first: the reset below loses the token.
  if (s.token != 0) engine::SaveFailures::Unsubscribe(s.token);
  s = State{};
}

}  // namespace qb::SaveFailureNotice
