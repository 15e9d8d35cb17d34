// The coupon window: the field has the focus when it opens, OK and enter redeem what was typed and answer
// in a notice, diamonds tell the shop to play its effect, and Cancel closes.
#include <gtest/gtest.h>

#include "BuyWalletFixture.h"
#include "engine/input/Input.h"
#include "engine/io/SettingsStore.h"
#include "engine/io/Signature.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/TextField.h"
#include "menus/coupon/CouponInputPopup.h"
#include "profile/CouponBook.h"
#include "profile/CouponCode.h"

namespace {

using namespace menus_test;
using qb::MessageID;
using qb::coupon::GrantKind;

// Types coupon codes into the window through injected input and checks the notice, the grant and
// what the shop is told. The codes are made by the test itself: each test has its own key pair,
// the coupon book is given the public half, and Code signs with the private half. Closing and
// refocusing take effect over the following frames, so the checks come after Frames calls.
constexpr const char* kCouponWindow = "MainCanvas/CouponInputPopup";
constexpr const char* kCouponOK = "MainCanvas/CouponInputPopup/Window/OKButton";
constexpr const char* kCouponNotice = "MainCanvas/NoticePopup/Window/Text";
constexpr const char* kCouponNoticeOK = "MainCanvas/NoticePopup/Window/OK";

class CouponPopupTest : public BuyWalletTest {
 protected:
  void SetUp() override {
    BuyWalletTest::SetUp();
    qb::CouponBook::ResetForTests();
    // Without this the book would not accept the codes signed with the test's own key.
    qb::CouponBook::UseKeyForTests(key.publicKey);
  }
  // The key and the book are static and outlive the test, so both are put back before the base
  // fixture is torn down.
  void TearDown() override {
    qb::CouponBook::UseKeyForTests({});
    qb::CouponBook::ResetForTests();
    BuyWalletTest::TearDown();
  }
  // The last day lies 30 days ahead, so the code has not expired. The serial keeps codes of one
  // test apart.
  std::string Code(qb::coupon::Grant grant, int serial) const {
    const auto lastDay = engine::DateTime::Now().Date().AddDays(30);
    return *qb::coupon::Issue({grant, lastDay, static_cast<std::uint32_t>(serial)}, key.privateKey);
  }
  void Type(const std::string& text) {
    // The new input frame begins before the text is injected, so the text belongs to the frame
    // that runs next.
    engine::Input::Global().BeginFrame();
    engine::Input::Global().InjectText(text);
    Frames(1);
  }
  void Enter() {
    engine::Input::Global().BeginFrame();
    engine::Input::Global().InjectSubmit();
    Frames(1);
  }
  // Created with the fixture object, so it is ready when SetUp hands out the public half.
  engine::crypto::Ed25519KeyPair key = *engine::crypto::GenerateEd25519();
};

TEST_F(CouponPopupTest, TypedCodesAreAnsweredAndDiamondsTellTheShop) {
  ASSERT_NE(qb::OpenCouponInputPopup(), nullptr);
  Frames(1);
  ASSERT_NE(engine::TextField::Focused(), nullptr);
  EXPECT_TRUE(engine::Input::Global().TextInputWanted());

  // Taken before the item code, so the single update expected later also proves that the item code
  // sent none.
  const auto diamondUpdates = Sent(MessageID::User_Update_Diamond);
  // Kind, id and amount: three of item 2, which is ItemB.
  Type(Code({GrantKind::Item, 2, 3}, 1));
  ASSERT_TRUE(Click(kCouponOK));
  Frames(1);
  EXPECT_EQ(TextAt(kCouponNotice), Text(qb::TextID::CouponValid));
  EXPECT_EQ(user().GetItemCount(qb::ItemID::ItemB), 3);
  EXPECT_EQ(engine::Settings().GetInt("CouponUsed"), 0) << "no diamonds, no effect";
  EXPECT_EQ(engine::TextField::Focused(), nullptr) << "enter must not redeem again under the answer";
  ASSERT_TRUE(Click(kCouponNoticeOK));
  Frames(2);
  EXPECT_FALSE(Shown(kCouponWindow)) << "a granted code closes the window";

  qb::OpenCouponInputPopup();
  Frames(1);
  Type(Code({GrantKind::Diamonds, 0, 25}, 2));
  // The enter key takes the place of the OK button here, so both ways of redeeming are covered.
  Enter();
  Frames(1);
  EXPECT_EQ(TextAt(kCouponNotice), Text(qb::TextID::CouponValid));
  // 50 to start with plus the 25 of the code.
  EXPECT_EQ(user().Diamond(), 75);
  EXPECT_EQ(engine::Settings().GetInt("CouponUsed"), 1);
  EXPECT_EQ(Sent(MessageID::User_Update_Diamond), diamondUpdates + 1);
  ASSERT_TRUE(Click(kCouponNoticeOK));
  Frames(2);

  // A wrong code keeps the window, with the field focused again for a correction; Cancel closes it.
  qb::OpenCouponInputPopup();
  Frames(1);
  Type("NOT-A-CODE");
  ASSERT_TRUE(Click(kCouponOK));
  Frames(1);
  EXPECT_EQ(TextAt(kCouponNotice), Text(qb::TextID::CouponUseError));
  ASSERT_TRUE(Click(kCouponNoticeOK));
  Frames(2);
  EXPECT_TRUE(Shown(kCouponWindow));
  EXPECT_NE(engine::TextField::Focused(), nullptr);
  const auto closes = Sent(MessageID::Popup_Close);
  ASSERT_TRUE(Click("MainCanvas/CouponInputPopup/Window/CancelButton"));
  Frames(1);
  EXPECT_FALSE(Shown(kCouponWindow));
  EXPECT_EQ(Sent(MessageID::Popup_Close), closes + 1);
  // The request for text input has to end with the window.
  EXPECT_FALSE(engine::Input::Global().TextInputWanted());
}

}  // namespace
