/*
 * Checks the JSON helpers: parsing that returns an empty optional on bad text, compact writing,
 * and conversion of enums, members and floats. Two enums registered with ENGINE_JSON_ENUM, one the
 * size of an int and one of a single byte, feed the enum tests, and Record supplies fields with
 * defaults for the member test. Each test builds its own values, so none relies on another having
 * run.
 */
#include "engine/io/Json.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The gap between 2 and 11 leaves numbers such as 5 and 7 that belong to no member, which the
// tests below need.
enum class Mode { Normal = 0, Item = 1, BossA = 2, BossJ = 11 };
ENGINE_JSON_ENUM(Mode, {{Mode::Normal, "Normal"}, {Mode::Item, "Item"}, {Mode::BossA, "BossA"}, {Mode::BossJ, "BossJ"}})

enum Plain : unsigned char { PlainNone = 0, PlainOne = 1 };
ENGINE_JSON_ENUM(Plain, {{PlainNone, "None"}, {PlainOne, "One"}})

struct Record {
  Mode mode = Mode::Normal;
  int turn = 0;
};

TEST(JsonParse, BadTextNeverThrows) {
  // Single quotes, trailing commas, comments and text after a complete value all count as errors:
  // only strict JSON passes.
  for (const char* bad : {"", "{", "[1,]", "{'a':1}", "nul", "{} x", "{\"a\":1,}", "\xff", "/* c */ {}"}) {
    std::string error;
    EXPECT_EQ(ParseJson(bad, &error), std::nullopt) << bad;
    EXPECT_FALSE(error.empty()) << bad;
    EXPECT_EQ(ParseOrderedJson(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(ParseJson("\xef\xbb\xbf{\"a\":1}").value()["a"], 1);  // a byte-order mark is allowed
}

TEST(JsonOrdered, KeepsMembersInTheOrderWritten) {
  // The keys are deliberately not alphabetical: a container that sorts them would write
  // CurrentBallID first.
  OrderedJson j;
  j["Diamond"] = 50;
  j["NewItemGot"] = false;
  j["CurrentBallID"] = "Character_001";
  EXPECT_EQ(JsonToText(j), R"({"Diamond":50,"NewItemGot":false,"CurrentBallID":"Character_001"})");
  const auto back = ParseOrderedJson(R"({"z":1,"a":2})");
  ASSERT_TRUE(back);
  EXPECT_EQ(JsonToText(*back), R"({"z":1,"a":2})");
}

TEST(JsonText, InvalidUtf8IsReplacedNotThrown) {
  // The byte 0xFF cannot occur in UTF-8. It is written as U+FFFD, whose UTF-8 form is the three
  // bytes EF BF BD.
  Json j = std::string("bad \xff byte");
  EXPECT_EQ(JsonToText(j), "\"bad \xef\xbf\xbd byte\"");
}

TEST(JsonEnum, WritesNamesReadsNamesAndNumbers) {
  EXPECT_EQ(Json(Mode::BossJ).dump(), "\"BossJ\"");
  EXPECT_EQ(OrderedJson(Mode::Item).dump(), "\"Item\"");
  EXPECT_EQ(Json(static_cast<Mode>(7)).dump(), "7");  // no name: its number
  EXPECT_EQ(Json(PlainOne).dump(), "\"One\"");
  const std::pair<const char*, Mode> reads[] = {{"\"Item\"", Mode::Item}, {"1", Mode::Item},
                                                {"11", Mode::BossJ},     {"\"BossJ\"", Mode::BossJ},
                                                {"0", Mode::Normal}};
  for (const auto& [text, mode] : reads) EXPECT_EQ(ParseJson(text)->get<Mode>(), mode) << text;
  EXPECT_EQ(JsonEnumName(Mode::BossA), std::string("BossA"));
  // A value without a name gives a null pointer, so callers must check before building a string
  // from it.
  EXPECT_EQ(JsonEnumName(static_cast<Mode>(5)), nullptr);
  EXPECT_EQ(JsonEnumFromName<Mode>("BossA"), Mode::BossA);
  EXPECT_EQ(JsonEnumFromName<Mode>("bossa"), std::nullopt);
}

TEST(JsonEnum, RejectsWhatIsNotAMember) {
  // The last two numbers catch narrowing before the check: 4294967297 is 2^32 + 1 and would become
  // 1 (Item) in 32 bits, and 2^64 - 1 would become -1. A quoted "1" is looked up as a name, not
  // read as a number.
  for (const char* bad : {"\"item\"", "\"Unknown\"", "\"1\"", "5", "-1", "1.0", "true", "null", "[1]",
                          "18446744073709551615", "4294967297"}) {
    std::string error;
    EXPECT_EQ(JsonTryGet<Mode>(*ParseJson(bad), &error), std::nullopt) << bad;
    EXPECT_FALSE(error.empty()) << bad;
    EXPECT_THROW(ParseJson(bad)->get<Mode>(), nlohmann::json::type_error) << bad;
  }
  EXPECT_EQ(JsonTryGet<Plain>(*ParseJson("256")), std::nullopt);  // would wrap to PlainNone in a byte
}

TEST(JsonMembers, MissingOrWrongMembersKeepTheDefault) {
  const auto j = ParseJson(R"({"mode":"BossA","turn":"seven","extra":1})");
  ASSERT_TRUE(j);
  Record r;
  // Differs from Record's own default of 0, so a failed read that reset the field would show.
  r.turn = 3;
  std::string error;
  EXPECT_TRUE(JsonReadMember(*j, "mode", r.mode));
  EXPECT_FALSE(JsonReadMember(*j, "turn", r.turn, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(JsonReadMember(*j, "missing", r.turn));
  EXPECT_EQ(r.mode, Mode::BossA);
  EXPECT_EQ(r.turn, 3);
  EXPECT_FALSE(JsonReadMember(Json::array(), "mode", r.mode));
}

TEST(JsonFloatText, ShortestTextThatReadsBackTheSameFloat) {
  // Printed as a double, 0.1f would come out as 0.10000000149011612. JsonFloat keeps just the
  // digits that identify the float, which for 1/3 means eight: 0.33333334.
  const std::pair<float, const char*> cases[] = {
      {0.1f, "0.1"},   {12.4f, "12.4"}, {6.2f, "6.2"},     {1.0f / 3.0f, "0.33333334"},
      {1.0f, "1.0"},   {-2.5f, "-2.5"}, {1e-7f, "1e-07"},  {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {0.0f, "0.0"},
  };
  for (const auto& [value, text] : cases) {
    const std::string written = JsonToText(Json(JsonFloat(value)));
    EXPECT_EQ(written, text);
    EXPECT_EQ(ParseJson(written)->get<float>(), value) << text;
  }
}

}  // namespace
}  // namespace engine
