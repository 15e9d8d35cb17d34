// Moving the profile through the cloud slot: a save that the slot confirms starts this device over with
// the old profile kept aside; one it does not confirm, or that is not written, changes nothing; a load
// takes the copy back and drops what was kept aside.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/io/Files.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "menus/cloud/CloudCopy.h"
#include "menus/cloud/SaveLoadPopup.h"
#include "services/ServiceFakes.h"

namespace {

using namespace services_test;
using qb::cloud::LoadOutcome;
using qb::cloud::SaveOutcome;

// Checks that moving the profile to the cloud slot and back never loses it, with a fake games
// service whose slot the tests can fail, alter or fill. Each test starts from a profile with known
// values that is written to disk, and a snapshot of its three files is the reference for later
// comparisons. Save and Load start the operation and run frames until its callback answers. The
// outcome is then compared with the profile in memory, the files on disk and the backups, so a
// half-finished move shows up in at least one of them.
class CloudSaveFlow : public ServicesTest {
 protected:
  qb::UserManager& user() { return qb::UserManager::Instance(); }
  const std::string slotName{qb::ServiceSettings::CloudSlotName};

  void SetUp() override {
    ServicesTest::SetUp();
    games->authenticated = true;
    // Comes on top of the 50 diamonds of a new profile, which makes 173.
    user().AddDiamond(123);
    user().AddItem(qb::ItemID::ItemC, 4, false);
    user().AddCharacter(qb::CharacterID::Character_005, false);
    user().AddSpecialItem(qb::SpecialItemID::Guide);
    user().SetNormalModeBestScore(4321);
    user().ClearBoss(3, 40, 12, 9000);
    // The profile must be on disk before the snapshot below is taken, since Files() reads the disk
    // and not memory.
    ASSERT_TRUE(user().SaveData());
    files = Files();
  }
  // Reads the three profile files whole. A file that does not exist gives an empty optional, so
  // absence can be compared as well as content.
  std::vector<std::optional<std::string>> Files() {
    return {engine::Files::ReadAll(user().SAVE_PATH_DEFAULT()), engine::Files::ReadAll(user().SAVE_PATH_SCORE()),
            engine::Files::ReadAll(user().SAVE_PATH_STAGE_CLEAR())};
  }
  // Lists the backups in the same order as Files(), so the two results can be compared directly.
  std::vector<std::optional<std::string>> Backups() {
    return {engine::Files::ReadAll(user().BackupPath(0)), engine::Files::ReadAll(user().BackupPath(1)),
            engine::Files::ReadAll(user().BackupPath(2))};
  }
  // The callback fills the outcome while frames run. If no answer comes within the limit of 20 the
  // result stays empty, which equals no outcome and fails the caller's check.
  std::optional<SaveOutcome> Save() {
    std::optional<SaveOutcome> outcome;
    qb::cloud::SaveProfile([&](SaveOutcome o) { outcome = o; });
    RunUntil([&] { return outcome.has_value(); }, 20);
    return outcome;
  }
  std::optional<LoadOutcome> Load() {
    std::optional<LoadOutcome> outcome;
    qb::cloud::LoadProfile([&](LoadOutcome o) { outcome = o; });
    RunUntil([&] { return outcome.has_value(); }, 20);
    return outcome;
  }
  // Repeats the values given in SetUp, so the two have to be changed together.
  void ExpectProfileAsBefore() {
    EXPECT_EQ(user().Diamond(), 123 + 50);
    EXPECT_EQ(user().GetItemCount(qb::ItemID::ItemC), 4);
    EXPECT_TRUE(user().HasBall(qb::CharacterID::Character_005));
    EXPECT_TRUE(user().HasSpecialItem(qb::SpecialItemID::Guide));
    EXPECT_EQ(user().NormalModeBestScore(), 4321);
    EXPECT_EQ(user().GetBossScore(3), 9000);
  }
  // The files as SetUp saved them, byte for byte.
  std::vector<std::optional<std::string>> files;
};

TEST_F(CloudSaveFlow, ASaveTheSlotConfirmsStartsOverAndALoadBringsTheProfileBack) {
  ASSERT_EQ(user().Diamond(), 173) << "the fixture's wallet: 50 to start with, 123 added";
  EXPECT_EQ(Save(), SaveOutcome::Saved);
  // The backups are compared with the snapshot from SetUp, because the live files are already gone
  // by now.
  EXPECT_EQ(Backups(), files) << "the old profile is kept aside, byte for byte";
  // Three empty optionals, meaning that none of the three files exists.
  EXPECT_EQ(Files(), (std::vector<std::optional<std::string>>(3))) << "the profile files are gone";
  EXPECT_FALSE(user().HasBall(qb::CharacterID::Character_005));
  EXPECT_NE(user().NormalModeBestScore(), 4321);

  EXPECT_EQ(Load(), LoadOutcome::Loaded);
  ExpectProfileAsBefore();
  // The load has to write the files back as well as fill the memory, and with identical content.
  EXPECT_EQ(Files(), files);
  EXPECT_EQ(Backups(), (std::vector<std::optional<std::string>>(3))) << "a load drops what was kept aside";
}

TEST_F(CloudSaveFlow, ASaveTheSlotDoesNotConfirmKeepsTheLocalProfile) {
  // The commit status is what the slot answers to the write, and onRead changes the bytes handed
  // out when the slot is read back for checking.
  struct Case {
    const char* what;
    qb::IPlayGames::SlotStatus commit;
    std::function<void(std::vector<std::uint8_t>&)> onRead;
    SaveOutcome outcome;
  };
  // Always changes the middle byte and keeps the length: an A becomes B, anything else becomes A.
  // Only a comparison of the content can notice it.
  const auto flipMiddle = [](std::vector<std::uint8_t>& b) { b[b.size() / 2] = b[b.size() / 2] == 'A' ? 'B' : 'A'; };
  // A failed write ends as NotSaved. A write that succeeds but reads back differently ends as
  // NotVerified. The case that cuts off 30 bytes needs a record longer than that.
  const Case cases[] = {
      {"the write fails", qb::IPlayGames::SlotStatus::InternalError, nullptr, SaveOutcome::NotSaved},
      {"the slot comes back changed", qb::IPlayGames::SlotStatus::Success, flipMiddle, SaveOutcome::NotVerified},
      {"the slot comes back cut short", qb::IPlayGames::SlotStatus::Success,
       [](std::vector<std::uint8_t>& b) { b.resize(b.size() - 30); }, SaveOutcome::NotVerified},
      {"the slot comes back empty", qb::IPlayGames::SlotStatus::Success,
       [](std::vector<std::uint8_t>& b) { b.clear(); }, SaveOutcome::NotVerified},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the slot so that no case can read back what an earlier one wrote.
    games->slots.clear();
    games->commitStatus = c.commit;
    games->onRead = c.onRead;
    EXPECT_EQ(Save(), c.outcome);
    ExpectProfileAsBefore();
    EXPECT_EQ(Files(), files);
    // Nothing may be set aside before the slot has confirmed the copy, so no backup exists after
    // any of these.
    EXPECT_EQ(Backups(), (std::vector<std::optional<std::string>>(3)));
  }
}

TEST_F(CloudSaveFlow, ALoadOfNothingOrOfADamagedCopyChangesNothing) {
  // A successful save is needed first: it creates the backups and starts the new profile that the
  // failing loads must leave alone.
  ASSERT_EQ(Save(), SaveOutcome::Saved);
  user().AddDiamond(9);  // the new player's progress
  ASSERT_TRUE(user().SaveData());
  const auto fresh = Files();
  // Keeps the good record, because the loop overwrites or clears the slot.
  const auto good = games->SlotText(slotName);
  const std::string damaged = "GDv1:bm90IGEgcHJvZmlsZQ==:10";  // a record whose profile text is not one
  // The empty string stands for a slot that does not exist: the loop clears the slots for it
  // instead of storing an empty text.
  for (const std::string& slot : {std::string("XX:a:1"), damaged, std::string()}) {
    SCOPED_TRACE(slot);
    if (slot.empty())
      games->slots.clear();
    else
      games->PutSlotText(slotName, slot);
    EXPECT_EQ(Load(), LoadOutcome::NotLoaded);
    // The new profile's 50 plus the 9 added above.
    EXPECT_EQ(user().Diamond(), 59);
    EXPECT_EQ(Files(), fresh);
    EXPECT_EQ(Backups(), files) << "what was kept aside stays until a load succeeds";
  }
  games->PutSlotText(slotName, good);
  // With the good record back, the load succeeds, so the failed attempts have not blocked later
  // ones.
  EXPECT_EQ(Load(), LoadOutcome::Loaded);
  ExpectProfileAsBefore();
}

TEST_F(CloudSaveFlow, TheWindowAsksFirstAndAFailedOperationClosesItChangingNothing) {
  qb::SaveLoadPopup* window = qb::OpenSaveLoadPopup("Tester");
  ASSERT_NE(window, nullptr);
  const auto label = [](const char* path) {
    engine::GameObject* o = engine::GameObject::Find(path);
    return o ? o->GetComponent<engine::Label>()->text() : std::string("<missing>");
  };
  EXPECT_EQ(label("MainCanvas/SaveLoadPopup/Window/Account"), "Tester");
  // A fatal assertion only leaves the function it is in, so a failure here ends the press and not
  // the whole test.
  const auto press = [](const char* button) {
    engine::GameObject* o = engine::GameObject::Find(std::string("MainCanvas/SaveLoadPopup/Window/") + button);
    ASSERT_NE(o, nullptr) << button;
    ASSERT_TRUE(o->GetComponent<engine::Button>()->Click());
  };
  // Finds the question by its component among the open popups, and gives null when none is open,
  // which the last check uses.
  const auto notice = [&]() -> qb::NoticePopup* {
    for (engine::GameObject* p : popups().OpenPopups())
      if (auto* n = p->GetComponent<qb::NoticePopup>()) return n;
    return nullptr;
  };

  // No to either question: nothing happens and the window stays.
  for (const char* button : {"SaveButton", "LoadButton"}) {
    SCOPED_TRACE(button);
    press(button);
    Frames(1);
    ASSERT_NE(notice(), nullptr);
    notice()->OnClickNo();
    Frames(2);
    EXPECT_TRUE(popups().IsOpenedPopup(qb::PopupManager::Popup::SaveLoadPopup));
    // An empty slot shows that declining the save wrote nothing. It also sets up the last step,
    // which loads from a slot never written.
    EXPECT_TRUE(games->slots.empty());
  }
  // Yes to a load of a slot never written: the window closes, the profile stays.
  press("LoadButton");
  Frames(1);
  ASSERT_NE(notice(), nullptr);
  notice()->OnClickYes();
  // The answer to the load comes some frames later, so the test waits for the window to go instead
  // of counting frames.
  ASSERT_TRUE(RunUntil([&] { return !popups().IsOpenedPopup(qb::PopupManager::Popup::SaveLoadPopup); }, 20));
  ExpectProfileAsBefore();
  EXPECT_EQ(Files(), files);
  EXPECT_EQ(notice(), nullptr);
}

}  // namespace
