// Run saves that parse as JSON but could never come from a real run: each is refused as damaged (kept
// aside byte for byte, no run resumed), while the record they were made from loads.
#include <gtest/gtest.h>

#include <functional>

#include "../profile/SaveTestSupport.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "run/RunSaveChecks.h"
#include "run/StageSaveManager.h"

namespace {

namespace fs = std::filesystem;
using namespace qb;
using engine::OrderedJson;

// Starts from a record that loads, spoils it in one respect, and checks that the game refuses it
// and moves the file aside unchanged. GoodRecord goes through the manager's own writer, so the
// edits work on the member names and layout of a real save. Resumes clears the earlier files,
// writes the text and loads it with a reset manager, so no case depends on the one before it.
class DamagedSaveTest : public savetest::SaveTest {
 protected:
  fs::path SaveFile() const { return DataFile("Dragon_data_stage"); }

  /// A record as a real run writes it: turn 6 of an item run, two bricks, a volley in the air.
  static OrderedJson GoodRecord() {
    NormalSaveData d;
    d.ModeType = ModeType::Item;
    d.Score = 57;
    d.Turn = 6;
    d.StartPositionX = 1.25f;
    d.StartPositionY = -3.9f;
    d.CharacterCount = 7;
    d.CharacterBonusValue = 0.35f;
    d.CharacterFire = true;
    // One angle belongs to the volley in the air; the table below swaps it for three hundred.
    d.CharacterShotAngles = {-31.5f};
    d.CheckNewRecord = true;
    d.CurrentLine = 6;
    // The cases edit the first brick and lean on these values: a strength of 9 exceeds both 1.0
    // and 2.5, and number 12 collides with the second brick. That second brick is validly marked
    // as pushed aside, so the mark alone is no reason for refusal.
    d.NormalBrickInfoList = {{11, 5, BrickType::Brick01G, 1.0f, 2.5f, 288.0f, 600.0f, false},
                             {12, 5, BrickType::Brick02BM, 0.0f, 0.0f, 576.0f + 72.0f, 600.0f, true}};
    return OrderedJson::parse(StageSaveManager::ToJsonText(d));
  }

  /// Writes the text as the save file and starts the game on it; true when the run resumes.
  bool Resumes(const std::string& text) {
    // The prefix also matches the ".bad" copy, so a copy found after loading must come from this
    // text and not from an earlier case.
    for (const auto& name : FilesStartingWith("Dragon_data_stage")) fs::remove(DataFile(name));
    WriteText(SaveFile(), text);
    // Load has to work from the file just written, not from a run the manager still holds in
    // memory.
    StageSaveManager::ResetForTests();
    return StageSaveManager::Instance().Load();
  }
};

TEST_F(DamagedSaveTest, ValuesNoRunProducesAreRefused) {
  using Edit = std::function<void(OrderedJson&)>;
  // Member and value are captured by copy because the returned edit runs later, after this
  // helper's arguments are gone.
  const auto set = [](const char* member, OrderedJson value) -> Edit {
    return [member, value](OrderedJson& j) { j[member] = value; };
  };
  const auto brick = [](const char* member, OrderedJson value) -> Edit {
    return [member, value](OrderedJson& j) { j["NormalBrickInfoList"][0][member] = value; };
  };
  const auto drop = [](const char* member) -> Edit { return [member](OrderedJson& j) { j.erase(member); }; };
  const struct {
    const char* what;
    Edit edit;
  } cases[] = {
      {"no members at all", [](OrderedJson& j) { j = OrderedJson::object(); }},
      {"no mode", drop("ModeType")},
      {"no ball count", drop("CharacterCount")},
      {"no row count", drop("CurrentLine")},
      {"no bricks", drop("NormalBrickInfoList")},
      {"a brick without its strength", [](OrderedJson& j) { j["NormalBrickInfoList"][0].erase("CurrentHP"); }},
      {"no balls", set("CharacterCount", 0)},
      {"a hundred thousand balls", set("CharacterCount", 100000)},
      {"a billion balls", set("CharacterCount", 1000000000)},
      {"negative balls", set("CharacterCount", -3)},
      {"the last row there can be", set("CurrentLine", 2147483647)},
      {"a negative row count", set("CurrentLine", -1)},
      {"the last turn there can be", set("Turn", 2147483647)},
      {"a negative turn", set("Turn", -2147483648LL)},
      {"a negative score", set("Score", -1)},
      {"a score beyond any run", set("Score", 9000000000000000000LL)},
      {"a launch point far outside", set("StartPositionX", 3e38)},
      {"a launch point inside the wall", set("StartPositionX", 3.3)},
      {"a launch point above the field", set("StartPositionY", 40.0)},
      {"a huge extra-ball share", set("CharacterBonusValue", 1e30)},
      {"a negative extra-ball share", set("CharacterBonusValue", -0.5)},
      {"three hundred angles", set("CharacterShotAngles", std::vector<float>(300, 1.0f))},
      {"the last brick number", brick("Number", 2147483647)},
      {"a negative brick number", brick("Number", -1)},
      {"two bricks of one number", brick("Number", 12)},
      {"a row beyond any run", brick("RowIndex", 2147483647)},
      {"a brick of no kind", brick("BrickType", "None")},
      {"a brick of boundless strength", brick("CurrentHP", 3e38)},
      {"more strength left than it had", brick("CurrentHP", 9.0)},
      {"negative strength", brick("CurrentHP", -1.0)},
      {"a brick far off the board", brick("PositionX", 1e9)},
      {"a brick below the board", brick("PositionY", -1e6)},
      {"a brick pushed aside that never moves", brick("IsSideRemove", true)},
      {"more bricks than rows are kept",
       [](OrderedJson& j) {
         auto& list = j["NormalBrickInfoList"];
         // A copy, not a reference: push_back may move the list's elements while the loop is still
         // using this one.
         const OrderedJson one = list[0];
         // Stops at one brick over the limit. Numbers from 100 upwards avoid 11, 12 and each
         // other, so the count is what is wrong and not a repeated number.
         for (int i = 0; list.size() <= runsave::MAX_BRICKS; ++i) {
           OrderedJson b = one;
           b["Number"] = 100 + i;
           list.push_back(b);
         }
       }},
  };
  const OrderedJson good = GoodRecord();
  // Without this check every case could pass for a reason unrelated to its edit, so the test stops
  // here if the unedited record is refused.
  ASSERT_TRUE(Resumes(good.dump())) << "the record every case starts from";
  for (const auto& c : cases) {
    // A fresh copy per case keeps the edits from piling up.
    OrderedJson j = good;
    c.edit(j);
    const std::string text = j.dump();
    std::string why;
    // The text is checked twice: parsed directly, which must also give a reason, and then loaded
    // from disk, which must also move the file.
    EXPECT_EQ(StageSaveManager::FromJsonText(text, &why), nullptr) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
    EXPECT_FALSE(Resumes(text)) << c.what;
    EXPECT_FALSE(engine::Files::Exists(SaveFile())) << c.what;
    // Comparing with the exact text shows that the copy was not parsed and written out again.
    EXPECT_EQ(ReadText(DataFile("Dragon_data_stage.bad")), text) << c.what;
  }
}

TEST_F(DamagedSaveTest, FilesTooBigOrTooDeepAreNotParsed) {
  // Bigger than any run writes: refused by its size alone.
  const std::string big(runsave::MAX_FILE_BYTES + 1, '[');
  // The text is one byte over the limit and consists of opening brackets, so it would also fail
  // for its depth.
  EXPECT_FALSE(Resumes(big));
  EXPECT_TRUE(engine::Files::Exists(DataFile("Dragon_data_stage.bad")));
  std::string why;
  EXPECT_EQ(StageSaveManager::FromJsonText(big, &why), nullptr);
  // The reason names bytes, not nesting, which shows that the size is checked first.
  EXPECT_NE(why.find("bytes"), std::string::npos) << why;
  // Small, but nested far deeper than a record, list and brick.
  const std::string deep = std::string(10000, '[') + std::string(10000, ']');
  // The brackets are balanced, so this is well-formed JSON and its depth is the one thing to
  // object to.
  EXPECT_EQ(StageSaveManager::FromJsonText(deep, &why), nullptr);
  EXPECT_NE(why.find("nested"), std::string::npos) << why;
  // Brackets inside texts are no nesting.
  OrderedJson j = GoodRecord();
  // The quote inside the text is written as an escaped quote. A depth count that took it for the
  // end of the text would see the three braces after it as nesting, and the fifty brackets test
  // the simpler case.
  j["Note"] = std::string(50, '[') + "\"{{{";
  // Resuming also shows that an extra member the record does not know is no reason to refuse it.
  EXPECT_TRUE(Resumes(j.dump()));
}

}  // namespace
