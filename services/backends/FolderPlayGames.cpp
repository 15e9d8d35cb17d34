/*
 * Implements the game-services interface with local means: a sign-in flag, a records store and one
 * file per saved-game slot. Authenticate sets the flag that the reporting and slot calls test
 * before doing their work. The slot calls then turn the slot name into a path through SlotPath,
 * touch the disk, and pass a status to the callback if there is one. OpenSlot is the step that
 * creates the folder, so it belongs before the first CommitSlot. Account names pass through a
 * UTF-8 decoder and a filter before they are stored.
 */
#include "services/backends/FolderPlayGames.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/io/DataDirectory.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/Logging.h"
#include "services/RecordScreens.h"

namespace qb {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxSlotFileName = 200;  // well under every file system's 255 bytes

bool KeptInSlotFileName(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

/// The length of the valid UTF-8 sequence at the start of `s` and its code point, or 0 when it is not one.
std::size_t DecodeUtf8Char(std::string_view s, char32_t& cp) {
  // Bytes are read as unsigned because a plain char may be negative, which would break the range
  // tests below. The caller must pass a non-empty view, since byte 0 is read at once.
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = b(0);
  std::size_t n = 0;
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  // The lead byte gives the length and the top bits of the code point. 0xC0 and 0xC1 are left out
  // because they could only start overlong forms, and anything above 0xF4 would exceed U+10FFFF.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (s.size() < n) return 0;
  // Each following byte must look like 10xxxxxx and adds six bits. For C3 A9 the lead gives 3,
  // then 3 * 64 + 0x29 = 233, which is U+00E9.
  for (std::size_t i = 1; i < n; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i) & 0x3F);
  }
  // Rejects values that a shorter sequence could encode, surrogates, and values past the end of
  // Unicode, so each accepted character has just one spelling.
  const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

bool ShownInAccountName(char32_t cp) {
  if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return false;  // control characters
  // The line separator, the paragraph separator and the byte order mark: they are not in the
  // control ranges above, yet would break a line or stay invisible in a name.
  if (cp == 0x2028 || cp == 0x2029 || cp == 0xFEFF) return false;
  return cp != '<' && cp != '>';  // the labels read these as markup
}

}  // namespace

// Members are initialized in their declared order, so _options must stay declared before _records
// and _account, which read it here.
FolderPlayGames::FolderPlayGames(Options options)
    : _options(std::move(options)),
      _records(_options.recordsFile),
      _account(_options.accountName.empty() ? SystemAccountName() : CleanAccountName(_options.accountName)) {}

fs::path FolderPlayGames::ConfiguredFolder() {
  const fs::path dataDir = engine::DataDirectory::Path();
  const std::string setting = engine::Settings().GetString(kFolderKey);
  if (setting.empty()) return dataDir / kDefaultFolder;
  const fs::path chosen(setting);
  return chosen.is_absolute() ? chosen : dataDir / chosen;
}

fs::path FolderPlayGames::Folder() const { return _options.folder ? _options.folder() : ConfiguredFolder(); }

// Escaping is one-to-one because '%' itself is escaped: "a b" gives "a%20b.slot" and "a%20b" gives
// "a%2520b.slot". Two different slot names therefore never share a file, provided the file system
// tells upper from lower case.
std::optional<std::string> FolderPlayGames::SlotFileName(std::string_view slotName) {
  if (slotName.empty()) return std::nullopt;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string name;
  for (const char ch : slotName) {
    const auto c = static_cast<unsigned char>(ch);
    if (KeptInSlotFileName(c)) {
      name += ch;
    } else {
      name += '%';
      name += kHex[c >> 4];
      name += kHex[c & 0x0F];
    }
  }
  name += kSlotSuffix;
  // The limit includes the suffix, which leaves 195 characters: 195 kept bytes, or 65 escaped ones
  // at three characters each.
  if (name.size() > kMaxSlotFileName) return std::nullopt;
  return name;
}

std::string FolderPlayGames::CleanAccountName(std::string_view raw) {
  std::string out;
  std::size_t shown = 0;
  // The limit counts characters kept, not bytes, so a multi-byte character is never cut in half.
  while (!raw.empty() && shown < MAX_ACCOUNT_NAME) {
    char32_t cp = 0;
    const std::size_t n = DecodeUtf8Char(raw, cp);
    if (n == 0) {
      // After an invalid byte only that byte is dropped, so decoding picks up again at the next
      // valid character.
      raw.remove_prefix(1);
      continue;
    }
    // A space is skipped at the start or after another space, so runs shrink to one; at most one
    // trailing space is left for the trim below.
    if (ShownInAccountName(cp) && !(cp == ' ' && (out.empty() || out.back() == ' '))) {
      out.append(raw.substr(0, n));
      ++shown;
    }
    raw.remove_prefix(n);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out.empty() ? std::string("Player") : out;
}

std::string FolderPlayGames::SystemAccountName() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // The entry's strings point into buffer, so the name must be copied out, as CleanAccountName
  // does, before this function returns.
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
      *found->pw_name)
    return CleanAccountName(found->pw_name);
  if (const char* user = std::getenv("USER"); user && *user) return CleanAccountName(user);
  return CleanAccountName({});
}

bool FolderPlayGames::HasListScreens() const { return RecordScreens::Available(); }

void FolderPlayGames::ReportProgress(std::string_view achievementId, double progress, Done done) {
  if (!_signedIn || achievementId.empty()) {
    if (done) done(false);
    return;
  }
  // Progress below 100 still answers true, although nothing is stored for it.
  if (progress >= 100.0)
    _records.Unlock(achievementId);
  else
    engine::log::Debug("Achievement {} at {}%", achievementId, progress);
  if (done) done(true);
}

void FolderPlayGames::ReportScore(std::string_view leaderboardId, std::int64_t score, Done done) {
  const bool known = LocalRecords::IsScoreBoard(leaderboardId) || LocalRecords::IsTurnBoard(leaderboardId);
  if (_signedIn && known) _records.ReportScore(leaderboardId, score);
  if (done) done(_signedIn && known);
}

void FolderPlayGames::ReportRun(std::int64_t score, std::int64_t turn, int mode, bool continued, Done done) {
  // The mode is checked against the enum's range before the cast, so an out-of-range number never
  // reaches the records.
  const bool known = mode >= static_cast<int>(ModeType::Normal) && mode <= static_cast<int>(ModeType::Daily);
  if (_signedIn && known) _records.AddRun(score, turn, static_cast<ModeType>(mode), continued);
  if (done) done(_signedIn && known);
}

void FolderPlayGames::ShowAchievementsUI() { RecordScreens::Open(RecordScreens::Kind::Achievements); }

void FolderPlayGames::ShowLeaderboardUI(std::string_view leaderboardId) {
  RecordScreens::Open(RecordScreens::Kind::Leaderboards, leaderboardId);
}

void FolderPlayGames::Authenticate(Done done) {
  _signedIn = true;
  if (done) done(true);
}

std::optional<fs::path> FolderPlayGames::SlotPath(std::string_view slotName) const {
  const auto file = SlotFileName(slotName);
  if (!file) {
    engine::log::Error("Cloud slot name refused: empty or too long");
    return std::nullopt;
  }
  return Folder() / *file;
}

// Checks the sign-in, then the name, then the folder, and answers exactly once on every path. The
// slot's own file is neither created nor looked at here, so success does not mean that it exists.
void FolderPlayGames::OpenSlot(std::string_view fileName, Opened done) {
  const auto answer = [&](SlotStatus status) {
    if (done) done(status, std::string(fileName));
  };
  if (!_signedIn) return answer(SlotStatus::AuthenticationError);
  if (!SlotPath(fileName)) return answer(SlotStatus::BadInputError);
  const fs::path folder = Folder();
  std::error_code ec;
  // The folder is tested again after creation, since something other than a directory may occupy
  // the path. Permissions are narrowed only on a folder made here; an existing one keeps its own.
  if (!fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
      engine::log::Error("Cloud folder '{}' cannot be made: {}", folder.string(),
                         ec ? ec.message() : "something else is there");
      return answer(SlotStatus::InternalError);
    }
    fs::permissions(folder, fs::perms::owner_all, ec);  // a copy of the profile is private
  }
  answer(SlotStatus::Success);
}

// Refuses content over the size limit before writing, so a slot that was written can also be read
// back under the same limit. The update's metadata is not used.
void FolderPlayGames::CommitSlot(std::string_view fileName, const SlotUpdate&, std::vector<std::uint8_t> content,
                                 Written done) {
  const auto answer = [&](SlotStatus status) {
    if (done) done(status);
  };
  if (!_signedIn) return answer(SlotStatus::AuthenticationError);
  const auto path = SlotPath(fileName);
  if (!path) return answer(SlotStatus::BadInputError);
  if (content.size() > MAX_SLOT_BYTES) {
    engine::log::Error("Cloud slot not written: {} bytes, more than a slot holds", content.size());
    return answer(SlotStatus::BadInputError);
  }
  std::string error;
  const std::string_view bytes(reinterpret_cast<const char*>(content.data()), content.size());
  if (!engine::Files::WriteAtomicCopy(*path, bytes, &error)) {
    engine::log::Error("Cloud slot '{}' not written: {}", path->string(), error);
    return answer(SlotStatus::InternalError);
  }
  engine::log::Info("Cloud slot written to '{}'", path->string());
  answer(SlotStatus::Success);
}

void FolderPlayGames::ReadSlot(std::string_view fileName, Read done) {
  const auto answer = [&](SlotStatus status, const std::vector<std::uint8_t>& bytes = {}) {
    if (done) done(status, bytes);
  };
  if (!_signedIn) return answer(SlotStatus::AuthenticationError);
  const auto path = SlotPath(fileName);
  if (!path) return answer(SlotStatus::BadInputError);
  struct stat st {};
  // lstat describes a link itself instead of its target, so the regular-file test below turns
  // links away.
  if (lstat(path->c_str(), &st) != 0) {
    if (errno == ENOENT) return answer(SlotStatus::Success);  // never written: a new, empty slot
    engine::log::Error("Cloud slot '{}' cannot be read: {}", path->string(), std::generic_category().message(errno));
    return answer(SlotStatus::InternalError);
  }
  if (!S_ISREG(st.st_mode) || static_cast<std::uintmax_t>(st.st_size) > MAX_SLOT_BYTES) {
    engine::log::Error("Cloud slot '{}' is damaged: not a regular file, or larger than a slot", path->string());
    return answer(SlotStatus::InternalError);
  }
  const auto text = engine::Files::ReadSaved(*path);
  // The size is checked again on the bytes actually read, because the file may have changed since
  // lstat.
  if (!text || text->size() > MAX_SLOT_BYTES) return answer(SlotStatus::InternalError);
  answer(SlotStatus::Success, std::vector<std::uint8_t>(text->begin(), text->end()));
}

}  // namespace qb
