#pragma once
// The game-services platform of the desktop: the local account and saved-game slots kept as files in a
// folder.
//
// The account is the user the game runs as (its name from the system's user database, else $USER),
// cleaned for display. It is signed in by Authenticate, which always succeeds, and stays signed out after
// SignOut until the next Authenticate.
//
// Slots are files in the cloud folder: the settings store's "CloudFolder" (an absolute path, or one
// relative to the data folder), else "cloud" in the data folder. A synced folder carries the slots to
// other machines. A slot's name maps to one file name of its own (letters, digits, '-' and '_' kept, any
// other byte written as %XX, then ".slot"), so no name reaches outside the folder. Writes are atomic
// (Files::WriteAtomicCopy); reads refuse links, anything but a regular file, and files larger than
// MAX_SLOT_BYTES. A slot never written reads as empty content, as the platform gives a new slot.
//
// Achievements and leaderboards are kept on this machine (LocalRecords, in the data folder) while signed
// in; their list screens are the game's own, opened through RecordScreens (available once the menus have
// installed them).
//
// There is no slot picker on the desktop (it answers UserClosedUI).
//
// Every answer is given before the call returns. Main thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "services/LocalRecords.h"
#include "services/backends/PlayGames.h"

namespace qb {

class FolderPlayGames final : public IPlayGames {
 public:
  static constexpr const char* kFolderKey = "CloudFolder";
  static constexpr const char* kDefaultFolder = "cloud";
  static constexpr const char* kSlotSuffix = ".slot";
  /// A slot holds one profile text (at most a few megabytes) and its record's header.
  static constexpr std::uintmax_t MAX_SLOT_BYTES = 8 * 1024 * 1024;
  static constexpr std::size_t MAX_ACCOUNT_NAME = 32;  // characters shown

  struct Options {
    /// Where the slots are; empty: the setting above.
    std::function<std::filesystem::path()> folder;
    /// The account's name before cleaning; empty: the system user's.
    std::string accountName;
    /// Where the achievements and leaderboards are kept; empty: LocalRecords' file in the data folder.
    std::function<std::filesystem::path()> recordsFile;
  };

  FolderPlayGames() : FolderPlayGames(Options{}) {}
  explicit FolderPlayGames(Options options);

  /// The cloud folder by the setting above.
  static std::filesystem::path ConfiguredFolder();
  /// The file name of a slot; nullopt for an empty name or one too long for a file name.
  static std::optional<std::string> SlotFileName(std::string_view slotName);
  /// The system user's name, cleaned.
  static std::string SystemAccountName();
  /// Valid UTF-8 only, without control characters or the labels' markup brackets, trimmed, at most
  /// MAX_ACCOUNT_NAME characters; "Player" when nothing is left.
  static std::string CleanAccountName(std::string_view raw);

  /// The folder in use now.
  std::filesystem::path Folder() const;

  void Activate(bool) override {}
  bool IsAuthenticated() const override { return _signedIn; }
  std::string AccountName() const override { return _signedIn ? _account : std::string{}; }
  void Authenticate(Done done) override;
  void SignOut() override { _signedIn = false; }
  bool HasListScreens() const override;

  /// Progress 100 or more unlocks the achievement; less is only logged (the game reports only 100).
  void ReportProgress(std::string_view achievementId, double progress, Done done) override;
  void ShowAchievementsUI() override;
  void ReportScore(std::string_view leaderboardId, std::int64_t score, Done done) override;
  void ReportRun(std::int64_t score, std::int64_t turn, int mode, bool continued, Done done) override;
  void ShowLeaderboardUI(std::string_view leaderboardId) override;

  LocalRecords& Records() { return _records; }

  void ShowSelectSavedGameUI(const SlotPicker&, Picked done) override {
    if (done) done(SelectStatus::UserClosedUI, {});
  }
  void OpenSlot(std::string_view fileName, Opened done) override;
  void CommitSlot(std::string_view fileName, const SlotUpdate& update, std::vector<std::uint8_t> content,
                  Written done) override;
  void ReadSlot(std::string_view fileName, Read done) override;

 private:
  std::optional<std::filesystem::path> SlotPath(std::string_view slotName) const;

  Options _options;
  LocalRecords _records;
  std::string _account;
  bool _signedIn = false;
};

}  // namespace qb
