// The fishing port through the real binary, headless, each in a fresh data directory: fish earned in a run
// show in the port's tank; merging (the saved records read back with the openssl tool, not the game's own
// code); feeding, death at the deadline, the clean-up and revival; the food shop; a dragon's level-up; and
// the play screen's fish box merging for the port.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace {

using e2e::GameProcess;
using nlohmann::json;

// The fishing port's key and IV, as derived by an independent implementation (tests/fishport/vectors).
constexpr const char* kKeyHex = "3437a687bb42f86d4864433acc30fcc65d5e7952624e7ddab8dd1e33101c4232";
constexpr const char* kIvHex = "4864433acc30fcc68d7c4f26f9f2af89";

// Starts by waiting for the main menu, so it also works later in a script, after a step that
// leaves a run. It ends in a newline, so further steps can be appended directly.
constexpr const char* kOpenPort =
    "scene MainScene 30\nframes 5\nclick MainCanvas/FishingPortButton\nscene FishingPortScene 30\nframes 5\n";
// Scripts press this once before the Test_ buttons and once more after them, before they go on to
// the port's other buttons.
constexpr const char* kTestPanel = "click MainCanvas/TestButton\n";

// The line must bring its own newline, or the repeated steps would run together into one.
std::string Repeat(const std::string& line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += line;
  return out;
}

/// A setting of the game's store, read with SQLite itself; empty when missing.
std::string StoredSetting(const GameProcess& g, const char* key) {
  sqlite3* db = nullptr;
  std::string value;
  // Read-only mode does not create a missing file: the open fails and the result stays empty.
  if (sqlite3_open_v2((g.dir() / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
      // The text pointer belongs to the statement, so it is copied into the string before the
      // statement is finalized.
      if (sqlite3_step(st) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    // Finalizing a null statement does nothing, which covers a failed prepare.
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return value;
}

/// Stores settings before the game starts, in the store's own table.
void Seed(const GameProcess& g, const std::vector<std::pair<std::string, std::string>>& strings) {
  sqlite3* db = nullptr;
  // Creates the database when the directory is still fresh, so this can run before the game's
  // first start.
  ASSERT_EQ(sqlite3_open((g.dir() / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)", nullptr,
               nullptr, nullptr);
  for (const auto& [key, value] : strings) {
    sqlite3_stmt* st = nullptr;
    // The key is the primary key, so a repeated key replaces the earlier row and the last value
    // wins. Numbers go in as text too, under the type 'string'.
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES (?1, 'string', ?2)", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, value.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    // Finalized inside the loop, because sqlite3_close refuses to close a connection that still
    // has open statements.
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
}

/// The stored records' plain text, decrypted by the openssl command-line tool.
std::string StoredRecords(const GameProcess& g) {
  const auto cipherFile = g.dir() / "saveFish.b64";
  // The temporary stream is closed at the end of this statement, so the whole text is on disk
  // before openssl reads it.
  std::ofstream(cipherFile) << StoredSetting(g, "saveFish");
  // -a with -A reads the Base64 as one unbroken line, which is how the file above is written. -K
  // and -iv pass the key and IV directly, so no password or salt is involved.
  const std::string command = std::string("openssl enc -d -aes-256-cbc -a -A -K ") + kKeyHex + " -iv " + kIvHex +
                              " -in '" + cipherFile.string() + "'";
  std::string utf16;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    // Appends by length, because UTF-16 text of ASCII characters is full of zero bytes that would
    // end a C string.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) utf16.append(buffer, n);
    pclose(p);
  }
  std::string plain;  // the records are ASCII: every second byte of the UTF-16LE text
  // The low byte comes first in UTF-16LE: the bytes 30 00 26 00 give "0&". An odd byte at the end
  // is dropped. If openssl printed nothing, the result is empty and the count checks fail.
  for (std::size_t i = 0; i + 1 < utf16.size(); i += 2) plain.push_back(utf16[i]);
  return plain;
}

/// The record count of each kind in a records text ("n&...^" per kind).
std::vector<int> Counts(const std::string& plain) {
  // Each '^' closes one kind, and the number is what stands before the kind's first '&', or the
  // whole section if it has none. For "0^1&a^" the first section ends at 1 and the next '&' is at
  // 3, beyond it, so "0" is read; the second runs from 2 to 5 and gives "1". The result is {0, 1}.
  // Text after the last '^' is ignored, and a section without a leading number makes stoi throw.
  std::vector<int> counts;
  std::size_t start = 0;
  for (std::size_t end; (end = plain.find('^', start)) != std::string::npos; start = end + 1)
    counts.push_back(
        std::stoi(plain.substr(start, plain.find('&', start) < end ? plain.find('&', start) - start : end - start)));
  return counts;
}

// The counts as the running game reports them, to set against those that Counts reads from the
// disk.
std::vector<int> DumpCounts(const json& dump) { return dump["port"]["records"].get<std::vector<int>>(); }

TEST(PortFlow, TenTurnsOfPlayBringTwoSmallFishToThePortsTank) {
  GameProcess g;
  // Both runs use the same GameProcess and so the same directory, which is how fish earned here
  // can reach the port in the second run.
  const auto played = g.Run({"--headless", "--autoplay", "--turns", "10", "--seed", "3"});
  ASSERT_EQ(played.exitCode, 0) << played.err;
  // The run was cut short, so the next start resumes it; the pause window's home button leaves it.
  auto script = g.WriteScript("port.txt", std::string("scene GameScene 30\nwait 1.5\n") +
                                              "click MainCanvas/HUD/NormalMode/PauseButton\nframes 3\n"
                                              "click MainCanvas/Pause/HomeButton\n" +
                                              kOpenPort + "dump port.json\n");
  const auto r = g.Run({"--headless", "--script", script.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json dump = g.ReadJson("port.json");
  EXPECT_EQ(DumpCounts(dump), (std::vector<int>{2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(dump["port"]["screen"]["tab"], "port");
  EXPECT_EQ(dump["port"]["screen"]["tank"], 2);
}

TEST(PortFlow, TenSmallFishMergeIntoOneMediumAndTheSavedRecordsAgree) {
  GameProcess g;
  // The second press of the test panel button comes before the tab is opened, and the first dump
  // is taken before the merge, so the two dumps differ by the merge alone.
  auto script = g.WriteScript(
      "merge.txt", std::string(kOpenPort) + kTestPanel + Repeat("click MainCanvas/TestButtonGrup/Test_0\n", 10) +
                       kTestPanel + "click MainCanvas/Tabs/Button_Fish\ndump before.json\n" +
                       "click MainCanvas/MyFishUi/MovePanel/Move/Item_0/Button\nframes 2\ndump after.json\n");
  const auto r = g.Run({"--headless", "--port-test-panel", "--script", script.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(DumpCounts(g.ReadJson("before.json")), (std::vector<int>{10, 0, 0, 0, 0, 0}));
  const json after = g.ReadJson("after.json");
  EXPECT_EQ(DumpCounts(after), (std::vector<int>{0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(after["port"]["screen"]["tab"], "fish");
  EXPECT_EQ(after["port"]["screen"]["tank"], 1);
  // Read after the process has ended, so this checks what was really saved and encrypted, not the
  // game's memory.
  const std::string plain = StoredRecords(g);
  EXPECT_EQ(Counts(plain), (std::vector<int>{0, 1, 0, 0, 0, 0})) << plain;
}

TEST(PortFlow, FeedingMovesTheDeadlineAndAFishLeftPastItDiesAndIsRevivedOrCleared) {
  GameProcess g;
  // Enough for the revival but not for the clean-up after it: the checks below expect 5000 to be
  // left once the fish are revived.
  Seed(g, {{"gamePointSave", "25000"}});
  // The clock steps add up: 118801 seconds are 33 hours and one second, and 36001 are ten hours
  // and one second. The fish must be fed before the first step, as the meal is part of those 33
  // hours.
  auto script = g.WriteScript(
      "life.txt", std::string(kOpenPort) + kTestPanel + Repeat("click MainCanvas/TestButtonGrup/Test_0\n", 2) +
                      kTestPanel + "dump fresh.json\n" +
                      "click MainCanvas/MyPortUi/FoodButton\nclick MainCanvas/FoodUi/Row_0/FeedButton\n"
                      "click MainCanvas/FoodUi/CloseButton\ndump fed.json\n"
                      // 18 hours to live, 15 more for the meal: a second past 33 hours they are dead.
                      "clock 118801\nframes 2\ndump dead.json\n"
                      "click MainCanvas/MyPortUi/RevivalButton\nclick MainCanvas/MyPortUi/FishRevivalBox/FishRevival\n"
                      "dump revived.json\n"
                      "clock 36001\nframes 2\n"
                      "click MainCanvas/MyPortUi/CleanButton\nclick MainCanvas/MyPortUi/FishCleanBox/PointClean\n"
                      "dump cleared.json\n");
  const auto r = g.Run({"--headless", "--port-test-panel", "--script", script.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json fresh = g.ReadJson("fresh.json"), fed = g.ReadJson("fed.json");
  ASSERT_EQ(fed["port"]["creatures"].size(), 2u);
  EXPECT_NE(fed["port"]["creatures"][0]["deadline"], fresh["port"]["creatures"][0]["deadline"]);
  EXPECT_EQ(fed["port"]["food"][0], 0);
  const json dead = g.ReadJson("dead.json");
  // Dead fish keep their records until they are cleaned up, so the living count falls to 0 while
  // the record count stays at 2.
  EXPECT_EQ(dead["port"]["living"][0], 0);
  EXPECT_EQ(dead["port"]["records"][0], 2);
  const json revived = g.ReadJson("revived.json");
  EXPECT_EQ(revived["port"]["living"][0], 2);
  EXPECT_EQ(revived["port"]["gamePoint"], 5000.0);
  const json cleared = g.ReadJson("cleared.json");  // dead again ten hours later; the clean-up costs 10000
  EXPECT_EQ(cleared["port"]["records"][0], 2) << "5000 Dragon Balls do not pay the clean-up";
  EXPECT_EQ(cleared["port"]["gamePoint"], 5000.0);
}

TEST(PortFlow, FoodBoughtWithDragonBallsLowersTheBalanceByItsPriceAndTheCleanUpRemovesTheDead) {
  GameProcess g;
  // Pays for both purchases exactly: 3000 for the food leaves 10000, and the clean-up takes that
  // to 0.
  Seed(g, {{"gamePointSave", "13000"}});
  // The two back keys leave the food shop and the food window before the test panel is opened.
  auto script = g.WriteScript(
      "shop.txt", std::string(kOpenPort) +
                      "click MainCanvas/MyPortUi/FoodButton\nclick MainCanvas/FoodUi/ShopButton\n"
                      "click MainCanvas/FoodShopUi/Window/Row_2/BuyButton\nframes 2\n"
                      "dump bought.json\nkey back\nkey back\n" +
                      kTestPanel + "click MainCanvas/TestButtonGrup/Test_5\nclick MainCanvas/TestButtonGrup/Test_0\n" +
                      kTestPanel +
                      "click MainCanvas/MyPortUi/CleanButton\nclick MainCanvas/MyPortUi/FishCleanBox/PointClean\n"
                      "dump cleared.json\n");
  const auto r = g.Run({"--headless", "--port-test-panel", "--script", script.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json bought = g.ReadJson("bought.json");
  EXPECT_EQ(bought["port"]["gamePoint"], 10000.0);
  // The purchase in Row_2 shows as the 2 at index 2, with the other foods at 1.
  EXPECT_EQ(bought["port"]["food"], (json{1, 1, 2, 1, 1}));
  EXPECT_EQ(bought["port"]["screen"]["foodShop"], true);
  // A balance equal to the price is enough. Of the fish added by Test_5 and Test_0 one record
  // remains, and it is a living one.
  const json cleared = g.ReadJson("cleared.json");
  EXPECT_EQ(cleared["port"]["records"][0], 1);
  EXPECT_EQ(cleared["port"]["living"][0], 1);
  EXPECT_EQ(cleared["port"]["gamePoint"], 0.0);
}

TEST(PortFlow, ALittleDragonLevelsUpWithTenLargeFishAndItsBodyGrowsASegment) {
  GameProcess g;
  // The ten large fish are added before the level-up because it uses them up: the record count at
  // index 2 must be 0 afterwards.
  auto script = g.WriteScript(
      "dragon.txt", std::string(kOpenPort) + kTestPanel + "click MainCanvas/TestButtonGrup/Test_3\n" +
                        Repeat("click MainCanvas/TestButtonGrup/Test_2\n", 10) + kTestPanel +
                        "click MainCanvas/Tabs/Button_Dragon\nwait 1\ndump before.json\n"
                        "click MainCanvas/DragonUi/Rows/Content/Row_0/LvUpGrup/Button\nwait 0.5\ndump after.json\n");
  const auto r = g.Run({"--headless", "--port-test-panel", "--script", script.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json before = g.ReadJson("before.json"), after = g.ReadJson("after.json");
  // Returns a copy of the first creature of kind 3. With none in the dump it returns a null value,
  // whose fields are null too, so the comparisons below fail instead of crashing.
  auto little = [](const json& dump) {
    for (const auto& c : dump["port"]["creatures"])
      if (c["kind"] == 3) return c;
    return json();
  };
  EXPECT_EQ(little(before)["level"], 5);
  EXPECT_EQ(little(before)["segments"], 5);
  EXPECT_EQ(little(after)["level"], 6);
  EXPECT_EQ(little(after)["segments"], 6);
  EXPECT_EQ(after["port"]["records"][2], 0);
  EXPECT_EQ(after["port"]["screen"]["dragonRows"], 1);
}

TEST(PortFlow, TheFishBoxOnThePlayScreenMergesAndThePortSeesIt) {
  GameProcess g;
  // The port is opened twice in one process: first to add ten small fish, then, after the merge on
  // the play screen, to see whether it shows the result.
  auto script = g.WriteScript(
      "box.txt", std::string(kOpenPort) + kTestPanel + Repeat("click MainCanvas/TestButtonGrup/Test_0\n", 10) +
                     kTestPanel + "click MainCanvas/MyPortUi/StartButton\nscene GameScene 30\nwait 1.5\n" +
                     "click MainCanvas/HUD/FishBox/Handle\nwait 0.3\n"
                     "click MainCanvas/HUD/FishBox/Panel/Merge/Item_0/Button\nframes 2\ndump play.json\n"
                     "click PauseButton\nframes 3\nclick MainCanvas/Pause/HomeButton\n" +
                     kOpenPort + "dump port.json\n");
  const auto r = g.Run({"--headless", "--port-test-panel", "--script", script.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(DumpCounts(g.ReadJson("play.json")), (std::vector<int>{0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(DumpCounts(g.ReadJson("port.json")), (std::vector<int>{0, 1, 0, 0, 0, 0}));
  // The same counts are checked in three places: on the play screen, in the port and in the saved
  // records.
  EXPECT_EQ(Counts(StoredRecords(g)), (std::vector<int>{0, 1, 0, 0, 0, 0}));
}

}  // namespace
