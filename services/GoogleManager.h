#pragma once
// The account and cloud-copy facade of the options screen's save and load window: sign-in, the account
// name, and the profile text kept in one saved-game slot (ServiceSettings::CloudSlotName) as a "GDv1"
// record (GameData). A process-wide singleton component (GoogleManager::Instance()).
//
// Login, SaveData and LoadData show the loading overlay while they wait and always end by calling their
// callback exactly once: with the service's answer, or with a failure when the service does not answer
// within kServiceAnswerTimeoutSeconds of real time. Main thread.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "services/ServiceAnswers.h"
#include "services/backends/PlayGames.h"

namespace qb {

class GoogleManager : public Singleton<GoogleManager> {
 public:
  using Connected = std::function<void(bool succeed)>;
  using CompleteSaved = std::function<void(bool succeed)>;
  using CompleteLoaded = std::function<void(bool succeed, const std::string& data)>;
  static constexpr double LEADERBOARD_DELAY_SECONDS = 0.15;

  /// Called once by the loading screen.
  void Init();
  bool IsInit() const { return _init; }
  bool IsConnected() const;
  void Login(Connected connected);
  /// The connected account's name for display; empty when none.
  std::string GetAccount() const;
  void Logout();
  /// Writes `text` (the profile's cloud text) into the cloud slot.
  void SaveData(CompleteSaved completeSaved, std::string text);
  /// Reads the cloud slot; `completeLoaded(true, text)` with the payload of a readable record.
  void LoadData(CompleteLoaded completeLoaded);
  /// All leaderboards, after a short delay (the options screen's button animation).
  void ShowLeaderboard();
  void ShowAchievement();
  /// Reports the normal mode's best score and best turn.
  void SubmitScore();
  /// There is no achievement without an id: only logged.
  void UnlockAchievement();
  /// This platform asks for no account permission: false, and `callback` is not kept.
  bool CheckPermission_GET_ACCOUNTS(std::string_view notice, std::function<void()> callback);

  /// Requests waiting for an answer (tests).
  std::size_t Waiting() const { return _connect.Count() + _save.Count() + _load.Count(); }

  void Update() override;

 private:
  void ShowLoading();
  void HideLoading();
  void OnSaveOpened(PendingAnswers<bool>::Id id, IPlayGames::SlotStatus status, const std::string& fileName,
                    const std::string& text);
  void OnLoadOpened(PendingAnswers<bool, std::string>::Id id, IPlayGames::SlotStatus status,
                    const std::string& fileName);
  engine::Sequence DelayedLeaderboard();

  bool _init = false;
  int _loadingShown = 0;  // overlays this facade put up and has not taken down yet
  PendingAnswers<bool> _connect;
  PendingAnswers<bool> _save;
  PendingAnswers<bool, std::string> _load;
  std::shared_ptr<ServiceInbox> _inbox = std::make_shared<ServiceInbox>();
};

}  // namespace qb
