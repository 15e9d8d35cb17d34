#pragma once
// The coupons this profile has redeemed, and redeeming one.
//
// The used codes live in a file of their own beside the profile files ("/Dragon_data_coupon"): JSON
// encrypted with the storage key, written atomically. Redeeming a code takes two writes, the coupon file
// and the profile file, so it goes in three steps that a kill at any point cannot pay twice or lose:
//   1. the coupon file records the code as used together with a pending grant and the value the profile
//      held before it (diamonds, that item's stock, or whether the ball is owned);
//   2. the grant goes into the profile, which is saved;
//   3. the coupon file drops the pending grant.
// A start that finds a pending grant compares the profile with the value before: unchanged, step 2 never
// reached the disk and the grant is paid now; changed, it did, and only step 3 is repeated.
// A file that cannot be read or holds what the game never writes is kept aside (".bad") as the profile
// files are, and the book starts empty. Process-wide, created on first use, main thread only; create it at
// start-up before anything else changes the profile, so a pending grant is judged against the profile it
// was written with.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/platform/DateTime.h"
#include "profile/CouponCode.h"

namespace qb {

class CouponBook {
 public:
  static constexpr std::string_view FILE_NAME = "Dragon_data_coupon";
  static constexpr std::uintmax_t MAX_FILE_BYTES = 1024 * 1024;

  /// The book, loaded (and any pending grant settled) on first use.
  static CouponBook& Instance();
  /// Drops it; the next Instance() loads it again from the current data directory.
  static void ResetForTests();

  enum class Outcome {
    Granted,      // the grant is in the profile
    AlreadyUsed,  // this profile redeemed the code before
    Refused,      // not a code, forged, expired, an unknown grant, a ball already owned, or not saved
  };
  struct Result {
    Outcome outcome = Outcome::Refused;
    coupon::Grant grant;  // what was (or would have been) granted, when the code was genuine
    std::string why;      // for the log
  };
  /// Checks `text` against the coupon key and `today`, then pays it once (see the steps above).
  Result Redeem(std::string_view text, engine::DateTime today);
  /// Redeem against a given public key (tests).
  Result Redeem(std::string_view text, engine::DateTime today, std::string_view publicKey);

  bool IsUsed(std::string_view id) const { return _used.contains(std::string(id)); }
  std::size_t UsedCount() const { return _used.size(); }
  bool HasPending() const { return _pending.has_value(); }
  const std::filesystem::path& path() const { return _path; }

  struct Pending {
    std::string id;
    coupon::Grant grant;
    int before = 0;
  };

  /// Checks codes against this key instead of the build's (in-process tests; empty = the build's again).
  static void UseKeyForTests(std::string publicKey);

  /// Where a redeem stops, as if the process had been killed there (tests).
  enum class StopPoint { None, AfterUsedMark, AfterGrant };
  static void StopForTests(StopPoint point);

 private:
  CouponBook();
  void Load();
  void SetAside(const std::string& reason);
  bool Write();
  /// The profile's value a pending grant is judged by.
  static int ValueBefore(const coupon::Grant& grant);
  /// Puts the grant in the profile and saves it.
  static void Pay(const coupon::Grant& grant);
  void SettlePending();

  std::filesystem::path _path;
  std::set<std::string> _used;
  std::optional<Pending> _pending;
  bool _writeBlocked = false;  // a damaged file that could not be kept aside is never overwritten
};

}  // namespace qb
