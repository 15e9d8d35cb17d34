// The player hears once per session that progress cannot be saved, and play goes on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CoreTest.h"
#include "core/PopupManager.h"
#include "core/SaveFailureNotice.h"
#include "core/TextManager.h"
#include "core/TimeManager.h"
#include "engine/io/Files.h"
#include "engine/io/SaveFailures.h"
#include "engine/ui/Button.h"
#include "ui/NoticeWindow.h"

namespace {

using qb::NoticePopup;
using qb::PopupManager;

// One cause fails the write step inside the file code, the other makes the real file system
// refuse.
enum class Cause { InjectedWriteError, ReadOnlyFolder };

class SaveFailureNotice : public core_test::CoreTest, public ::testing::WithParamInterface<Cause> {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // The failure count outlives a single test, so it is reset here and again in TearDown; the
    // exact count at the end depends on it.
    engine::SaveFailures::ResetForTests();
    PopupManager::Instance()->Init();
    qb::ui::RegisterUiTemplates();  // the notice window
    ASSERT_TRUE(qb::TextManager::Instance().SetLanguageOverride("USA"));
    qb::TextManager::Instance().Init();
    qb::SaveFailureNotice::Install();
  }
  // Undoes both causes whichever one ran, since undoing an unused one does no harm. The folder
  // gets its write permission back before the base fixture tears down.
  void TearDown() override {
    engine::Files::testing::FailAtStep(engine::Files::testing::Step::None);
    chmod(data_.Path().c_str(), 0700);
    CoreTest::TearDown();
    engine::SaveFailures::ResetForTests();
  }
  /// From now on the data folder cannot be written to.
  void BreakTheDisk() {
    if (GetParam() == Cause::InjectedWriteError) {
      engine::Files::testing::FailAtStep(engine::Files::testing::Step::Write);
    } else {
      // Mode 0500 lets the owner list and enter the folder but not create or replace files in it.
      ASSERT_EQ(chmod(data_.Path().c_str(), 0500), 0);
    }
  }
  /// New progress each time (a file that already holds the bytes is not written again).
  bool Save() {
    return engine::Files::WriteAtomic(data_.Path() / "Dragon_data_e", "progress " + std::to_string(++saves_));
  }
  int saves_ = 0;
  // Open popups without a NoticePopup component are skipped, so other windows do not affect the
  // count.
  std::vector<NoticePopup*> Notices() {
    std::vector<NoticePopup*> out;
    for (auto* p : PopupManager::Instance()->OpenPopups())
      if (auto* n = p->GetComponent<NoticePopup>()) out.push_back(n);
    return out;
  }
};

TEST_P(SaveFailureNotice, IsShownOnceWhenAScreenCanShowItAndPlayGoesOn) {
  if (GetParam() == Cause::ReadOnlyFolder && geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  // Shows that saving works beforehand, so the failures below come from BreakTheDisk.
  ASSERT_TRUE(Save());
  BreakTheDisk();
  EXPECT_FALSE(Save());
  // Two failures happen before any canvas exists, yet they lead to one notice.
  EXPECT_FALSE(Save());
  Frames(3);  // no canvas yet (between scenes): the notice waits
  EXPECT_TRUE(Notices().empty());
  EXPECT_FALSE(qb::SaveFailureNotice::Shown());

  MakeMainCanvas();
  Frames(3);
  auto notices = Notices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0]->buttonType(), NoticePopup::ButtonType::OK);
  // The expected text is read from the language table, so rewording it there does not break the
  // test, while a missing key does.
  const auto table = qb::TextManager::LoadTable("USA");
  ASSERT_TRUE(table && table->contains(qb::SaveFailureNotice::kTextKey));
  EXPECT_EQ(notices[0]->text(), *table->at(qb::SaveFailureNotice::kTextKey));
  EXPECT_TRUE(qb::TimeManager::Instance().IsTimeStop());

  auto* ok = engine::GameObject::Find("MainCanvas/NoticePopup/Window/OK");
  ASSERT_NE(ok, nullptr);
  ASSERT_TRUE(ok->GetComponent<engine::Button>()->Click());
  Frame();
  EXPECT_TRUE(Notices().empty());
  EXPECT_FALSE(qb::TimeManager::Instance().IsTimeStop());

  // Later failures in the same session say nothing more.
  EXPECT_FALSE(Save());
  Frames(3);
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(qb::SaveFailureNotice::Shown());
  // Two failures before the notice and one after it make 3; the first save succeeded. Failures are
  // still counted when no notice follows.
  EXPECT_EQ(engine::SaveFailures::Count(), 3u);
}

// The last argument names each run after its cause, so a failing run can be told apart in the test
// output.
INSTANTIATE_TEST_SUITE_P(Causes, SaveFailureNotice, ::testing::Values(Cause::InjectedWriteError, Cause::ReadOnlyFolder),
                         [](const auto& info) {
                           return info.param == Cause::InjectedWriteError ? "InjectedWriteError" : "ReadOnlyFolder";
                         });

}  // namespace
