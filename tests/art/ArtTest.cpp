// The shipped pictures (data/Textures, made by tools/make_art.py): each one is read by SDL2_image's SVG
// reader, the one the game draws with, and shows something at a large and a tiny size; each sticks to what
// that reader draws (anything else renders flat, wrong or not at all without an error); and every picture
// the game asks for by a fixed name is there.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/SvgSize.h"
#include "profile/Catalogues.h"

namespace {

namespace fs = std::filesystem;

fs::path DataDir() { return fs::path(QUELLBRAND_TEST_DIR).parent_path() / "data"; }
fs::path TexturesDir() { return DataDir() / "Textures"; }

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Picture {
  std::string name;  // resource path as the game names it, e.g. "Textures/Icons/Icon_Item_001"
  std::string text;
};

const std::vector<Picture>& ShippedPictures() {
  static const std::vector<Picture> pictures = [] {
    std::vector<Picture> out;
    for (const auto& e : fs::recursive_directory_iterator(TexturesDir())) {
      if (!e.is_regular_file() || e.path().extension() != ".svg") continue;
      std::string rel = fs::relative(e.path(), DataDir()).generic_string();
      rel.resize(rel.size() - 4);
      out.push_back({rel, ReadAll(e.path())});
    }
    std::sort(out.begin(), out.end(), [](const Picture& a, const Picture& b) { return a.name < b.name; });
    return out;
  }();
  return pictures;
}

struct Coverage {
  int width = 0, height = 0;
  double visible = 0;  // share of pixels with alpha above a quarter
};

/// Rasterises at about `longSide` pixels on the longer side; width 0 when the reader refused the file.
Coverage Raster(const std::string& text, int longSide, float nativeW, float nativeH) {
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  const bool wide = nativeW >= nativeH;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, wide ? longSide : 0, wide ? 0 : longSide);
  SDL_RWclose(rw);
  Coverage c;
  if (!s) return c;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!argb) return c;
  c.width = argb->w;
  c.height = argb->h;
  long visible = 0;
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x)
      if ((row[x] >> 24) > 64) ++visible;
  }
  c.visible = static_cast<double>(visible) / (static_cast<double>(argb->w) * argb->h);
  SDL_FreeSurface(argb);
  return c;
}

TEST(ShippedArt, ThereIsAFullSet) {
  // A generator run that silently stopped early would leave far fewer files.
  EXPECT_GT(ShippedPictures().size(), 600u);
}

TEST(ShippedArt, EveryPictureRastersAtLargeAndTinySizes) {
  for (const auto& pic : ShippedPictures()) {
    SCOPED_TRACE(pic.name);
    const auto native = engine::ParseSvgNativeSize(pic.text);
    ASSERT_TRUE(native.has_value()) << "no width/height or viewBox";
    const float longNative = std::max(native->x, native->y);
    for (const int longSide : {256, 24}) {
      const Coverage c = Raster(pic.text, longSide, native->x, native->y);
      ASSERT_GT(c.width, 0) << "SDL2_image could not read it at " << longSide << " px";
      // The raster keeps the picture's proportions.
      EXPECT_NEAR(c.width, std::max(1.0f, longSide * native->x / longNative), 1.0);
      EXPECT_NEAR(c.height, std::max(1.0f, longSide * native->y / longNative), 1.0);
      // Something is drawn: a picture that comes out empty lost its shapes to an unsupported feature.
      if (longSide == 256 || longNative <= 240) {
        EXPECT_GT(c.visible, 0.01) << "at " << longSide << " px";
      }
    }
  }
}

TEST(ShippedArt, UsesOnlyWhatTheSvgReaderDraws) {
  // nanosvg ignores these (or, for dashes, draws stray lines at some sizes); gradients in bounding-box
  // units come out flat.
  const char* unsupported[] = {"<text", "<filter", "<mask", "<clipPath", "<use", "<image", "<style", "<pattern",
                               "<symbol", "<foreignObject", "stroke-dasharray", "rgba(", "hsl(", "filter=", "mask=",
                               "clip-path="};
  const std::regex gradient(R"(<(linear|radial)Gradient\b[^>]*>)");
  const std::regex reference(R"(url\(#([^)]+)\))");
  const std::regex size(R"re(<svg[^>]*\swidth="([0-9.]+)"[^>]*\sheight="([0-9.]+)"[^>]*\sviewBox="0 0 ([0-9.]+) ([0-9.]+)")re");
  for (const auto& pic : ShippedPictures()) {
    SCOPED_TRACE(pic.name);
    for (const char* bad : unsupported) EXPECT_EQ(pic.text.find(bad), std::string::npos) << bad;
    for (std::sregex_iterator it(pic.text.begin(), pic.text.end(), gradient), end; it != end; ++it)
      EXPECT_NE(it->str().find("gradientUnits=\"userSpaceOnUse\""), std::string::npos) << it->str();
    // The reader resolves a paint server when it meets the shape, so it must be defined before.
    for (std::sregex_iterator it(pic.text.begin(), pic.text.end(), reference), end; it != end; ++it) {
      const auto def = pic.text.find("id=\"" + (*it)[1].str() + "\"");
      EXPECT_TRUE(def != std::string::npos && def < static_cast<std::size_t>(it->position())) << it->str();
    }
    // One picture unit is one native pixel: 9-slice borders are stated in those units.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(pic.text, m, size)) << "width, height and viewBox";
    EXPECT_EQ(m[1].str(), m[3].str());
    EXPECT_EQ(m[2].str(), m[4].str());
  }
}

bool Shipped(const std::string& resourcePath) { return fs::is_regular_file(DataDir() / (resourcePath + ".svg")); }

TEST(ShippedArt, CataloguePicturesExist) {
  qb::CharacterDataManager::ResetForTests();
  qb::ItemDataManager::ResetForTests();
  qb::SpecialItemDataManager::ResetForTests();
  int named = 0;
  for (const auto* ball : qb::CharacterDataManager::Instance().GetEnumerator()) {
    for (const std::string& p : {"Textures/Icons/" + ball->IconName, "Textures/Buttons/" + ball->ButtonIconName,
                                 "Textures/Buttons/" + ball->ButtonIconName + "_on"}) {
      EXPECT_TRUE(Shipped(p)) << p;
      ++named;
    }
  }
  for (const auto* item : qb::ItemDataManager::Instance().GetEnumerator()) {
    EXPECT_TRUE(Shipped("Textures/Icons/" + item->IconName)) << item->IconName;
    if (!item->ButtonName.empty()) {
      EXPECT_TRUE(Shipped("Textures/Buttons/" + item->ButtonName)) << item->ButtonName;
    }
    ++named;
  }
  for (const auto* special : qb::SpecialItemDataManager::Instance().GetEnumerator()) {
    EXPECT_TRUE(Shipped("Textures/Icons/" + special->IconName)) << special->IconName;
    ++named;
  }
  EXPECT_EQ(named, 10 * 3 + 5 + 2);  // ten balls, five item rows, two special items
}

TEST(ShippedArt, PicturesNamedByFixedPathsExist) {
  std::vector<std::string> wanted = {"Textures/Popup/Loading_Ball", "Textures/FishingPort/Button_On",
                                     "Textures/FishingPort/Button_Off", "Textures/FishingPort/btn_little_dragon",
                                     "Textures/FishingPort/DragonIcon"};
  // Dragon looks 0..4 of both kinds, and the frozen look 6 that both kinds show when dead.
  for (int look : {0, 1, 2, 3, 4, 6}) {
    const std::string n = std::to_string(look);
    wanted.push_back("Textures/FishingPort/dragon_Head/DragonHead_" + n);
    wanted.push_back("Textures/FishingPort/dragon_body/DragonBody_" + n);
    wanted.push_back("Textures/FishingPort/dragon_tail/DragonTail_" + n);
    if (look == 6) continue;
    wanted.push_back("Textures/FishingPort/No_DragonHead_" + n);
    wanted.push_back("Textures/FishingPort/dragon_body/No_DragonBody_" + n);
    wanted.push_back("Textures/FishingPort/dragon_tail/No_DragonTail_" + n);
  }
  // Boss score milestones, named by the milestone in decimal digits.
  for (long m = 10000; m <= 90000; m += 10000) wanted.push_back("Textures/BossScore/" + std::to_string(m));
  for (long m = 100000; m <= 1000000; m += 100000) wanted.push_back("Textures/BossScore/" + std::to_string(m));
  // Every shipped boss stage has its boss picture under its IconName (the stage file's name).
  int stages = 0;
  for (const auto& e : fs::directory_iterator(DataDir() / "Datas" / "BossInfo")) {
    if (e.path().extension() != ".json") continue;
    wanted.push_back("Textures/Boss/" + e.path().stem().string());
    ++stages;
  }
  EXPECT_GT(stages, 0);
  for (const auto& p : wanted) EXPECT_TRUE(Shipped(p)) << p;
}

}  // namespace
