/*
 * Checks the text tables and the rules by which TextManager picks a language and finds a text. The
 * first tests load or parse tables directly; the Texts fixture runs the whole manager, either on
 * the shipped tables or on small ones written to a scratch folder. A language code comes from an
 * override, the stored setting or the device locale, selects a table, and that table answers the
 * lookups, with Korean filling in for empty texts. Init makes this choice once per process, so
 * tests that need a fresh choice restart the application first.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "CoreTest.h"
#include "core/ChangeText.h"
#include "core/TextManager.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/Label.h"

using qb::TextID;
using qb::TextManager;

namespace {

// Returns a set, so translations may reorder or repeat placeholders: "{1} of {0}, {0}" gives {0}
// and {1}. Only digits in braces count; "{}" or "{name}" is not matched.
std::set<std::string> Placeholders(const std::string& text) {
  static const std::regex re(R"(\{[0-9]+\})");
  std::set<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    out.insert(it->str());
  return out;
}

TEST(ShippedTexts, BothTablesHaveEveryTextWithTheSamePlaceholders) {
  const auto kor = TextManager::LoadTable("KOR");
  const auto usa = TextManager::LoadTable("USA");
  ASSERT_TRUE(kor);
  ASSERT_TRUE(usa);
  for (std::size_t i = 0; i < qb::kTextIDCount; ++i) {
    const auto id = static_cast<TextID>(i);
    // Ids that are not shown need no entry in the tables.
    if (!qb::IsShownText(id)) continue;
    const std::string key(qb::ToName(id));
    SCOPED_TRACE(key);
    // Two separate conditions: the key can be present while its value is not a string, which the
    // table keeps as an empty optional.
    ASSERT_TRUE(kor->contains(key) && (*kor).at(key).has_value());
    ASSERT_TRUE(usa->contains(key) && (*usa).at(key).has_value());
    EXPECT_FALSE((*kor).at(key)->empty());
    EXPECT_FALSE((*usa).at(key)->empty());
  }
  // The free keys the screens use, and the same key set in both languages.
  for (const char* key : {"OptionGoogleSave", "OptionGoogleLoad", "OptionSaveLoadwarning", "SaveFailed"}) {
    EXPECT_TRUE(kor->contains(key)) << key;
    EXPECT_TRUE(usa->contains(key)) << key;
  }
  // Equal sizes, together with each Korean key being found in the English table, prove that the
  // key sets are identical.
  ASSERT_EQ(kor->size(), usa->size());
  for (const auto& [key, text] : *kor) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(usa->contains(key));
    EXPECT_EQ(Placeholders(text.value_or("")), Placeholders(usa->at(key).value_or("")));
    // Looks for a backslash followed by the letter n, not for a line break.
    EXPECT_EQ(text.value_or("").find("\\n"), std::string::npos) << "line breaks must be real after loading";
  }
  // Pinned by name because the comparison above would still pass if both languages lost the same
  // placeholder.
  EXPECT_EQ(Placeholders(*usa->at("BuyBoss")), (std::set<std::string>{"{0}", "{1}"}));
  EXPECT_EQ(Placeholders(*usa->at("RewardVideoDiamond")), (std::set<std::string>{"{0}"}));
}

TEST(TextTables, BackslashNBecomesALineBreakAndDamageIsReported) {
  // A raw string, so the parser receives \n and \t as two characters each and has to convert them
  // itself.
  auto table = TextManager::ParseTable(R"({"A": "one\ntwo", "B": "", "C": 3, "D": "tab\there"})");
  ASSERT_TRUE(table);
  EXPECT_EQ(*table->at("A"), "one\ntwo");
  EXPECT_EQ(*table->at("B"), "");
  EXPECT_FALSE(table->at("C").has_value());  // present, but not a text
  EXPECT_EQ(*table->at("D"), "tab\there");

  std::string why;
  EXPECT_FALSE(TextManager::ParseTable(R"({"A": "unterminated)", &why));
  EXPECT_FALSE(why.empty());
  // Well-formed JSON, but a list at the top level. The variable still holds the earlier message,
  // so the next check looks for a word that fits this failure instead of for any text.
  EXPECT_FALSE(TextManager::ParseTable(R"(["a", "b"])", &why));
  EXPECT_NE(why.find("object"), std::string::npos);
}

class Texts : public core_test::CoreTest {
 protected:
  /// Tables of our own in a scratch data folder.
  void UseTables(std::initializer_list<std::pair<const char*, const char*>> tables) {
    // The code "KOR" becomes Datas/Text_KOR.json. Once the root is moved, a language that was not
    // passed in has no table, which the fallback tests rely on.
    for (const auto& [code, json] : tables) resources_.Write(std::string("Datas/Text_") + code + ".json", json);
    engine::Resources::SetRoot(resources_.Path());
  }
  TextManager& texts() { return TextManager::Instance(); }
  // The code kept between starts, which can differ from the one in use while an override is
  // active.
  std::string Stored() { return engine::Settings().GetString("curcontry"); }

  // A member, so the files outlive UseTables and can still be read or removed later in the test.
  core_test::ScratchDir resources_;
};

TEST_F(Texts, FirstStartFollowsTheDeviceLocale) {
  struct Case {
    const char* locale;
    const char* code;    // code in use afterwards
    const char* sample;  // the text of MainButton01 then
  };
  const Case cases[] = {
      {"en_US.UTF-8", "USA", "Normal Mode"},
      {"fr_FR.UTF-8", "USA", "Normal Mode"},  // no French table: English, and USA is stored
      {"ko_KR.UTF-8", "KOR", "노멀 모드"},
      {"C", "KOR", "노멀 모드"},  // unreadable locale: Korean
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    // LC_ALL takes precedence over the other locale variables, so the machine's own settings do
    // not matter.
    core_test::ScopedEnv all("LC_ALL", c.locale);
    RestartApplication();
    // The previous case stored its code, and a stored code wins over the locale; without this each
    // later case would just repeat the first result.
    engine::Settings().DeleteKey("curcontry");
    texts().Init();
    EXPECT_EQ(texts().CurrentContryCode(), c.code);
    EXPECT_EQ(Stored(), c.code);
    EXPECT_EQ(texts().GetText(TextID::MainButton01), c.sample);
  }
}

TEST_F(Texts, TheChosenLanguageWinsOverTheDeviceOnTheNextStart) {
  core_test::ScopedEnv all("LC_ALL", "en_US.UTF-8");
  texts().Init();
  ASSERT_EQ(texts().CurrentContryCode(), "USA");
  texts().ChangeLanguage("KOR");  // chosen in the options
  EXPECT_EQ(texts().GetText(TextID::MainButton04), "상점");

  RestartApplication();
  texts().Init();
  // The locale is still English here, so Korean can only have come from the stored choice.
  EXPECT_EQ(texts().CurrentContryCode(), "KOR");
  texts().Init();  // once per process
  EXPECT_EQ(texts().CurrentContryCode(), "KOR");
}

TEST_F(Texts, EmptyTextsFallBackToKoreanAndMissingKeysReadEmpty) {
  // Each key covers one case: LackDiamond is empty in English, Tip01 is filled in both, OnlyKorean
  // is missing in English, and NotAText is a number without a Korean entry.
  UseTables({{"KOR", R"({"LackDiamond": "다이아몬드가 부족합니다.", "Tip01": "팁", "OnlyKorean": "한국어"})"},
             {"USA", R"({"LackDiamond": "", "Tip01": "Tip", "NotAText": 5})"}});
  core_test::ScopedEnv all("LC_ALL", "en_US.UTF-8");
  texts().Init();
  // Starts with leftover content so that the checks show the output being overwritten, also when
  // the lookup fails.
  std::string text = "stale";
  EXPECT_TRUE(texts().TryGetText("LackDiamond", text));
  EXPECT_EQ(text, "다이아몬드가 부족합니다.");
  EXPECT_EQ(texts().GetText(TextID::Tip01), "Tip");
  EXPECT_TRUE(texts().TryGetText("NotAText", text));  // present but not a text, nothing to fall back to
  EXPECT_EQ(text, "");
  EXPECT_FALSE(texts().TryGetText("OnlyKorean", text));  // only the current table decides what exists
  EXPECT_EQ(text, "");
  // In neither table: the result is an empty string, not an error.
  EXPECT_EQ(texts().GetText(TextID::Tip02), "");
}

TEST_F(Texts, MissingOrDamagedTablesKeepTheGameReadable) {
  // The Japanese table breaks off after the colon, so the file exists but cannot be parsed.
  UseTables({{"KOR", R"({"Tip01": "팁"})"}, {"USA", R"({"Tip01": "Tip"})"}, {"JPN", R"({"Tip01": )"}});
  texts().ChangeLanguage("KOR");
  engine::LogCapture log;
  texts().ChangeLanguage("JPN");  // damaged: logged, then English as for any country without a table
  EXPECT_TRUE(log.Contains("Datas/Text_JPN", engine::Logging::Level::err));
  EXPECT_EQ(texts().CurrentContryCode(), "USA");
  EXPECT_EQ(Stored(), "USA");

  // Takes away the file the fallback would load. The English table already in memory stays in use,
  // which the checks after the next change depend on.
  std::filesystem::remove(resources_.Path() / "Datas/Text_USA.json");
  texts().ChangeLanguage("DEU");  // neither DEU nor USA: nothing changes
  EXPECT_EQ(texts().CurrentContryCode(), "USA");
  EXPECT_EQ(texts().GetText(TextID::Tip01), "Tip");
  EXPECT_EQ(Stored(), "USA");

  EXPECT_EQ(TextManager::Instance().GetText(TextID::None), "");
}

TEST_F(Texts, TheLangSwitchIsUsedForTheRunWithoutBecomingTheChoice) {
  std::string error;
  // Refused for its form, while "XYZ" below has the right form but no table; the messages have to
  // tell the two apart.
  EXPECT_FALSE(texts().SetLanguageOverride("english", &error));
  EXPECT_NE(error.find("three-letter"), std::string::npos);
  EXPECT_FALSE(texts().SetLanguageOverride("XYZ", &error));
  EXPECT_NE(error.find("XYZ"), std::string::npos);

  // A stored choice that differs from the override, so the test can see both that the override
  // wins and that the setting is left as it was.
  engine::Settings().SetString("curcontry", "KOR");
  // Lower case is accepted and becomes "USA". Before Init the override is only noted; Init then
  // applies it.
  ASSERT_TRUE(texts().SetLanguageOverride("usa", &error));
  texts().Init();
  EXPECT_EQ(texts().CurrentContryCode(), "USA");
  EXPECT_EQ(texts().GetText(TextID::MainButton06), "Options");
  EXPECT_EQ(Stored(), "KOR");

  ASSERT_TRUE(texts().SetLanguageOverride("KOR"));  // after Init it applies at once
  EXPECT_EQ(texts().GetText(TextID::MainButton06), "옵션");
}

TEST_F(Texts, ChangeTextFillsItsLabelsAndShowsTheFoodShopExtra) {
  core_test::ScopedEnv all("LC_ALL", "en_US.UTF-8");
  texts().Init();
  auto* screen = engine::GameObject::Create("Screen");
  auto* title = engine::GameObject::Create("Title", screen)->AddComponent<engine::Label>();
  auto* food = engine::GameObject::Create("FishFood", screen)->AddComponent<engine::Label>();
  auto* extra = engine::GameObject::Create("Extra", screen);
  extra->SetActive(false);
  auto* gone = engine::GameObject::Create("Gone", screen)->AddComponent<engine::Label>();

  auto* change = screen->AddComponent<qb::ChangeText>();
  change->Add(title, TextID::FIshingPortButton01);
  change->Add(food, TextID::FIshingPortButton13);
  change->Add(gone, TextID::Tip01);
  // Held by id, unlike the labels above, which are passed as pointers.
  change->onlyFishingPort = extra->id();
  // Its entry stays registered after the label is gone, so SetButtonLan has to cope with a
  // destroyed label and still fill the others.
  engine::GameObject::Destroy(&gone->gameObject());
  Frame();

  change->SetButtonLan();
  EXPECT_EQ(title->text(), "My Port");
  EXPECT_EQ(food->text(), "Buy");
  EXPECT_TRUE(extra->activeSelf());

  // Hidden again first, so the last check shows that a Korean refresh does not bring it up as the
  // English one did.
  extra->SetActive(false);
  texts().ChangeLanguage("KOR");
  change->SetButtonLan();
  EXPECT_EQ(title->text(), "내 어항");
  EXPECT_FALSE(extra->activeSelf());
}

}  // namespace
