// The desktop's game-services backend: the local account, and saved-game slots as files in the cloud
// folder (names kept inside it, atomic writes, strict reads, a folder that cannot be written).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ServiceFakes.h"
#include "engine/io/DataDirectory.h"
#include "engine/io/Files.h"
#include "engine/io/SaveFailures.h"
#include "engine/io/SettingsStore.h"
#include "services/backends/FolderPlayGames.h"

namespace {

namespace fs = std::filesystem;
using qb::FolderPlayGames;
using Status = qb::IPlayGames::SlotStatus;
using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Open, Commit and Read turn the callback calls into return values. Each starts from TimeoutError,
// which no test here expects, so a callback that is not run before the call returns makes the
// check fail.
class FolderSlots : public services_test::ServicesTest {
 protected:
  fs::path folder = engine::DataDirectory::Path() / "slots";
  // The folder is handed over as a function that reads the member when it is called, so the path
  // SetUp assigns later is the one it returns. `folder` is declared first and is therefore
  // initialised before `games`.
  FolderPlayGames games{FolderPlayGames::Options{[this] { return folder; }, "Tester", {}}};

  void SetUp() override {
    ServicesTest::SetUp();
    folder = engine::DataDirectory::Path() / "slots";
    // Slot calls answer AuthenticationError until an account is signed in, so every test using
    // `games` depends on this.
    games.Authenticate({});
  }
  Status Open(std::string_view name) {
    Status got = Status::TimeoutError;
    // The callback gets back the slot name as the caller gave it, not the escaped file name.
    games.OpenSlot(name, [&](Status s, const std::string& file) {
      EXPECT_EQ(file, name);
      got = s;
    });
    return got;
  }
  Status Commit(std::string_view name, std::string_view content) {
    Status got = Status::TimeoutError;
    games.CommitSlot(name, {}, BytesOf(content), [&](Status s) { got = s; });
    return got;
  }
  std::pair<Status, std::string> Read(std::string_view name) {
    std::pair<Status, std::string> got{Status::TimeoutError, "<no answer>"};
    games.ReadSlot(name, [&](Status s, const Bytes& b) { got = {s, std::string(b.begin(), b.end())}; });
    return got;
  }
  // Directory iteration has no fixed order, so the names are sorted before they are compared. The
  // folder must exist, or the iterator throws.
  std::vector<std::string> FolderFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(FolderSlots, SlotNamesBecomeFileNamesInsideTheFolderOnly) {
  struct Case {
    std::string slot;
    std::optional<std::string> file;
  };
  // Letters, digits, '_' and '-' stay; the other bytes used here become '%' and two upper-case hex
  // digits, one group per byte, so a three-byte UTF-8 character gives three groups. Escaping '.'
  // and '/' keeps ".." and absolute names from leaving the folder. '%' itself becomes %25, so
  // "%41" turns into "%2541" and cannot meet the file of another name. An empty name and one of
  // 200 characters have no file.
  const Case cases[] = {
      {"quellbrand_profile", "quellbrand_profile.slot"},
      {"save-638000000000000000", "save-638000000000000000.slot"},
      {"../../etc/passwd", "%2E%2E%2F%2E%2E%2Fetc%2Fpasswd.slot"},
      {"/abs", "%2Fabs.slot"},
      {"..", "%2E%2E.slot"},
      {"a b", "a%20b.slot"},
      {"%41", "%2541.slot"},  // not the same file as "A"
      {"A", "A.slot"},
      {std::string("nul\0x", 5), "nul%00x.slot"},
      {"\xEC\xA0\x80", "%EC%A0%80.slot"},
      {"", std::nullopt},
      {std::string(200, 'x'), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(FolderPlayGames::SlotFileName(c.slot), c.file);
    // A name without a file name must be refused by all three calls with the same status, before
    // anything is written.
    if (!c.file) {
      EXPECT_EQ(Open(c.slot), Status::BadInputError);
      EXPECT_EQ(Commit(c.slot, "x"), Status::BadInputError);
      EXPECT_EQ(Read(c.slot).first, Status::BadInputError);
      continue;
    }
    ASSERT_EQ(Open(c.slot), Status::Success);
    ASSERT_EQ(Commit(c.slot, "content of " + c.slot), Status::Success);
    EXPECT_EQ(Read(c.slot), std::make_pair(Status::Success, "content of " + c.slot));
    EXPECT_TRUE(fs::is_regular_file(folder / *c.file));
  }
  // Twelve cases less the two refused names leave ten files. Had two names shared a file, the
  // count would be lower.
  EXPECT_EQ(FolderFiles().size(), 10u) << "every name its own file, all of them in the folder";
  EXPECT_FALSE(fs::exists(folder.parent_path() / "abs.slot"));
}

TEST_F(FolderSlots, AWriteReplacesTheSlotWhollyOrNotAtAll) {
  // Opening a slot creates the missing folder; the next line checks that only the owner can get at
  // it.
  ASSERT_EQ(Open("p"), Status::Success);
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << "a new folder is private";
  ASSERT_EQ(Commit("p", "first"), Status::Success);
  const auto failuresBefore = engine::SaveFailures::Count();
  // These are the steps of an atomic write: a temporary file is created, filled, synced to disk
  // and renamed over the old one. A failure at any of them must leave "first" readable.
  for (auto step : {engine::Files::testing::Step::CreateTemp, engine::Files::testing::Step::Write,
                    engine::Files::testing::Step::Sync, engine::Files::testing::Step::Rename}) {
    SCOPED_TRACE(static_cast<int>(step));
    engine::Files::testing::FailAtStep(step);
    EXPECT_EQ(Commit("p", "second, longer than the first"), Status::InternalError);
    // The failing step is a setting outside the fixture, so it is switched off before the checks
    // and cannot disturb the next write.
    engine::Files::testing::FailAtStep(engine::Files::testing::Step::None);
    EXPECT_EQ(Read("p"), std::make_pair(Status::Success, std::string("first")));
    EXPECT_EQ(FolderFiles(), std::vector<std::string>{"p.slot"}) << "no temporary file stays";
  }
  EXPECT_EQ(engine::SaveFailures::Count(), failuresBefore)
      << "a slot is no save of the game's own: no 'cannot save' notice";
  ASSERT_EQ(Commit("p", "second"), Status::Success);
  EXPECT_EQ(Read("p").second, "second");
}

TEST_F(FolderSlots, MissingSlotsReadEmptyAndDamagedOnesAreRefused) {
  // Nothing has been opened yet, so not even the folder exists, and reading still succeeds with
  // empty content.
  EXPECT_EQ(Read("never").first, Status::Success);
  EXPECT_EQ(Read("never").second, "") << "a slot never written is an empty new slot";
  // Opened only to create the folder, which the link, the directory and the huge file below are
  // placed in.
  ASSERT_EQ(Open("x"), Status::Success);

  const fs::path outside = folder.parent_path() / "outside.txt";
  std::ofstream(outside) << "GDv1:not yours:1";
  // The target is a readable file, so refusing this slot shows that reads do not follow a link out
  // of the folder.
  fs::create_symlink(outside, folder / "link.slot");
  fs::create_directory(folder / "dir.slot");
  std::ofstream(folder / "huge.slot").close();
  // Setting the size makes the file one byte too large without writing that much data.
  fs::resize_file(folder / "huge.slot", FolderPlayGames::MAX_SLOT_BYTES + 1);
  for (const char* slot : {"link", "dir", "huge"}) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(Read(slot).first, Status::InternalError);
  }
  // A write over the link replaces the link, never the file it points to.
  ASSERT_EQ(Commit("link", "mine"), Status::Success);
  EXPECT_EQ(engine::Files::ReadAll(outside), "GDv1:not yours:1");
  EXPECT_EQ(Read("link").second, "mine");
  // The size limit holds for writing too, but there the caller's data is at fault: BadInputError,
  // where reading an oversized file gives InternalError.
  EXPECT_EQ(Commit("big", std::string(FolderPlayGames::MAX_SLOT_BYTES + 1, 'x')), Status::BadInputError);
}

TEST_F(FolderSlots, AFolderThatCannotBeWrittenFailsTheSlotAndKeepsWhatIsThere) {
  // Something that is not a folder where the folder should be stands for one that cannot be written
  // (permissions do not stop root).
  std::ofstream(folder) << "a file";
  EXPECT_EQ(Open("p"), Status::InternalError);
  EXPECT_EQ(Commit("p", "text"), Status::InternalError);
  // A file in the folder's place is an error for reading as well, unlike a missing folder, which
  // reads as an empty slot. The difference keeps an unreachable save from looking like a new one.
  EXPECT_EQ(Read("p").first, Status::InternalError);
  EXPECT_EQ(engine::Files::ReadAll(folder), "a file");

  // Root may write whatever the permissions say, so the rest would not fail as expected for that
  // user.
  if (geteuid() == 0) return;
  fs::remove(folder);
  ASSERT_EQ(Open("p"), Status::Success);
  ASSERT_EQ(Commit("p", "kept"), Status::Success);
  // Read and execute without write still lets the existing slot be opened, but no temporary file
  // can be created next to it, so the commit fails and the old content stays.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(Commit("p", "new"), Status::InternalError);
  EXPECT_EQ(Read("p").second, "kept");
  // Write permission is given back, because the files in the folder could not be deleted without
  // it.
  fs::permissions(folder, fs::perms::owner_all);
}

TEST_F(FolderSlots, TheLocalAccountIsSignedInByAuthenticateUntilSignOut) {
  // A separate object is needed because SetUp has already signed in the fixture's own `games`.
  FolderPlayGames fresh{FolderPlayGames::Options{[this] { return folder; }, "Tester", {}}};
  EXPECT_FALSE(fresh.IsAuthenticated());
  EXPECT_EQ(fresh.AccountName(), "");
  // Starts as Success so that the AuthenticationError checked below must have come from the
  // callback.
  Status opened = Status::Success;
  fresh.OpenSlot("p", [&](Status s, const std::string&) { opened = s; });
  EXPECT_EQ(opened, Status::AuthenticationError);

  bool answer = false;
  fresh.Authenticate([&](bool ok) { answer = ok; });
  EXPECT_TRUE(answer);
  EXPECT_EQ(fresh.AccountName(), "Tester");
  fresh.SignOut();
  EXPECT_FALSE(fresh.IsAuthenticated());
  EXPECT_EQ(fresh.AccountName(), "");
  fresh.ReadSlot("p", [&](Status s, const Bytes&) { opened = s; });
  EXPECT_EQ(opened, Status::AuthenticationError);

  // No list screens until the menus install them; a signed-out account keeps no records.
  EXPECT_FALSE(fresh.HasListScreens());
  bool reported = true;
  fresh.ReportScore("board", 5, [&](bool ok) { reported = ok; });
  EXPECT_FALSE(reported);
  EXPECT_FALSE(FolderPlayGames::SystemAccountName().empty());
}

TEST_F(FolderSlots, AccountNamesAreCleanedForDisplay) {
  // Spaces at the ends go and runs of them shrink to one. '<' and '>' are dropped so a name cannot
  // carry markup, while '/' stays. Control characters vanish without leaving a space: "tab\there"
  // gives "tabhere". Valid UTF-8 is kept; a stray 0xFF, the overlong C0 AF and the surrogate ED A0
  // 80 are removed. Longer names are cut to MAX_ACCOUNT_NAME, and if nothing remains the name is
  // "Player".
  const std::pair<std::string, std::string> cases[] = {
      {"alice", "alice"},
      {"  Bob  Smith ", "Bob Smith"},
      {"<color=red>x</color>", "color=redx/color"},
      {"tab\there\nnew\x1b[31m", "tabherenew[31m"},
      {"\xC3\xA9l\xC3\xA8ve \xEA\xB9\x80", "\xC3\xA9l\xC3\xA8ve \xEA\xB9\x80"},
      {"bad\xFF\xC0\xAFutf8\xED\xA0\x80", "badutf8"},
      {std::string(40, 'n'), std::string(FolderPlayGames::MAX_ACCOUNT_NAME, 'n')},
      {"", "Player"},
      {"\x01\x02", "Player"},
  };
  for (const auto& [raw, shown] : cases) {
    SCOPED_TRACE(raw);
    EXPECT_EQ(FolderPlayGames::CleanAccountName(raw), shown);
  }
}

TEST_F(FolderSlots, TheFolderComesFromTheSettingOrDefaultsToTheDataFolder) {
  const fs::path data = engine::DataDirectory::Path();
  EXPECT_EQ(FolderPlayGames::ConfiguredFolder(), data / "cloud");
  engine::Settings().SetString(FolderPlayGames::kFolderKey, "/srv/sync/quellbrand");
  EXPECT_EQ(FolderPlayGames::ConfiguredFolder(), fs::path("/srv/sync/quellbrand"));
  // A relative setting is taken from the data folder, not from the directory the game was started
  // in; the absolute path above is used as it is.
  engine::Settings().SetString(FolderPlayGames::kFolderKey, "synced");
  EXPECT_EQ(FolderPlayGames::ConfiguredFolder(), data / "synced");

  // Built without options, it takes its folder from the setting, so the slot must land in "synced"
  // under the data folder.
  FolderPlayGames configured;
  configured.Authenticate({});
  Status written = Status::TimeoutError;
  configured.OpenSlot("p", [](Status, const std::string&) {});
  configured.CommitSlot("p", {}, BytesOf("here"), [&](Status s) { written = s; });
  EXPECT_EQ(written, Status::Success);
  EXPECT_EQ(engine::Files::ReadAll(data / "synced" / "p.slot"), "here");
}

}  // namespace
