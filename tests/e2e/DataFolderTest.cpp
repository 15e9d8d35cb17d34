// The real binary and its data folder: one game per folder, private files, no leftovers of killed
// saves, and outputs that never replace a device.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "GameProcess.h"
#include "engine/io/DirectoryLock.h"

namespace {

namespace fs = std::filesystem;
using e2e::GameProcess;

/// What the game has in its folder (the harness's own .stdout/.stderr left out), sorted.
std::vector<std::string> GameFiles(const GameProcess& g) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(g.dir())) {
    const std::string n = e.path().filename().string();
    if (n != ".stdout" && n != ".stderr") names.push_back(n);
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(DataFolder, ASecondGameOnTheSameFolderLeavesAtOnceTouchingNothing) {
  GameProcess g;
  engine::DirectoryLock running;  // stands for the first game, which holds the folder
  ASSERT_EQ(running.Acquire(g.dir()), engine::DirectoryLock::Result::Locked);
  const auto before = GameFiles(g);

  auto r = g.Run({"--headless", "--autoplay", "--turns", "1", "--seed", "1"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("already running"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(g.dir().string()), std::string::npos) << r.err;
  EXPECT_EQ(GameFiles(g), before);  // no log, no profile, no settings store

  running.Release();
  r = g.Run({"--headless", "--autoplay", "--turns", "1", "--seed", "1"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(DataFolder, FilesArePrivateAndLeftoversOfKilledSavesAreCleared) {
  GameProcess g;
  for (const char* stale : {".Dragon_data_e.tmp-999999-1-0", ".stageSave.tmp-999998-5-2"})
    std::ofstream(g.dir() / stale) << "half a save";
  const mode_t old = umask(0);  // the game's own modes, not the umask, must keep the files private
  auto r = g.Run({"--headless", "--autoplay", "--turns", "2", "--seed", "1"});
  umask(old);
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const auto files = GameFiles(g);
  for (const char* expected : {"quellbrand.log", "prefs.sqlite3", "Dragon_data_e", "quellbrand.lock"})
    EXPECT_NE(std::find(files.begin(), files.end(), expected), files.end()) << expected;
  for (const auto& name : files) {
    SCOPED_TRACE(name);
    EXPECT_EQ(name.find(".tmp-"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(lstat((g.dir() / name).c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0077, 0u);
  }
}

TEST(DataFolder, DumpAndScreenshotOntoALinkToADeviceWriteIntoTheDevice) {
  GameProcess g;
  fs::create_symlink("/dev/null", g.dir() / "dump.json");
  fs::create_symlink("/dev/null", g.dir() / "shot.png");
  const auto script = g.WriteScript("s.txt", "frames 2\ndump dump.json\nscreenshot shot.png\n");
  auto r = g.Run({"--headless", "--script", script.string(), "--dump-state", "dump.json", "--screenshot", "shot.png"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const char* name : {"dump.json", "shot.png"}) {
    EXPECT_TRUE(fs::is_symlink(g.dir() / name)) << name;
    EXPECT_EQ(fs::read_symlink(g.dir() / name), "/dev/null") << name;
  }
  EXPECT_TRUE(fs::is_character_file("/dev/null"));

  fs::create_directory(g.dir() / "folder");
  r = g.Run({"--headless", "--seconds", "0.1", "--dump-state", "folder"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot write state dump to folder: it is a folder"), std::string::npos) << r.err;
}

}  // namespace
