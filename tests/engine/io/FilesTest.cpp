/*
 * Checks reading, atomic replacement, deletion and setting aside of files, using real files in a
 * scratch folder. WriteAtomic prepares a temporary file and renames it over the target, so a
 * failure at any step must leave the old content and no leftovers. Forced failures and write
 * counts come from hooks in Files::testing, whose state is shared between tests.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TestUtil.h"
#include "engine/io/Files.h"
#include "engine/platform/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;
using test::ScratchDir;

class AtomicWrite : public ::testing::Test {
 protected:
  // The forced failure is global. Clearing it here also works when an assertion ends the test
  // early; otherwise later writes would fail as well.
  void TearDown() override { Files::testing::FailAtStep(Files::testing::Step::None); }
  ScratchDir dir;
};

TEST_F(AtomicWrite, CreatesAndReplacesWithoutLeavingTemporaryFiles) {
  const auto file = dir / "Dragon_data_e";
  ASSERT_TRUE(Files::WriteAtomic(file, "first"));
  EXPECT_EQ(ReadFile(file), "first");
  // The explicit length keeps the NUL byte inside the content.
  const std::string binary("a\0b\xff", 4);
  ASSERT_TRUE(Files::WriteAtomic(file, binary));
  EXPECT_EQ(ReadFile(file), binary);
  // Empty content makes an empty file; it does not delete it.
  ASSERT_TRUE(Files::WriteAtomic(file, ""));
  EXPECT_EQ(ReadFile(file), "");
  EXPECT_EQ(dir.List(), std::vector<std::string>{"Dragon_data_e"});
}

TEST_F(AtomicWrite, TheSameBytesAgainAreNotWrittenAgain) {
  const auto file = dir / "Dragon_data_e";
  Files::testing::ResetDurableWrites();
  ASSERT_TRUE(Files::WriteAtomic(file, "turn 1"));
  ASSERT_TRUE(Files::WriteAtomic(file, "turn 1"));
  // The second call reports success although it wrote nothing, since the file already holds what
  // was asked for.
  EXPECT_EQ(Files::testing::DurableWrites(file), 1);
  // Same length, other bytes; then a longer text that starts the same: both are real changes.
  ASSERT_TRUE(Files::WriteAtomic(file, "turn 2"));
  ASSERT_TRUE(Files::WriteAtomic(file, "turn 2 and more"));
  // One write from before plus two real changes. Comparing lengths alone would miss "turn 2", and
  // comparing just the start would miss the longer text.
  EXPECT_EQ(Files::testing::DurableWrites(file), 3);
  EXPECT_EQ(ReadFile(file), "turn 2 and more");
  // A link holding the same bytes is still set aside and replaced by a file of our own.
  const auto target = dir.Write("elsewhere", "turn 3");
  const auto linked = dir / "Dragon_data_stage";
  ASSERT_EQ(symlink(target.c_str(), linked.c_str()), 0);
  LogCapture log;
  ASSERT_TRUE(Files::WriteAtomic(linked, "turn 3"));
  EXPECT_EQ(Files::testing::DurableWrites(linked), 1);
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(linked)));
}

// Inherits the scratch folder and the TearDown that switches the forced failure off after each
// step.
class AtomicWriteFailure : public AtomicWrite, public ::testing::WithParamInterface<Files::testing::Step> {};

TEST_P(AtomicWriteFailure, LeavesOldFileIntactAndRemovesTemporary) {
  const auto file = dir.Write("Dragon_data_stage", "old content");
  Files::testing::FailAtStep(GetParam());
  LogCapture log;
  EXPECT_FALSE(Files::WriteAtomic(file, "new content that must not appear"));
  EXPECT_EQ(ReadFile(file), "old content");
  EXPECT_EQ(dir.List(), std::vector<std::string>{"Dragon_data_stage"});
  // The error has to name the file the caller asked for, so that the log tells which save failed.
  EXPECT_TRUE(log.Contains(file.string(), Logging::Level::err));
}

INSTANTIATE_TEST_SUITE_P(EachStep, AtomicWriteFailure,
                         ::testing::Values(Files::testing::Step::CreateTemp, Files::testing::Step::Write,
                                           Files::testing::Step::Sync, Files::testing::Step::Rename));

TEST_F(AtomicWrite, RealFailuresLoseNothing) {
  // A folder where the file should be: the final rename fails after the data was written.
  dir.Write("save/inner", "keep me");
  LogCapture log;
  EXPECT_FALSE(Files::WriteAtomic(dir / "save", "x"));
  EXPECT_EQ(ReadFile(dir / "save/inner"), "keep me");
  EXPECT_EQ(dir.List(), std::vector<std::string>{"save"});
  // A file where the folder should be: no temporary file can even be created.
  dir.Write("plain", "file");
  EXPECT_FALSE(Files::WriteAtomic(dir / "plain/child", "x"));
  EXPECT_EQ(ReadFile(dir / "plain"), "file");
  // One error for each of the two failed writes.
  EXPECT_EQ(log.Count(Logging::Level::err), 2u);
}

TEST_F(AtomicWrite, KeepsPermissionsOfTheReplacedFile) {
  const auto file = dir.Write("private", "x");
  // Replacing means a new file takes the name, so without copying the mode a private file could
  // come back readable by others.
  ASSERT_EQ(chmod(file.c_str(), 0600), 0);
  ASSERT_TRUE(Files::WriteAtomic(file, "y"));
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(FilesRead, WholeFileOrNothing) {
  ScratchDir dir;
  const std::string big(100000, 'q');
  dir.Write("big", big);
  EXPECT_EQ(Files::ReadAll(dir / "big"), big);
  EXPECT_EQ(Files::ReadAll(dir / "missing"), std::nullopt);
  fs::create_directory(dir / "folder");
  LogCapture log;
  // A folder can be there and still not be readable as a file; that is logged as an error. Exists
  // likewise counts a folder as no file.
  EXPECT_EQ(Files::ReadAll(dir / "folder"), std::nullopt);
  EXPECT_TRUE(log.Contains("folder", Logging::Level::err));
  EXPECT_TRUE(Files::Exists(dir / "big"));
  EXPECT_FALSE(Files::Exists(dir / "folder"));
}

TEST(FilesDelete, RemovesAndToleratesMissing) {
  ScratchDir dir;
  const auto file = dir.Write("f", "x");
  EXPECT_TRUE(Files::Delete(file));
  EXPECT_FALSE(fs::exists(file));
  // The goal is that the file is gone, so deleting a missing one succeeds.
  EXPECT_TRUE(Files::Delete(file));
}

TEST(FilesSetAside, NumbersCopiesAndNeverOverwritesEarlierOnes) {
  ScratchDir dir;
  const auto file = dir / "Dragon_data_e";
  // The original name is free again after each round. The copies become .bad, .bad1 and .bad2, so
  // the oldest keeps the plain suffix and "three" ends up in .bad2.
  for (const char* content : {"one", "two", "three"}) {
    dir.Write("Dragon_data_e", content);
    ASSERT_TRUE(Files::SetAside(file).has_value());
  }
  EXPECT_EQ(dir.List(), (std::vector<std::string>{"Dragon_data_e.bad", "Dragon_data_e.bad1", "Dragon_data_e.bad2"}));
  EXPECT_EQ(ReadFile(dir / "Dragon_data_e.bad"), "one");
  EXPECT_EQ(ReadFile(dir / "Dragon_data_e.bad2"), "three");
  // The last round moved the file away, so there is nothing left to set aside.
  EXPECT_EQ(Files::SetAside(file), std::nullopt);
}

}  // namespace
}  // namespace engine
