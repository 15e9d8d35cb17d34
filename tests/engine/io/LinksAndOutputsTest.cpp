// Saves never go through links; files named on the command line are written into devices and FIFOs
// in place; leftover temporary files of killed writers are cleared; failed saves reach SaveFailures.
#include "engine/io/Files.h"
#include "engine/io/SaveFailures.h"

#include "TestUtil.h"
#include "engine/platform/LogCapture.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;
using test::ScratchDir;

// Uses lstat, so a link reports its own mode and not its target's. That is what lets S_ISREG prove
// that a link has really been replaced by a file.
mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(lstat(p.c_str(), &st), 0) << p;
  return st.st_mode;
}

// Reads before writing, because the write moves the link away. ReadSaved refuses the link and logs
// an error; WriteAtomic then puts a regular file under the save's name and leaves the link under
// the same name plus .bad.
TEST(SaveThroughLink, TheLinkIsSetAsideAndTheTargetNeverChanges) {
  ScratchDir dir;
  const auto target = dir.Write("elsewhere/precious", "not a save");
  fs::create_directory(dir / "data");
  const auto save = dir / "data/Dragon_data_e";
  fs::create_symlink(target, save);

  LogCapture log;
  EXPECT_EQ(Files::ReadSaved(save), std::nullopt);  // a loader treats it as damaged
  EXPECT_TRUE(log.Contains("symbolic link", Logging::Level::err));
  ASSERT_TRUE(Files::WriteAtomic(save, "progress"));

  EXPECT_EQ(ReadFile(target), "not a save");
  EXPECT_TRUE(S_ISREG(ModeOf(save)));
  EXPECT_EQ(ReadFile(save), "progress");
  EXPECT_TRUE(fs::is_symlink(dir / "data/Dragon_data_e.bad"));  // kept, not lost
  EXPECT_EQ(fs::read_symlink(dir / "data/Dragon_data_e.bad"), target);
}

TEST(SaveThroughLink, ReadSavedReadsRegularFilesAndRefusesTheRestWithoutWaiting) {
  ScratchDir dir;
  dir.Write("save", "content");
  EXPECT_EQ(Files::ReadSaved(dir / "save"), "content");
  EXPECT_EQ(Files::ReadSaved(dir / "missing"), std::nullopt);
  // Opening a FIFO for reading normally waits until a writer appears, so a plain blocking open in
  // ReadSaved would hang this test.
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  LogCapture log;
  EXPECT_EQ(Files::ReadSaved(dir / "fifo"), std::nullopt);  // no writer: must not block
  EXPECT_EQ(Files::ReadSaved(dir / "folder"), std::nullopt);
  // The capture starts after the missing file was read, so the two errors belong to the FIFO and
  // the folder.
  EXPECT_EQ(log.Count(Logging::Level::err), 2u);
}

TEST(SavePermissions, NewSavesArePrivateWhateverTheUmask) {
  ScratchDir dir;
  // With a umask of 0 nothing is masked out, so the 0600 below has to come from WriteAtomic
  // itself. The old mask is put back before the ASSERT, which could otherwise return early and
  // leave 0 in force for later tests.
  const mode_t old = umask(0);
  const bool written = Files::WriteAtomic(dir / "Dragon_data_e", "x");
  umask(old);
  ASSERT_TRUE(written);
  EXPECT_EQ(ModeOf(dir / "Dragon_data_e") & 0777, 0600u);
}

TEST(Output, DevicesAndFifosAreWrittenInPlace) {
  ScratchDir dir;
  // A link to /dev/null: the device is written, the link stays (an old version replaced it).
  fs::create_symlink("/dev/null", dir / "null");
  EXPECT_TRUE(Files::WriteOutput(dir / "null", "dump"));
  EXPECT_TRUE(fs::is_symlink(dir / "null"));
  // Looks at the device node itself: replacing the link's target by renaming a temporary file over
  // it would leave a regular file here.
  EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));

  const auto fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The reading end comes first and with O_NONBLOCK, which lets it open without a writer.
  // WriteOutput then finds a reader waiting, so one thread can play both sides; the short text
  // fits in the pipe's buffer until it is read.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_TRUE(Files::WriteOutput(fifo, "through the pipe"));
  char buffer[64] = {};
  const ssize_t n = read(reader, buffer, sizeof buffer);
  close(reader);
  // A failed read returns -1, which would turn into a huge length if cast directly; as length 0 it
  // simply fails the comparison.
  EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), "through the pipe");
  EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));
  EXPECT_EQ(dir.List(), (std::vector<std::string>{"fifo", "null"}));  // no temporary files either
}

TEST(Output, RegularFilesAreReplacedAndFoldersRefused) {
  ScratchDir dir;
  const auto real = dir.Write("real.json", "old");
  fs::create_symlink(real, dir / "link.json");
  // Unlike WriteAtomic, WriteOutput follows a link: the target gets the new content and the link
  // stays.
  EXPECT_TRUE(Files::WriteOutput(dir / "link.json", "new"));
  EXPECT_EQ(ReadFile(real), "new");  // the file the link names
  EXPECT_TRUE(fs::is_symlink(dir / "link.json"));
  EXPECT_TRUE(Files::WriteOutput(dir / "fresh.json", "made"));
  EXPECT_EQ(ReadFile(dir / "fresh.json"), "made");

  fs::create_directory(dir / "folder");
  std::string error;
  EXPECT_FALSE(Files::WriteOutput(dir / "folder", "x", &error));
  EXPECT_EQ(error, "it is a folder");
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

TEST(StaleTemporaries, OnlyOtherProcessesLeftoversGo) {
  ScratchDir dir;
  const std::string own = ".Dragon_data_e.tmp-" + std::to_string(getpid()) + "-7-0";
  // A name is cleared if it has a leading dot, ".tmp-" and three numbers, the first being a
  // process id other than our own. So 999999-12-3 and 1-2-3 go, while "abc" is no number, "12"
  // stands alone and "plain" lacks the dot.
  for (const std::string name : {".Dragon_data_e.tmp-999999-12-3", ".stageSave.tmp-1-2-3", own.c_str(), "Dragon_data_e",
                                 ".notes.tmp-abc-1", "plain.tmp-5-1", ".x.tmp-12"}) {
    dir.Write(name, "x");
  }
  EXPECT_EQ(Files::RemoveStaleTemporaries(dir.Path()), 2);
  EXPECT_EQ(dir.List(),
            (std::vector<std::string>{own, ".notes.tmp-abc-1", ".x.tmp-12", "Dragon_data_e", "plain.tmp-5-1"}));
}

class SaveFailureSignal : public ::testing::Test {
 protected:
  void SetUp() override { SaveFailures::ResetForTests(); }
  void TearDown() override {
    // The failure step outlives a single test, so leaving it set would make saves in later tests
    // fail.
    Files::testing::FailAtStep(Files::testing::Step::None);
    SaveFailures::ResetForTests();
  }
  ScratchDir dir;
};

TEST_F(SaveFailureSignal, FailedSavesReachTheObserversButOutputsDoNot) {
  std::vector<fs::path> seen;
  const int token = SaveFailures::Subscribe([&](const fs::path& file, const std::string&) { seen.push_back(file); });
  LogCapture log;
  Files::testing::FailAtStep(Files::testing::Step::Write);
  EXPECT_FALSE(Files::WriteAtomic(dir / "save", "x"));
  EXPECT_FALSE(Files::WriteOutput(dir / "dump.json", "x"));
  // Cleared here so that the next save fails because its folder is missing and not because of the
  // injected step.
  Files::testing::FailAtStep(Files::testing::Step::None);
  EXPECT_EQ(seen, std::vector<fs::path>{dir / "save"});

  SaveFailures::Unsubscribe(token);
  EXPECT_FALSE(Files::WriteAtomic(dir / "missing-folder/save", "x"));  // fails for real, nobody listens
  EXPECT_EQ(seen.size(), 1u);
  // Failures are counted even with no observer: the two WriteAtomic calls make 2, and the failed
  // WriteOutput adds nothing.
  EXPECT_EQ(SaveFailures::Count(), 2u);
}

}  // namespace
}  // namespace engine
