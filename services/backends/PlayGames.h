#pragma once
// The game-services platform: sign-in, achievements, leaderboards and saved-game slots.
//
// Calls come from the main thread; answers may come later and on any thread (callers hand them over to
// the main thread). A backend that cannot do something answers with a failure rather than staying silent,
// but callers never rely on an answer arriving.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

class IPlayGames {
 public:
  /// Outcome of the slot picker.
  enum class SelectStatus { SavedGameSelected, UserClosedUI, InternalError, TimeoutError, AuthenticationError };
  /// Outcome of opening, writing or reading a slot.
  enum class SlotStatus { Success, InternalError, TimeoutError, AuthenticationError, BadInputError };

  struct SlotPicker {
    std::string title;
    int maxSlots = 2;
    bool allowCreate = false;
    bool allowDelete = false;
  };
  /// What is written with a slot's content.
  struct SlotUpdate {
    double playedMilliseconds = 0;
    std::string description;
  };

  using Done = std::function<void(bool succeeded)>;
  /// The chosen slot's file name; empty when the player chose a new slot.
  using Picked = std::function<void(SelectStatus, const std::string& fileName)>;
  using Opened = std::function<void(SlotStatus, const std::string& fileName)>;
  using Written = std::function<void(SlotStatus)>;
  using Read = std::function<void(SlotStatus, const std::vector<std::uint8_t>& content)>;

  virtual ~IPlayGames() = default;

  /// Starts the platform client (default configuration, no saved-games permission asked).
  virtual void Activate(bool debugLog) = 0;
  virtual bool IsAuthenticated() const = 0;
  /// The signed-in account's display name; empty when signed out.
  virtual std::string AccountName() const = 0;
  virtual void Authenticate(Done done) = 0;
  virtual void SignOut() = 0;
  /// Whether the platform has its own achievements and leaderboard screens to open.
  virtual bool HasListScreens() const { return true; }

  virtual void ReportProgress(std::string_view achievementId, double progress, Done done) = 0;
  virtual void ShowAchievementsUI() = 0;
  virtual void ReportScore(std::string_view leaderboardId, std::int64_t score, Done done) = 0;
  /// One leaderboard's screen; an empty id shows them all.
  virtual void ShowLeaderboardUI(std::string_view leaderboardId) = 0;
  /// A run that ended, for a platform whose leaderboards keep whole runs (the platform's own boards take
  /// only the single values of ReportScore). `mode` is the run's ModeType value; `continued`: the run
  /// reported last ended before and was continued, and this report replaces that one.
  virtual void ReportRun(std::int64_t score, std::int64_t turn, int mode, bool continued, Done done) {
    (void)score, (void)turn, (void)mode, (void)continued;
    if (done) done(false);
  }

  virtual void ShowSelectSavedGameUI(const SlotPicker& picker, Picked done) = 0;
  /// Opens (or creates) the slot, from the cache or the network; a conflict keeps the version with the
  /// longest playing time.
  virtual void OpenSlot(std::string_view fileName, Opened done) = 0;
  virtual void CommitSlot(std::string_view fileName, const SlotUpdate& update, std::vector<std::uint8_t> content,
                          Written done) = 0;
  virtual void ReadSlot(std::string_view fileName, Read done) = 0;
};

std::string_view ToName(IPlayGames::SelectStatus status);
std::string_view ToName(IPlayGames::SlotStatus status);

}  // namespace qb
