/*
 * Exercises the logger's separate outputs: captures inside the process, the log file and the
 * console. Each has its own threshold, and the console can also rewrite its text. The logger is
 * shared by the whole process, so the tests that change its level or file put the settings back
 * before they end.
 */
#include "engine/platform/LogCapture.h"
#include "engine/platform/Logging.h"

#include "../io/TestUtil.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

using Level = Logging::Level;

TEST(LogCapture, RecordsExactMessagesAndLevels) {
  LogCapture log;
  log::Warn("Singleton {} already exists", "SoundManager");
  log::Error("count {}", 3);
  const auto entries = log.Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].level, Level::warn);
  EXPECT_EQ(entries[0].text, "Singleton SoundManager already exists");
  EXPECT_EQ(entries[1].text, "count 3");
  EXPECT_TRUE(log.Contains("SoundManager", Level::warn));
  EXPECT_FALSE(log.Contains("SoundManager", Level::err));
  log.Clear();
  EXPECT_TRUE(log.Messages().empty());
}

// Captures have thresholds independent of the console. The inner one takes warnings and above,
// while the outer one also receives what is logged during the inner one's life, in order.
TEST(LogCapture, NestedCapturesAndTheirOwnLevels) {
  const Level before = Logging::GetLevel();
  Logging::SetLevel(Level::err);  // the console would drop debug and warnings...
  {
    LogCapture outer(Level::debug);
    log::Debug("first");
    {
      LogCapture inner(Level::warn);
      log::Debug("second");
      log::Warn("third");
      EXPECT_EQ(inner.Messages(), std::vector<std::string>{"third"});
    }
    log::Info("fourth");
    // ...but a capture still sees them.
    EXPECT_EQ(outer.Messages(), (std::vector<std::string>{"first", "second", "third", "fourth"}));
  }
  // With both captures gone, the logger is back to errors only and skips debug messages again.
  EXPECT_FALSE(Logging::Logger().should_log(Level::debug));
  LogCapture later;
  EXPECT_TRUE(later.Messages().empty());
  Logging::SetLevel(before);
}

TEST(Logging, WritesTheLogFileInTheDataFolder) {
  test::ScratchDir dir;
  const Level before = Logging::GetLevel();
  ASSERT_TRUE(Logging::Init(dir.Path(), Level::info));
  log::Info("written to the file {}", 42);
  log::Debug("not written at info level");
  // The logger is shut down before the read, so the test looks at the finished file.
  Logging::Shutdown();
  const std::string content = test::ReadFile(dir / "quellbrand.log");
  EXPECT_NE(content.find("written to the file 42"), std::string::npos);
  EXPECT_EQ(content.find("not written"), std::string::npos);

  // A folder that cannot hold the file: stderr only, with a reason.
  dir.Write("file", "x");
  LogCapture log;
  // The path given as the folder is a regular file, so no log file can be created below it. `Init`
  // reports this by returning false and logging an error.
  EXPECT_FALSE(Logging::Init(dir / "file", Level::info));
  EXPECT_TRUE(log.Contains("could not be opened", Level::err));
  Logging::Init({}, before);
}

TEST(Logging, TheConsoleHasItsOwnLevelAndTextWhileTheFileKeepsTheExactLines) {
  test::ScratchDir dir;
  const Level before = Logging::GetLevel();
  ASSERT_TRUE(Logging::Init(dir.Path(), Level::info));
  Logging::SetConsoleLevel(Level::warn);
  Logging::SetConsoleText([](std::string_view t) { return "console: " + std::string(t); });
  // Catch what reaches stderr in a file.
  std::fflush(stderr);
  // Keeps the real stderr under another descriptor. The flush just before sends text buffered
  // earlier to its proper place.
  const int saved = dup(2);
  const std::string caught = (dir / "stderr").string();
  const int fd = open(caught.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  // Descriptor 2 now refers to the file, so `fd` itself is no longer needed.
  dup2(fd, 2);
  close(fd);
  log::Info("an info line");
  log::Warn("a <b>warning</b>");
  // Both flushes must come before descriptor 2 is restored, or lines still buffered would miss the
  // file.
  Logging::Logger().flush();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  // The console text and level are global, so they are reset for later tests.
  Logging::SetConsoleText({});
  Logging::SetConsoleLevel(Level::trace);
  Logging::Shutdown();
  Logging::Init({}, before);

  const std::string console = test::ReadFile(dir / "stderr");
  // The info line is below the console's level but must be in the file. The warning is in both,
  // with the prefix only on the console.
  EXPECT_EQ(console.find("an info line"), std::string::npos) << console;
  EXPECT_NE(console.find("[warning] console: a <b>warning</b>"), std::string::npos) << console;
  const std::string file = test::ReadFile(dir / "quellbrand.log");
  EXPECT_NE(file.find("[info] an info line"), std::string::npos) << file;
  EXPECT_NE(file.find("[warning] a <b>warning</b>"), std::string::npos) << file;
}

}  // namespace
}  // namespace engine
