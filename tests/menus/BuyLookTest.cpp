// What the buy window and the wallet look like, drawn offscreen over a menu background. The pictures are
// written to $QB_SHOT_DIR when it is set, so they can be looked at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "BuyWalletFixture.h"
#include "engine/io/Resources.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Picture.h"
#include "engine/ui/SceneRenderer.h"
#include "menus/rewards/RandomItemDirection.h"
#include "menus/rewards/ShopVideoItemReward.h"
#include "ui/shared/DiamondCounter.h"

namespace {

using namespace menus_test;

// Draws the buy window, the wallet and the shop parts on an offscreen frame of 1080 x 1920 and
// checks a few pixels, texts and popup states. SetUp adds a background and a diamond counter to
// the canvas, so the windows lie over something like a real menu. A test opens a window through
// the base fixture, waits half a second or more, and calls Render, which creates the renderer on
// first use and keeps it until TearDown. Several pictures are drawn without a pixel check and are
// there to be looked at.
class BuyLookTest : public BuyWalletTest {
 protected:
  void SetUp() override {
    BuyWalletTest::SetUp();
    auto* canvas = engine::GameObject::FindWithTag("MainCanvas");
    auto* back = engine::GameObject::Create("Background", canvas);
    engine::RectTransform::Of(*back).Stretch();
    back->AddComponent<engine::Picture>("Textures/Backgrounds/Main_0");
    auto* anchor = engine::GameObject::Create("DiamondInfo", canvas);
    engine::RectTransform::Of(*anchor).Place({1, 1}, {-190, -80}, {320, 100});
    qb::CreateDiamondCounter(anchor);
  }
  void TearDown() override {
    engine::Engine::Reset();  // nothing may keep pictures of the renderer past it
    renderer_.reset();
    BuyWalletTest::TearDown();
  }
  // Returns the pixels of the second pass. The name only serves as the file name of the saved
  // picture, so it should differ between the shots.
  engine::PixelImage Render(const char* name) {
    // One renderer for the whole test: pictures keep what they loaded from it.
    if (!renderer_) {
      engine::RendererOptions o;
      o.dataRoot = engine::Resources::Root();
      renderer_ = engine::SdlRenderer::CreateOffscreen(o, 1080, 1920);
    }
    scene_.RenderFrame(*renderer_);  // the first pass measures the labels
    scene_.RenderFrame(*renderer_);
    if (const char* dir = std::getenv("QB_SHOT_DIR"))
      renderer_->SaveScreenshotPNG(std::string(dir) + "/" + name + ".png");
    return renderer_->ReadPixels();
  }
  /// Pixel at canvas coordinates around the screen centre (y up).
  static engine::Rgba8 At(const engine::PixelImage& img, float x, float y) {
    // One canvas unit is one pixel here and the centre is (540, 960), with y turned round: (-380,
    // -200) reads pixel (160, 1160). To stay on the image, x must lie within -540..539 and y
    // within -959..960.
    return img.At(static_cast<int>(540 + x), static_cast<int>(960 - y));
  }
  // Sum of the three channels, from 0 for black to 765 for white.
  static int Brightness(engine::Rgba8 p) { return p.r + p.g + p.b; }

 private:
  std::unique_ptr<engine::SdlRenderer> renderer_;
  engine::SceneRenderer scene_;
};

TEST_F(BuyLookTest, TheItemWindowShowsItsPartsOverADimmedScreen) {
  qb::BuyPopup* buy = OpenForItem(qb::ItemID::ItemC);
  ASSERT_NE(buy, nullptr);
  buy->OnClickPlus();
  buy->OnClickPlus();
  Wait(0.5);
  const engine::PixelImage img = Render("buy_item");
  // The buy button is gold, the video button green, the window dark blue, the screen around it dimmed.
  const engine::Rgba8 gold = At(img, 130 - 150, -470 + 40);
  // The colour checks compare channels with loose limits instead of exact values, so shading on a
  // button does not fail them. This sample is canvas point (-20, -430), pixel (520, 1390).
  EXPECT_GT(gold.r, 180);
  EXPECT_GT(gold.g, 120);
  EXPECT_LT(gold.b, 110);
  const engine::Rgba8 green = At(img, -250 - 90, -470 + 40);
  EXPECT_GT(green.g, green.r + 40);
  const engine::Rgba8 window = At(img, -380, -200);
  EXPECT_GT(window.b, window.r);
  // Pixel (20, 60), near the top left corner and away from the window, where only the dimmed
  // background shows.
  EXPECT_LT(Brightness(At(img, -520, 900)), 200) << "the dim backdrop covers the screen";
}

TEST_F(BuyLookTest, TheBallWindowAndTheWalletWindow) {
  ASSERT_NE(OpenForBall(qb::CharacterID::Character_003), nullptr);
  Wait(0.5);
  const engine::PixelImage ball = Render("buy_ball");
  const engine::Rgba8 gold = At(ball, 0, -470 + 40);
  EXPECT_GT(gold.r, 180) << "the buy button takes the middle of its row";

  // The refused purchase leads to a notice, and its Yes opens the wallet, so the window is reached
  // here the way a player gets to it.
  ASSERT_TRUE(Click("MainCanvas/BuyPopup/Window/BuyButton"));  // 60 > 50: not enough diamonds
  Frames(1);
  ASSERT_TRUE(Click("MainCanvas/NoticePopup/Window/Yes"));
  Wait(0.5);
  Render("wallet_window");
  EXPECT_TRUE(IsOpen(Popup::DiamondShopPopup));
}

TEST_F(BuyLookTest, TheWalletWindowWithItsVideoAndTheShopParts) {
  StartedHub();
  ASSERT_NE(popups().ShowPopup(Popup::DiamondShopPopup), nullptr);
  Wait(0.5);
  Render("wallet_window_video");
  // The wallet is closed first so that it does not lie over the parts drawn next.
  ASSERT_TRUE(Click("MainCanvas/DiamondShopPopup/Window/CloseButton"));
  Frames(1);

  auto* canvas = engine::GameObject::FindWithTag("MainCanvas");
  auto* reward = engine::Engine::Get().prefabs().Instantiate(std::string(qb::kShopVideoItemRewardTemplate), canvas);
  ASSERT_NE(reward, nullptr);
  engine::RectTransform::Of(*reward).SetAnchoredPosition({0, -700});
  auto* waiting = engine::Engine::Get().prefabs().Instantiate(std::string(qb::kShopVideoItemRewardTemplate), canvas);
  ASSERT_NE(waiting, nullptr);
  engine::RectTransform::Of(*waiting).SetAnchoredPosition({0, -500});
  // Only this copy is pressed and its video reported as finished; the one at -700 stays untouched,
  // so one picture shows the part in both states.
  waiting->GetComponent<qb::ShopVideoItemReward>()->OnClickReward();
  videos->Report(qb::IVideoAds::ShowResult::Finished);
  Wait(1.5);
  Render("shop_parts");
  auto* reveal = engine::Engine::Get().prefabs().Instantiate(std::string(qb::kRandomItemDirectionTemplate), canvas);
  ASSERT_NE(reveal, nullptr);
  // Sent after the reveal object exists, since the message carries the prize it is to show: the
  // icon path and the item's name.
  qb::MessageManager::Instance().Send<qb::MessageID::Shop_Open_RandomBox>(
      nullptr, qb::RandomBoxPrize{std::string("Textures/Icons/Icon_Item_002"), Item(qb::ItemID::ItemB).Name()});
  Wait(2);
  Render("reveal");
}

TEST_F(BuyLookTest, KoreanTextFitsTheWindow) {
  // The language is changed before the window opens, so its labels are filled in Korean from the
  // start. The check covers the wording; the fit is seen in the saved picture.
  qb::TextManager::Instance().ChangeLanguage("KOR");
  ASSERT_NE(OpenForItem(qb::ItemID::ItemB), nullptr);
  Wait(0.5);
  Render("buy_item_kor");
  EXPECT_EQ(TextAt("MainCanvas/BuyPopup/Window/BuyButton/Text"), "구매");
}

}  // namespace
