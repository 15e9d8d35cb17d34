/*
 * Checks the lock that keeps two games out of one data folder: one holder at a time, and different
 * results for a lock held elsewhere and a folder that cannot be locked.
 */
#include "engine/io/DirectoryLock.h"

#include "TestUtil.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace engine {
namespace {

using test::ScratchDir;

TEST(DirectoryLock, OneHolderAtATimeAndTheLoserChangesNothing) {
  ScratchDir dir;
  DirectoryLock first;
  ASSERT_EQ(first.Acquire(dir.Path()), DirectoryLock::Result::Locked);
  struct stat before {};
  ASSERT_EQ(stat((dir / DirectoryLock::kFileName).c_str(), &before), 0);
  // The lock file is private to its owner and stays empty; holding the lock, not the file's
  // content, is what counts.
  EXPECT_EQ(before.st_mode & 0777, 0600u);
  EXPECT_EQ(before.st_size, 0);

  // A second open of the file conflicts even inside one process, as another game's would.
  DirectoryLock second;
  EXPECT_EQ(second.Acquire(dir.Path()), DirectoryLock::Result::Busy);
  EXPECT_FALSE(second.Held());
  EXPECT_EQ(dir.List(), std::vector<std::string>{DirectoryLock::kFileName});

  first.Release();
  EXPECT_EQ(second.Acquire(dir.Path()), DirectoryLock::Result::Locked);
  // After the handover the former holder is refused like anyone else.
  EXPECT_EQ(first.Acquire(dir.Path()), DirectoryLock::Result::Busy);
}

TEST(DirectoryLock, AFolderThatCannotHoldALockFileIsReportedNotFatal) {
  ScratchDir dir;
  DirectoryLock lock;
  std::string reason;
  // A missing folder is not created, and the reason names the lock file.
  EXPECT_EQ(lock.Acquire(dir / "missing", &reason), DirectoryLock::Result::Unavailable);
  EXPECT_NE(reason.find(DirectoryLock::kFileName), std::string::npos);
}

}  // namespace
}  // namespace engine
