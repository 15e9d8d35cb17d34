#include "engine/platform/LogCapture.h"
#include "engine/platform/Logging.h"

#include "../io/TestUtil.h"

#include <gtest/gtest.h>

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
  Logging::Shutdown();
  const std::string content = test::ReadFile(dir / "quellbrand.log");
  EXPECT_NE(content.find("written to the file 42"), std::string::npos);
  EXPECT_EQ(content.find("not written"), std::string::npos);

  // A folder that cannot hold the file: stderr only, with a reason.
  dir.Write("file", "x");
  LogCapture log;
  EXPECT_FALSE(Logging::Init(dir / "file", Level::info));
  EXPECT_TRUE(log.Contains("could not be opened", Level::err));
  Logging::Init({}, before);
}

}  // namespace
}  // namespace engine
