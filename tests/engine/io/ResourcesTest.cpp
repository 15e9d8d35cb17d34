/*
 * Checks how resource names turn into files below a data folder: which extensions are tried, how a
 * folder is listed, which paths are refused and how the root is chosen. The root is shared by the
 * whole process, so the fixture points it at a scratch folder and clears it again afterwards. The
 * lookup tests write files on disk and ask for them by names relative to that root, whereas
 * ChooseRoot takes its candidates as arguments and needs no fixture.
 */
#include "engine/io/Resources.h"

#include "TestUtil.h"
#include "engine/platform/LogCapture.h"

#include <quellbrand/BuildConfig.h>

#include <gtest/gtest.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

using test::ScratchDir;

class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() : root(dir / "data") {
    fs::create_directories(root);
    Resources::SetRoot(root);
  }
  ~ResourcesTest() override { Resources::SetRoot({}); }
  // Must stay declared before root: members are initialized in declaration order, and root is
  // built from dir. The root is a subfolder so that a test can put a file just outside it.
  ScratchDir dir;
  fs::path root;
};

struct LookupCase {
  std::vector<std::string> files;  // created under Datas/, content = file name
  std::string expected;            // content read for "Datas/Text_USA"; empty: not found
};

class TextLookup : public ResourcesTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(TextLookup, TriesNameAsGivenThenJsonTxtBytes) {
  for (const auto& f : GetParam().files) dir.Write("data/Datas/" + f, f);
  const auto text = Resources::ReadText("Datas/Text_USA");
  if (GetParam().expected.empty()) {
    EXPECT_EQ(text, std::nullopt);
    EXPECT_FALSE(Resources::Exists("Datas/Text_USA"));
  } else {
    EXPECT_EQ(text, GetParam().expected);
    EXPECT_TRUE(Resources::Exists("Datas/Text_USA"));
  }
}

// The first row shows the exact name beating .json. The next three each lack the previous winner,
// which gives the order .json, .txt, .bytes. The last row holds near misses: an extension that is
// not text, another language and a longer name.
INSTANTIATE_TEST_SUITE_P(
    Extensions, TextLookup,
    ::testing::Values(LookupCase{{"Text_USA", "Text_USA.json"}, "Text_USA"},
                      LookupCase{{"Text_USA.bytes", "Text_USA.txt", "Text_USA.json"}, "Text_USA.json"},
                      LookupCase{{"Text_USA.bytes", "Text_USA.txt"}, "Text_USA.txt"},
                      LookupCase{{"Text_USA.bytes"}, "Text_USA.bytes"},
                      LookupCase{{"Text_USA.png", "Text_KOR.json", "Text_USA_x.json"}, ""}));

TEST_F(ResourcesTest, FullPathTriesExtensionsInTheOrderGiven) {
  dir.Write("data/Textures/Icons/Icon_Item_001.png", "png");
  dir.Write("data/Textures/Icons/Icon_Item_001.svg", "svg");
  dir.Write("data/Sounds/FX_PlusBall.ogg", "ogg");
  // Both files exist, so only the order of the list decides which one is returned.
  EXPECT_EQ(Resources::FullPath("Textures/Icons/Icon_Item_001", {".svg", ".png"}),
            root / "Textures/Icons/Icon_Item_001.svg");
  EXPECT_EQ(Resources::FullPath("Textures/Icons/Icon_Item_001", {".png", ".svg"}),
            root / "Textures/Icons/Icon_Item_001.png");
  EXPECT_EQ(Resources::FullPath("Sounds/FX_PlusBall", {".wav", ".ogg"}), root / "Sounds/FX_PlusBall.ogg");
  // Without a list of extensions, .ogg is not guessed.
  EXPECT_EQ(Resources::FullPath("Sounds/FX_PlusBall"), std::nullopt);
  // A folder is not a file.
  EXPECT_EQ(Resources::FullPath("Sounds", {".wav"}), std::nullopt);
  EXPECT_TRUE(Resources::Exists("Sounds"));
}

TEST_F(ResourcesTest, FolderListingIsSortedByByteOrderAndSkipsNonText) {
  for (const char* f : {"b.json", "BossA_2", "BossA_10.txt", "_first.json", "a.bytes", "Z.json", ".hidden.json",
                        "picture.png", "sub/inner.json", "\xed\x95\x9c.json"}) {
    dir.Write(fs::path("data/Datas/BossInfo") / f, std::string("content of ") + f);
  }
  const auto texts = Resources::ReadAllTexts("Datas/BossInfo");
  std::vector<std::string> names;
  for (const auto& [name, text] : texts) names.push_back(name);
  // Names lose their extension and sort by byte value: "BossA_10" precedes "BossA_2" because '1'
  // is below '2', then come 'Z' (0x5A), '_' (0x5F), 'a' (0x61) and the Hangul name starting with
  // 0xED. The hidden file, the picture and the subfolder are left out.
  EXPECT_EQ(names, (std::vector<std::string>{"BossA_10", "BossA_2", "Z", "_first", "a", "b", "\xed\x95\x9c"}));
  ASSERT_EQ(texts.size(), names.size());
  EXPECT_EQ(texts[0].second, "content of BossA_10.txt");
  EXPECT_TRUE(Resources::ReadAllTexts("Datas/Nothing").empty());
}

TEST_F(ResourcesTest, PathsLeavingTheDataFolderAreRefused) {
  dir.Write("secret.json", "outside");
  dir.Write("data/Datas/ok.json", "inside");
  // secret.json really exists, so an empty result cannot be put down to a missing file. The fourth
  // path starts with two slashes: removing a single leading slash would still leave it absolute.
  const std::vector<std::string> paths = {"../secret", "Datas/../../secret", "../secret.json",
                                          "/" + (dir / "secret").string(), (dir / "secret").string()};
  for (const auto& path : paths) {
    SCOPED_TRACE(path);
    // A new capture for each path makes every path log its own refusal.
    LogCapture log;
    EXPECT_EQ(Resources::ReadText(path), std::nullopt);
    EXPECT_EQ(Resources::FullPath(path, {".json"}), std::nullopt);
    EXPECT_FALSE(Resources::Exists(path));
    EXPECT_TRUE(log.Contains("refused", Logging::Level::err));
  }
  LogCapture log;
  EXPECT_TRUE(Resources::ReadAllTexts("..").empty());
  EXPECT_TRUE(log.Contains("refused", Logging::Level::err));
  EXPECT_EQ(Resources::ReadText("Datas/ok"), "inside");
}

TEST(ResourcesRoot, ChoiceOrder) {
  ScratchDir dir;
  const fs::path over = dir / "override", exeDir = dir / "prefix/bin", beside = dir / "prefix/share/quellbrand";
  const fs::path source = dir / "source", install = dir / "install";
  fs::create_directories(exeDir);
  fs::create_directories(source);
  // The override folder was never created, yet it is chosen: an override wins without having to
  // exist.
  EXPECT_EQ(Resources::ChooseRoot(over, exeDir, source, install), over);
  EXPECT_EQ(Resources::ChooseRoot({}, exeDir, source, install), source);
  fs::create_directories(beside);
  // This folder is found relative to the executable, as ../share/quellbrand, and goes ahead of the
  // source folder once it exists.
  EXPECT_EQ(Resources::ChooseRoot({}, exeDir, source, install), beside);
  fs::remove_all(beside);
  fs::remove_all(source);
  // The install folder does not exist either; it is the last resort and is returned as it is.
  EXPECT_EQ(Resources::ChooseRoot({}, exeDir, source, install), install);
}

TEST(ResourcesRoot, BuildTreeUsesSourceData) {
  Resources::SetRoot({});
  EXPECT_EQ(Resources::Root(), fs::path(QUELLBRAND_SOURCE_DATA_DIR));
}

}  // namespace
}  // namespace engine
