/*
 * Runs sign-in, save and load as requests that wait until an answer or a deadline ends them. A
 * request puts up the loading overlay, is opened to get an id, and then goes to the game services
 * backend; answers come back through the inbox, which Update drains. Save and load take two steps,
 * opening the slot and then writing or reading it, and carry the id along so that the second step
 * can tell whether the request still waits. Exceptions from the backend are logged here and end a
 * waiting request as a failure.
 */
#include "services/GoogleManager.h"

#include <exception>

#include "core/PopupManager.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Logging.h"
#include "engine/time/Time.h"
#include "profile/UserManager.h"
#include "services/GameData.h"
#include "services/ServiceBackends.h"
#include "services/ServiceSettings.h"
#include "services/g_Utile.h"

namespace qb {

namespace {
// Unscaled time, so that deadlines go on running while game time is slowed or stopped.
double Now() { return engine::Time::unscaledTime(); }

void TellHubSignedIn(bool signedIn) {
  if (g_Utile::HasInstance())
    if (g_Utile* hub = g_Utile::ins()) hub->SetbLogin(signedIn);
}
}  // namespace

void GoogleManager::Init() { _init = true; }

bool GoogleManager::IsConnected() const {
  try {
    return Backends().playGames->IsAuthenticated();
  } catch (const std::exception& e) {
    engine::log::Warn("Game services: {}", e.what());
    return false;
  }
}

std::string GoogleManager::GetAccount() const {
  try {
    // IsConnected catches its own exceptions; the catch below is for the account name lookup.
    return IsConnected() ? Backends().playGames->AccountName() : std::string{};
  } catch (const std::exception& e) {
    engine::log::Warn("Game services: {}", e.what());
    return {};
  }
}

// Requests can overlap, so overlays are counted. With a save and a load under way the count is 2;
// the first answer lowers it to 1 and the overlay stays, the second lowers it to 0 and takes it
// down. Each call needs one HideLoading, which the request's completion makes.
void GoogleManager::ShowLoading() {
  ++_loadingShown;
  if (PopupManager* popups = PopupManager::Instance()) popups->ShowLoading();
}

void GoogleManager::HideLoading() {
  // The count must not go below zero: from -1 the next request would raise it to 0 and its answer
  // would lower it to -1 again, so the overlay would never be taken down.
  if (_loadingShown == 0) return;
  --_loadingShown;
  if (_loadingShown == 0)
    if (PopupManager* popups = PopupManager::Instance()) popups->HideLoading();
}

void GoogleManager::Update() {
  // Answers that have arrived are delivered before the deadlines are checked, so none of them
  // loses to a timeout in the same frame.
  _inbox->Drain();
  const double now = Now();
  _connect.Expire(now);
  _save.Expire(now);
  _load.Expire(now);
}

void GoogleManager::Login(Connected connected) {
  ShowLoading();
  // Opened before the service is called, because the answer needs the id. The tuple holds what the
  // callback receives if the deadline passes, here false.
  const auto id = _connect.Open(
      [this, connected](bool succeed) {
        HideLoading();
        if (connected) connected(succeed);
      },
      Now(), kServiceAnswerTimeoutSeconds, std::make_tuple(false));
  if (IsConnected()) {
    // Posted rather than answered on the spot, so the callback comes from the inbox and not while
    // Login is still running.
    _inbox->Post([this, id] { _connect.Answer(id, true); });
    return;
  }
  auto answer = AnswerOnMainThread<bool>(_inbox, [this, id](bool succeed) {
    // The hub hears the result even when the request has timed out, because the sign-in state has
    // changed all the same. Only the caller's callback is left out then.
    TellHubSignedIn(succeed);
    if (!_connect.Answer(id, succeed)) engine::log::Info("A late sign-in answer was ignored");
  });
  try {
    Backends().playGames->Authenticate(answer);
  } catch (const std::exception& e) {
    engine::log::Error("Sign-in failed: {}", e.what());
    // Takes the same path as a real answer, so the hub is told as well and the waiting request
    // ends.
    answer(false);
  }
}

void GoogleManager::Logout() {
  try {
    if (IsConnected()) Backends().playGames->SignOut();
  } catch (const std::exception& e) {
    engine::log::Error("Sign-out failed: {}", e.what());
  }
  // Outside the try, so the hub is told even when signing out throws or nobody was connected.
  TellHubSignedIn(false);
}

void GoogleManager::SaveData(CompleteSaved completeSaved, std::string text) {
  ShowLoading();
  const auto id = _save.Open(
      [this, completeSaved](bool succeed) {
        HideLoading();
        if (completeSaved) completeSaved(succeed);
      },
      Now(), kServiceAnswerTimeoutSeconds, std::make_tuple(false));
  // Checked before the slot is opened, since a payload with a colon could be written but would be
  // split in the wrong place on reading. The request is open by now, so the refusal has to answer
  // it too.
  if (!GameData::IsStorablePayload(text)) {
    engine::log::Error("The cloud text cannot be stored: it contains ':'");
    _inbox->Post([this, id] { _save.Answer(id, false); });
    return;
  }
  const std::string slot(ServiceSettings::CloudSlotName);
  try {
    // The text moves into the answer handler, so what gets written is the text as it was at the
    // call, however long the opening takes.
    Backends().playGames->OpenSlot(
        slot, AnswerOnMainThread<IPlayGames::SlotStatus, const std::string&>(
                  _inbox, [this, id, text = std::move(text)](IPlayGames::SlotStatus status, const std::string& file) {
                    OnSaveOpened(id, status, file, text);
                  }));
  } catch (const std::exception& e) {
    engine::log::Error("Error opening game: {}", e.what());
    _inbox->Post([this, id] { _save.Answer(id, false); });
  }
}

void GoogleManager::OnSaveOpened(PendingAnswers<bool>::Id id, IPlayGames::SlotStatus status,
                                 const std::string& fileName, const std::string& text) {
  // Without this check the slot would still be written after the caller had been told that saving
  // failed.
  if (!_save.IsWaiting(id)) return;  // given up already
  if (status != IPlayGames::SlotStatus::Success) {
    engine::log::Warn("Error opening game: {}", ToName(status));
    // Answered directly, unlike in SaveData: this code already runs from the inbox, so no Post is
    // needed.
    _save.Answer(id, false);
    return;
  }
  const GameData record(text);
  IPlayGames::SlotUpdate update;
  update.playedMilliseconds = record.TotalPlayingTime().count();
  update.description = "Saved Game at " + engine::DateTime::Now().ToText();
  try {
    // The id is still the one from SaveData, so a single deadline covers opening and writing
    // together. A commit that finishes after the deadline can have written the slot although the
    // caller was told false.
    Backends().playGames->CommitSlot(
        fileName, update, record.ToBytes(),
        AnswerOnMainThread<IPlayGames::SlotStatus>(_inbox, [this, id](IPlayGames::SlotStatus written) {
          if (written != IPlayGames::SlotStatus::Success) engine::log::Warn("Error saving game: {}", ToName(written));
          _save.Answer(id, written == IPlayGames::SlotStatus::Success);
        }));
  } catch (const std::exception& e) {
    engine::log::Error("Error saving game: {}", e.what());
    _save.Answer(id, false);
  }
}

void GoogleManager::LoadData(CompleteLoaded completeLoaded) {
  ShowLoading();
  // If the deadline passes, the callback gets false and an empty text, the same as for the
  // failures below.
  const auto id = _load.Open(
      [this, completeLoaded](bool succeed, const std::string& data) {
        HideLoading();
        if (completeLoaded) completeLoaded(succeed, data);
      },
      Now(), kServiceAnswerTimeoutSeconds, std::make_tuple(false, std::string{}));
  try {
    Backends().playGames->OpenSlot(ServiceSettings::CloudSlotName,
                                   AnswerOnMainThread<IPlayGames::SlotStatus, const std::string&>(
                                       _inbox, [this, id](IPlayGames::SlotStatus status, const std::string& file) {
                                         OnLoadOpened(id, status, file);
                                       }));
  } catch (const std::exception& e) {
    engine::log::Error("Error opening game: {}", e.what());
    _inbox->Post([this, id] { _load.Answer(id, false, std::string{}); });
  }
}

void GoogleManager::OnLoadOpened(PendingAnswers<bool, std::string>::Id id, IPlayGames::SlotStatus status,
                                 const std::string& fileName) {
  // A load that its deadline has already ended is not taken any further.
  if (!_load.IsWaiting(id)) return;
  if (status != IPlayGames::SlotStatus::Success) {
    engine::log::Warn("Error opening game: {}", ToName(status));
    _load.Answer(id, false, std::string{});
    return;
  }
  try {
    Backends().playGames->ReadSlot(
        fileName, AnswerOnMainThread<IPlayGames::SlotStatus, const std::vector<std::uint8_t>&>(
                      _inbox, [this, id](IPlayGames::SlotStatus read, const std::vector<std::uint8_t>& bytes) {
                        if (read != IPlayGames::SlotStatus::Success) {
                          engine::log::Warn("Error reading game: {}", ToName(read));
                          _load.Answer(id, false, std::string{});
                          return;
                        }
                        const GameData record = GameData::FromBytes(bytes);
                        // A refused record still carries kUnreadPayload as its data; handing that
                        // on would pass it off as the saved profile text.
                        if (!record.Parsed()) {
                          _load.Answer(id, false, std::string{});
                          return;
                        }
                        _load.Answer(id, true, record.Data());
                      }));
  } catch (const std::exception& e) {
    engine::log::Error("Error reading game: {}", e.what());
    _load.Answer(id, false, std::string{});
  }
}

engine::Sequence GoogleManager::DelayedLeaderboard() {
  // Unscaled like the deadlines, so the screen also opens while game time is stopped.
  co_await engine::WaitSecondsUnscaled(LEADERBOARD_DELAY_SECONDS);
  try {
    Backends().playGames->ShowLeaderboardUI({});
  } catch (const std::exception& e) {
    engine::log::Warn("Leaderboard screen: {}", e.what());
  }
}

void GoogleManager::ShowLeaderboard() { StartSequence(DelayedLeaderboard()); }

void GoogleManager::ShowAchievement() {
  try {
    Backends().playGames->ShowAchievementsUI();
  } catch (const std::exception& e) {
    engine::log::Warn("Achievements screen: {}", e.what());
  }
}

void GoogleManager::SubmitScore() {
  g_Utile* hub = g_Utile::ins();
  // Without a hub the values are not reported, and nothing is kept here for a later try.
  if (!hub) return;
  const UserManager& user = UserManager::Instance();
  hub->_AddLeaderboardData(g_Utile::LeaderboardBestScore, user.NormalModeBestScore());
  hub->_AddLeaderboardData(g_Utile::LeaderboardBestTurn, user.NormalModeBestTurn());
}

void GoogleManager::UnlockAchievement() { engine::log::Debug("UnlockAchievement: no achievement named"); }

bool GoogleManager::CheckPermission_GET_ACCOUNTS(std::string_view, std::function<void()>) { return false; }

}  // namespace qb
