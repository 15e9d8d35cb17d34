// The layout vocabulary: what a board builder gets from a layout, what is refused, and robustness of
// both boss file readers against damaged text.
#include <gtest/gtest.h>

#include <random>

#include "boss/BossData.h"
#include "boss/BossLayout.h"
#include "boss/BossStageData.h"

namespace {

using namespace qb;
using namespace qb::bosslayout;

// A refused text is recorded as a failure with the reader's reason, and an empty layout is
// returned so that the calling test can go on without touching an empty optional.
BossStageData Parse(const char* text) {
  std::string error;
  auto layout = BossStageData::FromJson(text, &error);
  EXPECT_TRUE(layout) << error;
  return layout.value_or(BossStageData{});
}

// Positions and scales are flat lists of pairs, and the indexes count pairs: position 1 is (0.5,
// 4.5) and scale 2 is (0.8, 0.8). The four objects expand to 1 + 2 + 1 + 2 = 6 placements. An
// animation's Index counts placements and not objects, so 3 means the block, although object 3 is
// the pillar.
constexpr const char* kSample = R"({
  "Positions": [3.5, 2.0, 0.5, 4.5, 6.5, 4.5, 3.5, 7.5],
  "Scales": [3.0, 2.0, 2.0, 0.3, 0.8, 0.8],
  "Objects": [
    {"Name": "Boss", "PositionIndexes": [0], "ScaleIndexes": [0]},
    {"Name": "Gauge_12", "PositionIndexes": [1, 2], "ScaleIndexes": []},
    {"Name": "Block", "PositionIndexes": [3], "ScaleIndexes": [1]},
    {"Name": "Pillar", "PositionIndexes": [1, 2], "ScaleIndexes": [2]}
  ],
  "MoveAnimations": [{"Index": 1, "Value": [1.0, 0.0, 1.0, 1.0], "Duration": 3.0}],
  "RotateAnimations": [{"Index": 3, "Duration": -4.0}]
})";

TEST(BossLayoutTest, PlacementsAreNumberedObjectByObjectAndCarryTheirParts) {
  BossData stage;
  stage.Type = "A";
  stage.Number = 1;
  stage.HP = 77;
  const BossStageData layout = Parse(kSample);
  std::string error;
  const auto placements = ResolvePlacements(layout, stage, &error);
  ASSERT_TRUE(placements) << error;
  ASSERT_EQ(placements->size(), 6u);
  const auto& p = *placements;
  EXPECT_EQ(p[0].kind, Kind::Boss);
  // The boss has no number in its name and takes the 77 from the stage record, while the gauges
  // below read 12 from their own name.
  EXPECT_EQ(p[0].hitPoints, 77);
  EXPECT_FLOAT_EQ(p[0].sx, 3.0f);
  EXPECT_FLOAT_EQ(p[0].sy, 2.0f);
  EXPECT_EQ(p[1].kind, Kind::Gauge);
  EXPECT_EQ(p[1].hitPoints, 12);
  // Position index 1 picks the third and fourth number of the list, so x is 0.5.
  EXPECT_FLOAT_EQ(p[1].x, 0.5f);
  EXPECT_FLOAT_EQ(p[1].sx, 1.0f) << "no scale index: 1 x 1";
  ASSERT_NE(p[1].move, nullptr);
  EXPECT_EQ(p[1].move->Value.size(), 4u);
  EXPECT_EQ(p[2].kind, Kind::Gauge);
  EXPECT_FLOAT_EQ(p[2].x, 6.5f);
  // The animation belongs to placement 1 alone; the second copy of the same gauge stands still.
  EXPECT_EQ(p[2].move, nullptr);
  EXPECT_EQ(p[3].kind, Kind::Block);
  ASSERT_NE(p[3].rotate, nullptr);
  // A rotation may have a negative duration, whereas zero is refused in the broken layouts below.
  EXPECT_FLOAT_EQ(p[3].rotate->Duration, -4.0f);
  EXPECT_EQ(p[4].kind, Kind::Pillar);
  EXPECT_FLOAT_EQ(p[4].sx, 0.8f) << "one scale index serves every copy";
  EXPECT_FLOAT_EQ(p[5].sx, 0.8f);
  // Both pillars come from the fourth object, so objectIndex stays 3 while the placement number is
  // 5.
  EXPECT_EQ(p[5].objectIndex, 3);
  EXPECT_TRUE(IsBreakable(Kind::Gauge));
  EXPECT_FALSE(IsBreakable(Kind::Pillar));
}

TEST(BossLayoutTest, ObjectNames) {
  EXPECT_EQ(ParseObjectName("Gauge_1")->hitPoints, 1);
  EXPECT_EQ(ParseObjectName("Gauge_250")->kind, Kind::Gauge);
  EXPECT_EQ(ParseObjectName("Ball")->kind, Kind::Ball);
  // The count after the underscore must be a plain positive number that fits an int: no sign, no
  // leading zero, nothing behind it. Names match exactly, including case and trailing spaces.
  for (const char* bad :
       {"", "gauge_3", "Gauge_", "Gauge_0", "Gauge_07", "Gauge_-3", "Gauge_3x", "Gauge_99999999999", "Brick", "Boss "})
    EXPECT_FALSE(ParseObjectName(bad)) << bad;
}

TEST(BossLayoutTest, BrokenLayoutsAreRefusedWithAReason) {
  // A correct boss at position 0. Cases that include it once have to fail for some other reason.
  const char* boss = R"({"Name":"Boss","PositionIndexes":[0],"ScaleIndexes":[]})";
  // Animations default to none, so that a case only spells out the part it breaks.
  const auto layout = [&](const std::string& positions, const std::string& scales, const std::string& objects,
                          const std::string& moves = "[]", const std::string& rotates = "[]") {
    return R"({"Positions":)" + positions + R"(,"Scales":)" + scales + R"(,"Objects":)" + objects +
           R"(,"MoveAnimations":)" + moves + R"(,"RotateAnimations":)" + rotates + "}";
  };
  // All of these are well-formed JSON with the right types; only the meaning is wrong. In the
  // scale count case, three copies with two scales fit neither one shared scale nor one for each
  // copy. In the animation cases the boss is the only placement, so 0 is the only valid Index.
  const std::string cases[] = {
      layout("[3.5]", "[]", std::string("[") + boss + "]"),                      // odd positions
      layout("[3.5,2]", "[1]", std::string("[") + boss + "]"),                   // odd scales
      layout("[3.5,2]", "[]", "[]"),                                             // nothing at all
      layout("[3.5,2]", "[]", R"([{"Name":"Gauge_3","PositionIndexes":[0]}])"),  // no boss
      layout("[3.5,2]", "[]", std::string("[") + boss + "," + boss + "]"),       // two bosses
      layout("[3.5,2]", "[]", std::string("[") + boss + R"(,{"Name":"Dragon","PositionIndexes":[0]}])"),
      layout("[3.5,2]", "[]", R"([{"Name":"Boss","PositionIndexes":[1]}])"),  // missing position
      layout("[3.5,2]", "[]", R"([{"Name":"Boss","PositionIndexes":[]}])"),   // no copies
      layout("[3.5,2]", "[1,1]", R"([{"Name":"Boss","PositionIndexes":[0],"ScaleIndexes":[1]}])"),
      layout("[3.5,2,1,1]", "[1,1]",
             std::string("[") + boss +
                 R"(,{"Name":"Block","PositionIndexes":[0,1,1],"ScaleIndexes":[0,0]}])"),           // scale count
      layout("[3.5,2]", "[0,1]", R"([{"Name":"Boss","PositionIndexes":[0],"ScaleIndexes":[0]}])"),  // zero scale
      layout("[9.5,2]", "[]", std::string("[") + boss + "]"),                                       // off the field
      layout("[3.5,2]", "[]", std::string("[") + boss + "]", R"([{"Index":1,"Value":[1,0],"Duration":2}])"),
      layout("[3.5,2]", "[]", std::string("[") + boss + "]", R"([{"Index":0,"Value":[1],"Duration":2}])"),
      layout("[3.5,2]", "[]", std::string("[") + boss + "]", R"([{"Index":0,"Value":[1,0],"Duration":0}])"),
      layout("[3.5,2]", "[]", std::string("[") + boss + "]", R"([{"Index":0,"Value":[5,0],"Duration":2}])"),
      layout("[3.5,2]", "[]", std::string("[") + boss + "]",
             R"([{"Index":0,"Value":[1,0],"Duration":2},{"Index":0,"Value":[-1,0],"Duration":2}])"),
      layout("[3.5,2]", "[]", std::string("[") + boss + "]", "[]", R"([{"Index":0,"Duration":0}])"),
      layout("[3.5,2]", "[]", std::string("[") + boss + "]", "[]", R"([{"Index":-1,"Duration":3}])"),
  };
  for (const auto& text : cases) {
    const auto parsed = BossStageData::FromJson(text);
    // The reader has to accept the text, otherwise the case would never reach the validation it is
    // meant for.
    ASSERT_TRUE(parsed) << text;
    const auto problems = ValidateLayout(*parsed);
    EXPECT_FALSE(problems.empty()) << text;
    // Resolving refuses the layout as well, so a caller that did not validate first gets no
    // partial board.
    EXPECT_FALSE(ResolvePlacements(*parsed, BossData{})) << text;
  }
  // The control case: the boss alone on a valid position passes, so the helper itself adds no
  // problem.
  const auto ok = BossStageData::FromJson(layout("[3.5,2]", "[]", std::string("[") + boss + "]"));
  EXPECT_TRUE(ValidateLayout(*ok).empty());
}

TEST(BossLayoutTest, LayoutFilesReadStrictlyAndWriteBackTheSame) {
  const BossStageData layout = Parse(kSample);
  const auto again = BossStageData::FromJson(layout.ToJson());
  ASSERT_TRUE(again);
  // The second text is compared with the first one and not with kSample, whose spacing and number
  // format need not survive.
  EXPECT_EQ(again->ToJson(), layout.ToJson());
  for (const char* bad : {R"({"Positions":[1,"2"]})", R"({"Objects":[1]})", R"({"Objects":[{"Name":3}]})",
                          R"({"MoveAnimations":[{"Index":0.5}]})", R"({"RotateAnimations":{}})", "[]", "nul"})
    EXPECT_FALSE(BossStageData::FromJson(bad)) << bad;
}

TEST(BossLayoutTest, ReadersSurviveRandomAndMutatedText) {
  // A fixed seed makes every run try the same texts, so a failure can be repeated.
  std::mt19937 rng(31337);
  // Picks from 0 to n - 1. n must not be 0, as the subtraction would wrap around to a huge upper
  // bound.
  const auto below = [&rng](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  const std::string seeds[] = {kSample,
                               R"({"Type":"A","Number":7,"HP":120,"StartBallCount":12,"PlusBallCount":1,"Turn":20})"};
  // Fragments that upset the structure or the number ranges: 1e40 is too large for a float and
  // 9999999999 for a 32-bit int.
  const char* tokens[] = {"{", "}", "[", "]", ",", ":", "\"", "-", "1e40", "null", "[[[[", "\"Index\":", "9999999999"};
  BossData stage;
  stage.HP = 5;
  for (int i = 0; i < 8000; ++i) {
    std::string s = seeds[below(2)];
    for (int e = 1 + static_cast<int>(below(4)); e > 0; --e) {
      // The end of the text is a valid place to insert or erase, but not to overwrite, hence the
      // check in case 0.
      const std::size_t at = below(s.size() + 1);
      switch (below(4)) {
        case 0:
          if (at < s.size()) s[at] = static_cast<char>(below(256));
          break;
        case 1:
          // Erases at most 9 characters. Four edits remove no more than 36, less than the shorter
          // seed holds, so s never becomes empty and below(s.size()) stays valid.
          s.erase(at, below(10));
          break;
        case 2:
          s.insert(at, tokens[below(std::size(tokens))]);
          break;
        default:
          s.insert(at, s.substr(below(s.size()), below(20)));
      }
    }
    // There is nothing to compare here: the test passes if no call crashes or throws. Text that
    // still parses goes on to the later steps, which must cope with any indexes and numbers the
    // reader let through.
    if (const auto layout = BossStageData::FromJson(s)) {
      (void)ValidateLayout(*layout);
      (void)ResolvePlacements(*layout, stage);
    }
    if (const auto record = BossData::FromJson(s)) {
      (void)record->Name2();
      (void)record->LinkStage();
      (void)record->StarCount(static_cast<int>(below(50)));
    }
  }
}

}  // namespace
