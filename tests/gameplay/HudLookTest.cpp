// What the overlay and the end windows draw, on an offscreen frame of the real scene: the score is
// legible where the HUD puts it and each window covers the board. QB_HUD_SHOTS=<folder> also writes
// the frames as PNG files there, for a look by eye.
#include <cstdlib>
#include <filesystem>

#include "HudTestSupport.h"
#include "engine/io/Resources.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/SceneRenderer.h"
#include "gameplay/hud/HudLayout.h"

namespace {

using namespace hudtest;
using qb::ModeType;

class HudLookTest : public HudSceneTest {
 protected:
  void SetUp() override {
    HudSceneTest::SetUp();
    // QB_HUD_LANG=KOR draws the frames in another language.
    if (const char* lang = std::getenv("QB_HUD_LANG")) qb::TextManager::Instance().SetLanguageOverride(lang);
  }
  /// Renders the frame at the window's default size (half the logical screen).
  engine::PixelImage Render(const char* name) {
    // One renderer for the whole test: pictures keep what they loaded through it.
    if (!renderer) {
      engine::RendererOptions o;
      o.dataRoot = engine::Resources::Root();
      renderer = engine::SdlRenderer::CreateOffscreen(o, kW, kH);
    }
    auto& r = renderer;
    engine::SceneRenderer s;
    s.RenderFrame(*r);
    if (const char* dir = std::getenv("QB_HUD_SHOTS")) {
      std::filesystem::create_directories(dir);
      r->SaveScreenshotPNG((std::filesystem::path(dir) / (std::string(name) + ".png")).string());
    }
    return r->ReadPixels();
  }
  /// Bright pixels (text and glyphs) in a box given in logical px from the top left.
  static int Bright(const engine::PixelImage& image, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0 / 2; y < y1 / 2; ++y)
      for (int x = x0 / 2; x < x1 / 2; ++x) {
        const auto p = image.At(x, y);
        n += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
      }
    return n;
  }
  /// Pixels brighter than the panels (white or gold text) in a box, logical px from the top left.
  static int Lit(const engine::PixelImage& image, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0 / 2; y < y1 / 2; ++y)
      for (int x = x0 / 2; x < x1 / 2; ++x) n += Luma(image, x * 2, y * 2) > 170 ? 1 : 0;
    return n;
  }
  static int Luma(const engine::PixelImage& image, int x, int y) {
    const auto p = image.At(x / 2, y / 2);
    return (p.r * 3 + p.g * 6 + p.b) / 10;
  }
  static constexpr int kW = 540, kH = 960;
  decltype(engine::SdlRenderer::CreateOffscreen(engine::RendererOptions{}, 1, 1)) renderer;
};

TEST_F(HudLookTest, TheScoreReadsInTheTopBarOfBothLayouts) {
  for (ModeType mode : {ModeType::Normal, ModeType::Item}) {
    qb::UserManager::Instance().SetItemModeBestScore(1234);
    Start(mode);
    Shoot(-30);
    ASSERT_TRUE(FinishVolley());
    const auto image = Render(mode == ModeType::Item ? "hud_item" : "hud_normal");
    // The score's digits, white on the dark bar.
    EXPECT_GT(Bright(image, 380, 70, 700, 180), 150);
    // The pause glyph in its corner button.
    EXPECT_GT(Bright(image, 60, 80, 130, 140), 40);
  }
}

TEST_F(HudLookTest, TheGameOverScreenAndThePauseWindowCoverTheBoard) {
  qb::UserManager::Instance().AddDiamond(27);
  Start();
  LoseAndWait();
  Frames(40);
  const auto over = Render("game_over");
  EXPECT_GT(Lit(over, 200, 440, 880, 600), 300);  // the final score, large
  ASSERT_TRUE(Click("MainCanvas/GameOver/ContinueButton"));
  ASSERT_TRUE(RunUntilState(RunState::Aiming, 600));
  ASSERT_TRUE(Click("MainCanvas/HUD/NormalMode/PauseButton"));
  Frames(1);
  const auto pause = Render("pause");
  // The field's middle lies under the window's panel; the dim darkens the edges.
  EXPECT_LT(Luma(pause, 40, 960), 60);
}

TEST_F(HudLookTest, TheRewardAndTheQuitWindow) {
  Start(ModeType::Normal, qb::CharacterID::Character_002);
  AnnounceGameOver(4321, 9876, 57);
  Frames(40);
  Render("game_over_reward");
  ASSERT_TRUE(Click("MainCanvas/GameOver/ContinueButton"));
  Frames(2);
  auto* end = qb::PopupManager::Instance()->ShowPopup(qb::PopupManager::Popup::GameEnd);
  ASSERT_NE(end, nullptr);
  Frames(1);
  const auto image = Render("game_end");
  EXPECT_GT(Bright(image, 200, 840, 880, 1000), 100);  // the question
}

}  // namespace

namespace {

TEST_F(HudLookTest, TheRecordBannerCrossesTheBoardAndTheShadeDimsTheHudWhileAiming) {
  Start(ModeType::Normal, qb::CharacterID::Character_002);
  qb::MessageManager::Instance().Send<MessageID::Play_Score_New_Record>();
  Frames(30);  // in the middle of its stay
  const auto banner = Render("new_record");
  EXPECT_GT(Luma(banner, 540, 960 - static_cast<int>(qb::hudlayout::BANNER_Y)), 120);
  Frames(60);
  EXPECT_FALSE(Shown("MainCanvas/HUD/NewRecord"));
  const engine::Vec2 p = OffsetPressFor(-25);
  Down(p);
  Move(p + engine::Vec2{-60, 0});
  const auto aiming = Render("aiming");
  const auto idleTop = Luma(banner, 80, 108);
  EXPECT_LT(Luma(aiming, 80, 108), idleTop);  // the pause button under the shade
}

}  // namespace
