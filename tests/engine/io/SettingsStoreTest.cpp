/*
 * Exercises a typed key-value store kept in a SQLite file: reopening, recovery from damage, links
 * in its place and a writer killed while running. Most tests open a store in a fresh scratch
 * folder, close it by leaving a block, then reopen it or inspect the file to see what reached the
 * disk. The damage cases prepare an unusable file first and expect its bytes under a .bad name
 * beside a working store. The last test covers the shared store behind Settings(), which must be
 * reset whenever the data folder changes.
 */
#include "engine/io/SettingsStore.h"

#include "TestUtil.h"
#include "engine/io/DataDirectory.h"
#include "engine/platform/LogCapture.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;
using test::ScratchDir;

class SettingsStoreTest : public ::testing::Test {
 protected:
  fs::path File() const { return dir / SettingsStore::kFileName; }
  ScratchDir dir;
};

TEST_F(SettingsStoreTest, ValuesSurviveClosingAndReopening) {
  // The explicit length keeps all three bytes; built from the literal alone, the string would end
  // at the NUL and hold just "a".
  const std::string withNul("a\0b", 3);
  // Used as key and as value below. It comes back unchanged only if the text is never pasted into
  // an SQL statement.
  const std::string injection = "x'); DROP TABLE prefs; --";
  {
    SettingsStore store(File());
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_TRUE(store.SetInt("Mute", 1));
    EXPECT_TRUE(store.SetInt("Min", INT32_MIN));
    EXPECT_TRUE(store.SetFloat("Volume", 0.1f));
    EXPECT_TRUE(store.SetString("curcontry", "USA"));
    EXPECT_TRUE(store.SetString("empty", ""));
    EXPECT_TRUE(store.SetString("hangul", "\xed\x95\x9c\xea\xb8\x80"));
    EXPECT_TRUE(store.SetString("nul", withNul));
    EXPECT_TRUE(store.SetString(injection, injection));
    EXPECT_TRUE(store.SetInt("", 7));
  }
  SettingsStore store(File());
  EXPECT_EQ(store.GetInt("Mute"), 1);
  EXPECT_EQ(store.GetInt("Min"), INT32_MIN);
  // Exact comparison is right here: SQLite keeps reals as 8-byte doubles, and a double holds any
  // float without loss.
  EXPECT_EQ(store.GetFloat("Volume"), 0.1f);
  EXPECT_EQ(store.GetString("curcontry"), "USA");
  EXPECT_TRUE(store.HasKey("empty"));
  // A stored empty string is a value of its own and must not be mistaken for a missing key, which
  // would give "default".
  EXPECT_EQ(store.GetString("empty", "default"), "");
  EXPECT_EQ(store.GetString("hangul"), "\xed\x95\x9c\xea\xb8\x80");
  EXPECT_EQ(store.GetString("nul"), withNul);
  EXPECT_EQ(store.GetString(injection), injection);
  EXPECT_EQ(store.GetInt(""), 7);
  EXPECT_FALSE(store.HasKey("never"));
  EXPECT_EQ(store.GetInt("never", 42), 42);
}

TEST_F(SettingsStoreTest, AKeyOfAnotherTypeReadsAsTheDefault) {
  SettingsStore store(File());
  store.SetInt("int", 3);
  store.SetFloat("float", 2.5f);
  store.SetString("string", "12");
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    std::string asString;
  };
  // Each row has one real value, in the column of the type that was stored, and the passed
  // defaults elsewhere. Nothing is converted: the int 3 does not read as 3.0f, nor the string "12"
  // as the number 12.
  for (const Case& c : {Case{"int", 3, -1.0f, "d"}, Case{"float", -1, 2.5f, "d"}, Case{"string", -1, -1.0f, "12"}}) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(store.HasKey(c.key));
    EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(store.GetFloat(c.key, -1.0f), c.asFloat);
    EXPECT_EQ(store.GetString(c.key, "d"), c.asString);
  }
  // Writing another type replaces the old value and its type.
  store.SetString("int", "now text");
  EXPECT_EQ(store.GetInt("int", -1), -1);
  EXPECT_EQ(store.GetString("int"), "now text");
}

TEST_F(SettingsStoreTest, StoresTypeNamesAndValuesInTheDocumentedTable) {
  {
    SettingsStore store(File());
    store.SetInt("i", 5);
    store.SetFloat("f", 1.5f);
    store.SetString("s", "t");
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  // The type column is the label written by the store, while typeof(value) is what SQLite actually
  // holds. Both are checked because other programs may see either one, as in "f float real ".
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, type, typeof(value) FROM prefs ORDER BY key", -1, &stmt, nullptr),
            SQLITE_OK);
  std::vector<std::string> rows;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    std::string row;
    for (int c = 0; c < 3; ++c) row += std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))) + " ";
    rows.push_back(row);
  }
  // The statement has to be finalized first: sqlite3_close refuses to close a connection that
  // still has one.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  EXPECT_EQ(rows, (std::vector<std::string>{"f float real ", "i int integer ", "s string text "}));
}

TEST_F(SettingsStoreTest, DeleteKeyAndDeleteAll) {
  SettingsStore store(File());
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  EXPECT_TRUE(store.DeleteKey("a"));
  EXPECT_TRUE(store.DeleteKey("a"));  // already gone is fine
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_TRUE(store.HasKey("b"));
  EXPECT_TRUE(store.DeleteAll());
  EXPECT_FALSE(store.HasKey("b"));
  store.SetInt("c", 3);
  EXPECT_EQ(store.GetInt("c"), 3);
}

TEST_F(SettingsStoreTest, NaNAndInfinityRoundTrip) {
  SettingsStore store(File());
  // SQLite turns a NaN bound as a real into NULL, so this value needs care in the store. Reading
  // it with a default of 1.0f would reveal a NaN that got lost.
  store.SetFloat("nan", std::nanf(""));
  store.SetFloat("inf", -INFINITY);
  EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.0f)));
  EXPECT_EQ(store.GetFloat("inf"), -INFINITY);
}

// Ways a prefs file can be unusable; each must be kept aside and replaced by a fresh, working store.
struct DamageCase {
  // Also becomes the suffix of the generated test's name, so it has to be made of letters, digits
  // or underscores.
  const char* name;
  void (*make)(const fs::path& file);
};

void WriteBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// Gives a valid database with the wrong content, so that the store has to look at the layout of
// prefs and not just at whether SQLite can open the file.
void MakeSqlite(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// The cases run from not a database at all to damage that ordinary reads would miss. In
// TruncatedHeader the 18 bytes include the literal's own terminating NUL and stop far short of
// SQLite's 100-byte header.
const DamageCase kDamage[] = {
    {"TextFile", [](const fs::path& f) { WriteBytes(f, "this is not a database, just some text\n"); }},
    {"TruncatedHeader", [](const fs::path& f) { WriteBytes(f, std::string("SQLite format 3\0\x10", 18)); }},
    {"OtherLayout", [](const fs::path& f) { MakeSqlite(f, "CREATE TABLE prefs(name TEXT, value INTEGER);"); }},
    {"PrefsIsAView", [](const fs::path& f) { MakeSqlite(f, "CREATE VIEW prefs AS SELECT 1 AS key;"); }},
    {"DamagedPages",
     [](const fs::path& f) {
       // A real store whose table root (page 2 of 4096 bytes) was overwritten.
       {
         SettingsStore store(f);
         // 150 values of 100 bytes come to about 15,000 bytes, so the table needs several pages of
         // 4096 and its root page matters for every lookup.
         for (int i = 0; i < 150; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
       }
       // Opening with in and out but no trunc keeps the rest of the file. Page 1, with the
       // database header, stays intact, so the damage shows only when the table is read.
       std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
       io.seekp(4096);
       const std::string junk(4096, '\x5a');
       io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
     }},
    {"IndexDisagreesWithTable",
     [](const fs::path& f) {
       // Readable pages, but the key index no longer matches the table: only an integrity check notices.
       { SettingsStore(f).SetString("probe-key", "v"); }
       std::string bytes = ReadFile(f);
       // Starting at 4096 skips page 1, and the check below 8192 makes sure that the hit is the
       // table's copy and not the one in the index.
       const auto at = bytes.find("probe-key", 4096);  // page 2 holds the table, page 3 its key index
       ASSERT_TRUE(at != std::string::npos && at < 8192);
       // One letter changes and the length does not, so the page stays well formed: the table now
       // says "Probe-key" while the index still says "probe-key".
       bytes[at] = 'P';
       WriteBytes(f, bytes);
     }},
};

class DamagedStore : public SettingsStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStore, IsKeptAsideAndAFreshStoreStarts) {
  GetParam().make(File());
  // Read before the store opens, since opening moves the file away; the copy under .bad must match
  // it byte for byte.
  const std::string damaged = ReadFile(File());
  LogCapture log;
  {
    SettingsStore store(File());
    EXPECT_TRUE(store.IsPersistent());
    // The DamagedPages case did store key1, so this shows that the fresh store starts empty.
    EXPECT_FALSE(store.HasKey("key1"));
    EXPECT_TRUE(store.SetInt("Mute", 1));
  }
  EXPECT_TRUE(log.Contains("is damaged", Logging::Level::err));
  const fs::path aside = dir / (std::string(SettingsStore::kFileName) + ".bad");
  ASSERT_TRUE(fs::exists(aside));
  EXPECT_EQ(ReadFile(aside), damaged);
  // Captures only the second opening: recovery must leave a file that opens without any error.
  LogCapture quiet;
  SettingsStore reopened(File());
  EXPECT_EQ(reopened.GetInt("Mute"), 1);
  EXPECT_EQ(quiet.Count(Logging::Level::err), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStore, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, LeftoverJournalOfADamagedFileIsNotKeptNextToTheFreshStore) {
  WriteBytes(File(), "garbage");
  // SQLite looks for a rollback journal under the database's name plus "-journal". One left from
  // the old file could be applied to the fresh database, so it must not stay there.
  WriteBytes(dir / "prefs.sqlite3-journal", "old journal");
  {
    SettingsStore store(File());
    store.SetInt("a", 1);
  }
  EXPECT_FALSE(fs::exists(dir / "prefs.sqlite3-journal"));
  SettingsStore store(File());
  EXPECT_EQ(store.GetInt("a"), 1);
}

TEST_F(SettingsStoreTest, UnusableLocationFallsBackToMemoryForTheSession) {
  // A regular file stands where the store's folder should be, so nothing can be created below it,
  // whatever the user's permissions.
  WriteBytes(dir / "file", "x");
  LogCapture log;
  SettingsStore store(dir / "file" / SettingsStore::kFileName);
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_TRUE(log.Contains("kept in memory", Logging::Level::err));
  EXPECT_TRUE(store.SetString("k", "v"));
  EXPECT_EQ(store.GetString("k"), "v");
  EXPECT_EQ(ReadFile(dir / "file"), "x");
}

TEST_F(SettingsStoreTest, KilledWriterLeavesEveryCommittedValue) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child must not return into googletest, where its copy of the fixture would delete the
  // scratch folder. It loops until it is killed, or leaves through _exit, which runs no
  // destructors.
  if (child == 0) {
    close(pipeFds[0]);
    SettingsStore store(File());
    for (int i = 1;; ++i) {
      store.SetInt("counter", i);
      store.SetString("text", std::string(static_cast<std::size_t>(i % 500), 'x'));
      // The number is sent only after both values were set, so whatever the parent reads has
      // already been stored.
      if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
    }
  }
  // With the parent's copy of the writing end closed, a child that dies early makes read return 0
  // instead of waiting forever.
  close(pipeFds[1]);
  int last = 0;
  for (int i = 0; i < 40; ++i) ASSERT_EQ(read(pipeFds[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
  kill(child, SIGKILL);
  // Waits until the child is really gone, so that it no longer holds the file or its locks when
  // the parent opens the store.
  waitpid(child, nullptr, 0);
  close(pipeFds[0]);

  LogCapture log;
  SettingsStore store(File());
  EXPECT_EQ(log.Count(Logging::Level::err), 0u);
  EXPECT_FALSE(fs::exists(dir / "prefs.sqlite3.bad"));
  // The child may have stored more values between the last number read and the kill, so the
  // counter can be larger than last, never smaller.
  EXPECT_GE(store.GetInt("counter"), last);
}

TEST_F(SettingsStoreTest, NeverOpensThroughALinkAndCreatesAPrivateFile) {
  // Somebody else's database behind the store's name, and a link where SQLite puts its journal.
  const auto elsewhere = dir / "elsewhere.sqlite3";
  {
    SettingsStore other(elsewhere);
    ASSERT_TRUE(other.SetString("owner", "someone else"));
  }
  const std::string before = ReadFile(elsewhere);
  const auto journalTarget = dir.Write("journal-target", "keep");
  fs::create_symlink(elsewhere, File());
  fs::create_symlink(journalTarget, dir / "prefs.sqlite3-journal");

  // As with saves, a umask of 0 means that the 0600 checked below must come from the store.
  const mode_t old = umask(0);
  {
    LogCapture log;
    SettingsStore store(File());
    EXPECT_TRUE(log.Contains("symbolic link", Logging::Level::err));
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_FALSE(store.HasKey("owner"));
    EXPECT_TRUE(store.SetInt("Mute", 1));
  }
  umask(old);
  EXPECT_EQ(ReadFile(elsewhere), before);
  EXPECT_EQ(ReadFile(journalTarget), "keep");
  EXPECT_TRUE(fs::is_symlink(dir / "prefs.sqlite3.bad"));
  // symlink_status does not follow links, so this fails even if a dangling link is left;
  // fs::exists on the plain path would miss that.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "prefs.sqlite3-journal")));
  struct stat st {};
  ASSERT_EQ(lstat(File().c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(SettingsStore(File()).GetInt("Mute"), 1);
}

TEST(SettingsGlobal, OpensInTheDataFolderAndResets) {
  ScratchDir first, second;
  DataDirectory::SetOverride(first.Path());
  // Drops the shared store, so that the next Settings() call opens one in the data folder now in
  // force. The override therefore has to be set first.
  SettingsStore::ResetForTests();
  Settings().SetInt("where", 1);
  EXPECT_EQ(Settings().File(), first / SettingsStore::kFileName);
  DataDirectory::SetOverride(second.Path());
  SettingsStore::ResetForTests();
  EXPECT_FALSE(Settings().HasKey("where"));
  EXPECT_EQ(Settings().File(), second / SettingsStore::kFileName);
  // Lets go of the store before the scratch folders are deleted at the end of the scope.
  SettingsStore::ResetForTests();
  DataDirectory::SetOverride({});
}

}  // namespace
}  // namespace engine
