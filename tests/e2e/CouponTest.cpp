// Coupons typed into the coupon window of the real game: a good code pays once (also after a restart),
// forged and expired codes are refused. The codes are signed here with a key made for the test; the game
// is told its public half through the environment, which only a build made with
// QUELLBRAND_COUPON_KEY_FROM_ENV accepts.
#include <gtest/gtest.h>
#include <quellbrand/BuildConfig.h>

#include <string>

#include "GameProcess.h"
#include "engine/io/Crypto.h"
#include "engine/io/Signature.h"
#include "engine/platform/DateTime.h"
#include "profile/CouponCode.h"

namespace {

using e2e::GameProcess;
using qb::coupon::GrantKind;

constexpr const char* kOK = "MainCanvas/CouponInputPopup/Window/OKButton";
constexpr const char* kCancel = "MainCanvas/CouponInputPopup/Window/CancelButton";
constexpr const char* kNoticeOK = "MainCanvas/NoticePopup/Window/OK";

std::string Code(const engine::crypto::Ed25519KeyPair& key, qb::coupon::Grant grant, int lastYear) {
  return *qb::coupon::Issue({grant, *engine::DateTime::FromFields(lastYear, 1, 1), 77}, key.privateKey);
}

/// Opens the window, enters the code (typed, or typed and sent with enter), answers the notice after a dump.
std::string Attempt(const std::string& code, const std::string& dump, bool enter = false) {
  std::string s = "popup CouponInputPopup\nframes 2\ntype " + code + "\n";
  s += enter ? "key enter\n" : std::string("click ") + kOK + "\n";
  s += "frames 2\ndump " + dump + "\nclick " + kNoticeOK + "\nframes 2\n";
  return s;
}

TEST(Coupons, TypedCodesPayOnceAndBadOnesAreRefused) {
#if !QUELLBRAND_COUPON_KEY_FROM_ENV
  GTEST_SKIP() << "needs a build with -DQUELLBRAND_COUPON_KEY_FROM_ENV=ON (scripts/test makes one)";
#endif
  const auto key = *engine::crypto::GenerateEd25519();
  const auto other = *engine::crypto::GenerateEd25519();
  const std::string good = Code(key, {GrantKind::Diamonds, 0, 40}, 2190);
  const std::string forged = Code(other, {GrantKind::Diamonds, 0, 40}, 2190);
  const std::string expired = Code(key, {GrantKind::Item, 1, 3}, 2021);
  const std::string ball = Code(key, {GrantKind::Ball, 6, 1}, 2190);
  std::string goodRetyped;  // lower case, groups split by spaces: the same coupon
  for (char c : good) goodRetyped += c == '-' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::vector<std::string> env = {"QUELLBRAND_COUPON_PUBLIC_KEY=" + engine::crypto::ToHex(key.publicKey),
                                        "LANG=en_US.UTF-8"};
  const std::vector<std::string> lang = {"--lang", "USA"};

  GameProcess g;
  std::string script = "scene MainScene 30\nframes 5\n";
  script += Attempt(good, "valid.json");
  script += "dump closed.json\n";
  script += Attempt(goodRetyped, "again.json", true);
  script += "click " + std::string(kCancel) + "\nframes 2\n";
  script += Attempt(forged, "forged.json");
  script += "click " + std::string(kCancel) + "\nframes 2\n";
  script += Attempt(expired, "expired.json");
  // An answer closed with the back key leaves the window working.
  script +=
      "click " + std::string(kOK) + "\nframes 2\nkey back\nframes 2\nclick " + kOK + "\nframes 2\ndump back.json\n";
  script += "click " + std::string(kNoticeOK) + "\nframes 2\nclick " + kCancel + "\nframes 2\n";
  script += Attempt(ball, "ball.json", true);
  script += "popup CouponInputPopup\nframes 2\nclick " + std::string(kCancel) + "\nframes 2\ndump cancelled.json\n";
  auto path = g.WriteScript("coupons.txt", script);
  std::vector<std::string> args = {"--headless", "--script", path.string()};
  args.insert(args.end(), lang.begin(), lang.end());
  auto r = g.Run(args, env);
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const struct {
    const char* dump;
    const char* notice;
    int diamonds;
  } expected[] = {
      {"valid.json", "Coupon accepted!\nYour reward has been added.", 90},
      {"again.json", "This coupon has already been used.", 90},
      {"forged.json", "This coupon code cannot be used.\nPlease check it and try again.", 90},
      {"expired.json", "This coupon code cannot be used.\nPlease check it and try again.", 90},
      {"back.json", "This coupon code cannot be used.\nPlease check it and try again.", 90},
      {"ball.json", "Coupon accepted!\nYour reward has been added.", 90},
  };
  for (const auto& e : expected) {
    const auto d = g.ReadJson(e.dump);
    EXPECT_EQ(d.at("notice"), e.notice) << e.dump;
    EXPECT_EQ(d.at("profile").at("diamonds"), e.diamonds) << e.dump;
    EXPECT_EQ(d.at("popups"), (nlohmann::json{"CouponInputPopup", "NoticePopup"})) << e.dump;
  }
  EXPECT_EQ(g.ReadJson("expired.json").at("profile").at("itemCounts").at("ItemA"), 0);
  EXPECT_EQ(g.ReadJson("closed.json").at("popups"), nlohmann::json::array());  // a granted code closes it
  const auto last = g.ReadJson("cancelled.json");
  EXPECT_EQ(last.at("popups"), nlohmann::json::array());
  EXPECT_EQ(last.at("coupons").at("used"), 2);
  EXPECT_EQ(last.at("profile").at("balls"), (nlohmann::json{"Character_001", "Character_006"}));
  // The used codes outlive the process: the good code is refused after a restart.
  auto again = g.WriteScript("restart.txt", "scene MainScene 30\nframes 5\n" + Attempt(good, "restart.json"));
  args[2] = again.string();
  r = g.Run(args, env);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(g.ReadJson("restart.json").at("notice"), "This coupon has already been used.");
  EXPECT_EQ(g.ReadJson("restart.json").at("profile").at("diamonds"), 90);
  // Without the test key the game's own key rejects the code as forged.
  auto own = g.WriteScript("own.txt", "scene MainScene 30\nframes 5\n" + Attempt(ball, "own.json"));
  args[2] = own.string();
  r = g.Run(args, {"QUELLBRAND_COUPON_PUBLIC_KEY="});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(g.ReadJson("own.json").at("notice"), "This coupon code cannot be used.\nPlease check it and try again.");
}

}  // namespace
