// Text: fonts found through fontconfig with Hangul, measured and drawn at the target's pixel size,
// rendered once per (text, size, weight) and tinted per draw.
#include "RenderTestSupport.h"

#include "engine/render/FontLocator.h"

#include <cstdlib>

namespace engine {
namespace {
using namespace engine::test;

// Lit pixel bounding box.
struct Box {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  bool Empty() const { return x1 < 0; }
};
Box LitBox(const PixelImage& img) {
  Box b;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (IsLit(img.At(x, y))) b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
  return b;
}

// Restores an environment variable when the test ends.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) old_ = v, had_ = true;
  }
  ~EnvGuard() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(TextTest, DefaultFontsComeFromFontconfigAndCoverHangul) {
  EnvGuard a("QUELLBRAND_FONT"), b("QUELLBRAND_FONT_BOLD");
  unsetenv("QUELLBRAND_FONT");
  unsetenv("QUELLBRAND_FONT_BOLD");
  FontCache fonts;
  ASSERT_TRUE(fonts.Face(false));
  ASSERT_TRUE(fonts.Face(true));
  EXPECT_NE(fonts.Face(false)->file.find("NanumGothic"), std::string::npos) << fonts.Face(false)->file;
  EXPECT_NE(fonts.Face(true)->file.find("NanumGothicBold"), std::string::npos) << fonts.Face(true)->file;
  EXPECT_FALSE(fonts.Face(true)->embolden);  // a real bold face, not a thickened regular one
  for (bool bold : {false, true}) {
    EXPECT_TRUE(fonts.HasGlyph(U'한', bold));
    EXPECT_TRUE(fonts.HasGlyph(U'글', bold));
    EXPECT_TRUE(fonts.HasGlyph(U'L', bold));
  }
}

TEST(TextTest, FontCanBeOverriddenBySettingOrEnvironment) {
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(dejavu)) GTEST_SKIP() << "fonts-dejavu-core not installed";
  EnvGuard a("QUELLBRAND_FONT"), b("QUELLBRAND_FONT_BOLD");
  unsetenv("QUELLBRAND_FONT_BOLD");

  setenv("QUELLBRAND_FONT", dejavu.c_str(), 1);
  ResolvedFonts env = ResolveFonts({});
  ASSERT_TRUE(env.regular && env.bold);
  EXPECT_EQ(env.regular->file, dejavu);
  EXPECT_FALSE(env.regular->hasHangul);
  EXPECT_EQ(env.bold->file, dejavu);  // no bold given: the same file, thickened
  EXPECT_TRUE(env.bold->embolden);

  // A setting wins over the environment; a pattern is matched by fontconfig.
  ResolvedFonts setting = ResolveFonts({"DejaVu Sans", ""});
  ASSERT_TRUE(setting.regular && setting.bold);
  EXPECT_NE(setting.regular->file.find("DejaVuSans"), std::string::npos);
  EXPECT_NE(setting.bold->file.find("DejaVuSans-Bold"), std::string::npos);
  EXPECT_FALSE(setting.bold->embolden);

  // A wrong path is reported and falls back to the default face instead of leaving no text.
  unsetenv("QUELLBRAND_FONT");
  EXPECT_FALSE(LocateFont("/no/such/font.ttf", false));
  ResolvedFonts typo = ResolveFonts({"/no/such/font.ttf", ""});
  ASSERT_TRUE(typo.regular && typo.bold);
  EXPECT_NE(typo.regular->file.find("NanumGothic"), std::string::npos);
}

TEST(TextTest, HangulAndLatinBothRender) {
  for (bool bold : {false, true}) {
    SCOPED_TRACE(bold ? "bold" : "regular");
    auto r = MakeOffscreen({600, 200}, 600, 200);
    r->BeginFrame();
    const TextMetrics hangul = r->MeasureText("한글 ", 48, bold);
    const TextMetrics all = r->MeasureText("한글 Latin", 48, bold);
    ASSERT_GT(hangul.width, 40);
    ASSERT_GT(all.width, hangul.width + 60);
    r->DrawText("한글 Latin", 48, bold, Color::White(), 10, 50);
    const PixelImage img = r->ReadPixels();
    const int top = 50, bottom = 50 + static_cast<int>(all.height);
    const int split = 10 + static_cast<int>(hangul.width);
    // Real glyphs cover a good share of their box; an empty or missing glyph does not.
    EXPECT_GT(Coverage(img, 10, top, split, bottom), 0.08);
    EXPECT_GT(Coverage(img, split, top, 10 + static_cast<int>(all.width), bottom), 0.08);
    const Box box = LitBox(img);
    EXPECT_GE(box.x0, 10);
    EXPECT_LE(box.x1, 10 + static_cast<int>(all.width) + 1);
    EXPECT_GE(box.y0, top);
    EXPECT_LE(box.y1, bottom);
  }
}

TEST(TextTest, BoldIsHeavierThanRegular) {
  auto r = MakeOffscreen({600, 200}, 600, 200);
  r->BeginFrame();
  r->DrawText("굵은 Bold 123", 40, false, Color::White(), 10, 20);
  r->DrawText("굵은 Bold 123", 40, true, Color::White(), 10, 110);
  const PixelImage img = r->ReadPixels();
  EXPECT_GT(Coverage(img, 0, 100, 600, 200), Coverage(img, 0, 0, 600, 100) * 1.15);
}

TEST(TextTest, TextIsMeasuredAndDrawnAtTheTargetResolution) {
  auto full = MakeOffscreen({1080, 1920}, 1080, 1920);
  auto half = MakeOffscreen({1080, 1920}, 540, 960);
  EXPECT_EQ(half->FontPixelSize(60), 30);
  const TextMetrics a = full->MeasureText("Score 12345", 60, false);
  const TextMetrics b = half->MeasureText("Score 12345", 60, false);
  // Logical sizes agree (up to hinting) although the halves use a 30 px font.
  EXPECT_NEAR(a.width, b.width, a.width * 0.06);
  EXPECT_NEAR(a.height, b.height, 3);
  EXPECT_GT(a.height, 60);
  EXPECT_LT(a.height, 100);
  EXPECT_GT(a.ascent, 40);
  EXPECT_LT(a.ascent, a.height);

  half->BeginFrame();
  half->DrawText("Score 12345", 60, false, Color::White(), 100, 100);
  const Box box = LitBox(half->ReadPixels());
  ASSERT_FALSE(box.Empty());
  EXPECT_GE(box.x0, 50);
  EXPECT_NEAR(box.x1 - box.x0 + 1, b.width * 0.5f, 4);  // glyph ink spans nearly the measured width
  EXPECT_LE(box.y1, 50 + b.height * 0.5f + 1);

  const TextMetrics empty = full->MeasureText("", 60, false);
  EXPECT_EQ(empty.width, 0);
  EXPECT_EQ(empty.height, a.height);
}

TEST(TextTest, ALabelIsRenderedOnceAndTintedPerDraw) {
  auto r = MakeOffscreen({300, 300}, 300, 300);
  for (int frame = 0; frame < 5; ++frame) {
    r->BeginFrame();
    r->DrawText("HP 100", 40, true, Color{1, 0, 0, 1}, 10, 10);
    r->DrawText("HP 100", 40, true, Color{0, 0, 1, 1}, 10, 110);
    r->DrawText("HP 100", 40, true, Color{1, 1, 1, 0.5f}, 10, 210);
    r->EndFrame();
  }
  EXPECT_EQ(r->Texts().GetStats().renders, 1);
  EXPECT_EQ(r->Texts().GetStats().hits, 14);
  const PixelImage img = r->ReadPixels();
  EXPECT_GT(Coverage(img, 0, 0, 300, 100, IsRed), 0.03);
  EXPECT_EQ(Coverage(img, 0, 0, 300, 100, IsBlue), 0.0);
  EXPECT_GT(Coverage(img, 0, 100, 300, 200, IsBlue), 0.03);
  int brightest = 0;
  for (int y = 200; y < 300; ++y)
    for (int x = 0; x < 300; ++x) brightest = std::max<int>(brightest, img.At(x, y).g);
  EXPECT_NEAR(brightest, 128, 3);  // half alpha over black
}

TEST(TextTest, TextCacheDropsLeastRecentlyUsedLines) {
  auto r = MakeOffscreen({300, 300}, 300, 300);
  TextCache cache(r->Sdl(), r->Fonts(), 3);
  for (const char* t : {"one", "two", "three", "four"}) ASSERT_NE(cache.Get(t, 20, false), nullptr);
  ASSERT_NE(cache.Get("one", 20, false), nullptr);  // touch: now the most recent
  cache.BeginFrame();
  EXPECT_EQ(cache.GetStats().live, 3);
  const int renders = cache.GetStats().renders;
  cache.Get("one", 20, false);
  cache.Get("four", 20, false);
  EXPECT_EQ(cache.GetStats().renders, renders);  // both kept
  cache.Get("two", 20, false);
  EXPECT_EQ(cache.GetStats().renders, renders + 1);  // the oldest one went
  EXPECT_EQ(cache.Get("", 20, false), nullptr);
}

// An outlined line drawn as one kept picture looks as its copies drawn one by one do, wherever it falls
// between pixels; a changed look (the high-contrast switch: other colours, a thicker ring) is a new picture.
TEST(TextTest, AnOutlinedLineIsComposedOnceAndLooksAsItsCopies) {
  struct Case {
    const char* name;
    int targetWidth;  // logical 400 wide
    Color fill;
    TextOutline outline;
    float x, y;
  };
  const Case cases[] = {
      {"thin ring", 400, Color::White(), {Color{0.04f, 0.06f, 0.13f, 0.9f}, 2.8f, false}, 20, 30},
      {"between pixels", 400, Color::White(), {Color{0.04f, 0.06f, 0.13f, 0.9f}, 2.8f, false}, 20.4f, 30.6f},
      {"half-size target", 200, Color::White(), {Color{0.04f, 0.06f, 0.13f, 0.9f}, 2.3f, false}, 21.3f, 30.7f},
      {"thick ring", 400, Color{0, 0, 0, 1}, {Color::White(), 6.4f, true}, 20, 30.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int h = c.targetWidth / 2;
    auto composed = MakeOffscreen({400, 200}, c.targetWidth, h);
    auto copies = MakeOffscreen({400, 200}, c.targetWidth, h);
    for (int frame = 0; frame < 3; ++frame) {
      composed->BeginFrame(Color{0.8f, 0.4f, 0.2f, 1});
      composed->DrawTextOutlined("1234567", 40, true, c.fill, c.outline, c.x, c.y);
      composed->EndFrame();
    }
    copies->BeginFrame(Color{0.8f, 0.4f, 0.2f, 1});
    copies->Renderer::DrawTextOutlined("1234567", 40, true, c.fill, c.outline, c.x, c.y);
    const PixelImage a = composed->ReadPixels(), b = copies->ReadPixels();
    ASSERT_EQ(a.pixels.size(), b.pixels.size());
    int worst = 0;
    long changed = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
      const int d = std::max({std::abs(a.pixels[i].r - b.pixels[i].r), std::abs(a.pixels[i].g - b.pixels[i].g),
                              std::abs(a.pixels[i].b - b.pixels[i].b)});
      worst = std::max(worst, d);
      changed += d > 0 ? 1 : 0;
    }
    EXPECT_LE(worst, 8);  // rounding of the blends, nothing moved
    EXPECT_GT(Coverage(a, 0, 0, c.targetWidth, h, [](Rgba8 p) { return p.r < 120 || p.r > 230; }), 0.02);
    EXPECT_EQ(composed->OutlinedTexts().GetStats().composed, 1);
    EXPECT_EQ(composed->OutlinedTexts().GetStats().hits, 2);
    EXPECT_EQ(composed->Texts().GetStats().renders, 0);  // no copy drawn on its own

    TextOutline other = c.outline;
    other.color = Color{1, 0, 0, 1};
    composed->BeginFrame();
    composed->DrawTextOutlined("1234567", 40, true, c.fill, other, c.x, c.y);
    EXPECT_EQ(composed->OutlinedTexts().GetStats().composed, 2);
  }
}

TEST(TextTest, ATranslucentOutlinedLineIsDrawnAsItsCopies) {
  auto r = MakeOffscreen({400, 200}, 400, 200);
  auto copies = MakeOffscreen({400, 200}, 400, 200);
  const TextOutline outline{Color{0, 0, 0, 0.45f}, 3, false};
  r->BeginFrame(Color::White());
  r->DrawTextOutlined("88", 40, true, Color{1, 0, 0, 0.5f}, outline, 20, 30);
  copies->BeginFrame(Color::White());
  copies->Renderer::DrawTextOutlined("88", 40, true, Color{1, 0, 0, 0.5f}, outline, 20, 30);
  EXPECT_EQ(r->OutlinedTexts().GetStats().composed, 0);
  EXPECT_EQ(r->ReadPixels().pixels, copies->ReadPixels().pixels);
}

}  // namespace
}  // namespace engine
