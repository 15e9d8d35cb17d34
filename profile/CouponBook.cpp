/*
 * Redeems coupon codes, each once per profile, and keeps the record in an encrypted file. The
 * constructor loads that file and settles a grant an earlier run left unfinished, so a book handed
 * out by Instance is ready for new codes. Redeem has the code checked, notes it as used on disk,
 * pays through UserManager and then removes the note. Memory and file hold the same two things,
 * the used ids and at most one pending grant, and Write saves both in full every time.
 */
#include "profile/CouponBook.h"

#include <fmt/format.h>

#include <memory>

#include "engine/io/DataDirectory.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/platform/Logging.h"
#include "profile/Encrypt.h"
#include "profile/UserManager.h"

namespace qb {

namespace {

std::unique_ptr<CouponBook>& BookSlot() {
  static std::unique_ptr<CouponBook> book;
  return book;
}

// The stop point and the test key live outside the book, so they survive ResetForTests. A test can
// stop a redeem halfway, drop the book and watch the next one settle it.
CouponBook::StopPoint& BookStop() {
  static CouponBook::StopPoint point = CouponBook::StopPoint::None;
  return point;
}

std::string& BookTestKey() {
  static std::string key;
  return key;
}

// Two lower-case hex digits per payload byte. Upper case is refused, which leaves one spelling per
// code in the used set.
bool IsCouponId(const std::string& s) {
  return s.size() == coupon::PAYLOAD_BYTES * 2 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string DescribeGrant(const coupon::Grant& g) {
  switch (g.kind) {
    case coupon::GrantKind::Diamonds:
      return fmt::format("{} diamonds", g.count);
    case coupon::GrantKind::Item:
      return fmt::format("item {} x{}", g.id, g.count);
    case coupon::GrantKind::Ball:
      return fmt::format("ball {}", g.id);
  }
  // Reached only by a kind outside the enum; the switch has no default.
  return "?";
}

// Takes off line ends at the back only: "abc\r\n" becomes "abc", while one in the middle stays.
std::string TrimCouponLineEnd(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

}  // namespace

CouponBook& CouponBook::Instance() {
  auto& book = BookSlot();
  if (!book) book.reset(new CouponBook());
  return *book;
}

void CouponBook::ResetForTests() { BookSlot().reset(); }

void CouponBook::StopForTests(StopPoint point) { BookStop() = point; }

void CouponBook::UseKeyForTests(std::string publicKey) { BookTestKey() = std::move(publicKey); }

CouponBook::CouponBook() : _path(engine::DataDirectory::Path() / FILE_NAME) {
  Load();
  // Must follow Load, which is what fills _pending.
  SettlePending();
}

// Load calls this before it has assigned any member, so the book stays empty. If the file cannot
// be moved, writing is blocked, and Redeem then refuses new codes because its first Write fails.
void CouponBook::SetAside(const std::string& reason) {
  engine::log::Error("Coupon file '{}' is unreadable ({}); no coupon counts as used", _path.string(), reason);
  if (!engine::Files::SetAside(_path)) {
    _writeBlocked = true;
    engine::log::Error("Coupon file could not be kept aside; it will not be overwritten this session");
  }
}

void CouponBook::Load() {
  // No file is the normal state before the first redeem, not an error.
  if (!engine::Files::Exists(_path)) return;
  std::error_code ec;
  const auto size = std::filesystem::file_size(_path, ec);
  // The size is checked before reading, so a huge file is not pulled into memory. If the size
  // cannot be had, the read below decides.
  if (!ec && size > MAX_FILE_BYTES) return SetAside(fmt::format("{} bytes, more than a coupon file ever holds", size));
  const auto raw = engine::Files::ReadSaved(_path);
  if (!raw) return SetAside("the file cannot be read");
  std::string error;
  const auto plain = Encrypt::AESDecrypt256(TrimCouponLineEnd(*raw), ProfileStorageKey(), &error);
  if (!plain) return SetAside(error);
  const auto json = engine::ParseJsonObject(*plain, &error);
  if (!json) return SetAside(error);
  // Filled as locals and moved into the members at the very end, so a bad entry halfway leaves no
  // half-loaded book.
  std::set<std::string> used;
  std::optional<Pending> pending;
  // at() and get() throw on a missing key or a wrong type; the catch treats either as a damaged
  // file.
  try {
    if (!json->at("used").is_array()) return SetAside("the used codes are not a list");
    for (const auto& id : json->at("used")) {
      const std::string s = id.get<std::string>();
      if (!IsCouponId(s)) return SetAside("a used code is not a code's identity");
      used.insert(s);
    }
    // A missing key and a null both mean that nothing is pending; Write leaves the key out.
    if (json->contains("pending") && !json->at("pending").is_null()) {
      const auto& p = json->at("pending");
      Pending pend;
      pend.id = p.at("id").get<std::string>();
      const int kind = p.at("kind").get<int>();
      // The number is cast before its range is known. The check below tests kind for 1 to 3 before
      // it passes the grant to Payload.
      pend.grant = {static_cast<coupon::GrantKind>(kind), p.at("grantId").get<int>(), p.at("count").get<int>()};
      pend.before = p.at("before").get<int>();
      // A pending grant must be one a real code can carry, of a code marked used.
      coupon::Coupon check{pend.grant, coupon::FirstDay(), 0};
      if (!IsCouponId(pend.id) || !used.contains(pend.id) || kind < 1 || kind > 3 || !coupon::Payload(check) ||
          !coupon::GrantIsKnown(pend.grant) || pend.before < 0)
        return SetAside("the pending grant is not one a code carries");
      pending = std::move(pend);
    }
  } catch (const std::exception& e) {
    return SetAside(e.what());
  }
  _used = std::move(used);
  _pending = std::move(pending);
}

// Saves what the members hold now, so callers change them first and must undo that themselves on
// false, as Redeem does.
bool CouponBook::Write() {
  if (_writeBlocked) {
    engine::log::Error("Coupons not saved: the damaged file there could not be kept aside");
    return false;
  }
  engine::Json json = engine::Json::object();
  json["used"] = engine::Json::array();
  for (const auto& id : _used) json["used"].push_back(id);
  if (_pending) {
    json["pending"] = {{"id", _pending->id},
                       {"kind", static_cast<int>(_pending->grant.kind)},
                       {"grantId", _pending->grant.id},
                       {"count", _pending->grant.count},
                       {"before", _pending->before}};
  }
  const auto cipher = Encrypt::AESEncrypt256(json.dump(), ProfileStorageKey());
  // Without a cipher text the write is not attempted, so the file is left alone.
  if (!cipher || !engine::Files::WriteAtomic(_path, *cipher)) {
    engine::log::Error("Coupons not saved to '{}'", _path.string());
    return false;
  }
  return true;
}

// Must read the very value that Pay changes for the same kind, since SettlePending tells paid from
// unpaid by this number alone. A ball counts as 1 when owned and 0 when not.
int CouponBook::ValueBefore(const coupon::Grant& g) {
  UserManager& user = UserManager::Instance();
  switch (g.kind) {
    case coupon::GrantKind::Diamonds:
      return user.Diamond();
    case coupon::GrantKind::Item:
      return user.GetItemCount(static_cast<ItemID>(g.id));
    case coupon::GrantKind::Ball:
      return user.HasBall(static_cast<CharacterID>(g.id)) ? 1 : 0;
  }
  return 0;
}

// Every branch has to save before it returns, because Redeem drops the pending note right
// afterwards. AddDiamond does so itself; the other two need SaveDefaultData.
void CouponBook::Pay(const coupon::Grant& g) {
  UserManager& user = UserManager::Instance();
  switch (g.kind) {
    case coupon::GrantKind::Diamonds:
      user.AddDiamond(g.count);  // saves
      return;
    case coupon::GrantKind::Item:
      user.AddItem(static_cast<ItemID>(g.id), g.count, true);
      user.SaveDefaultData();
      return;
    case coupon::GrantKind::Ball:
      user.AddCharacter(static_cast<CharacterID>(g.id), true);
      user.SaveDefaultData();
      return;
  }
}

// Take a grant of 20 diamonds noted with 50 before. If the profile still has 50, the 20 are paid
// now; if it has 70, they had arrived and just the note goes.
void CouponBook::SettlePending() {
  if (!_pending) return;
  if (ValueBefore(_pending->grant) == _pending->before) {
    engine::log::Warn("A coupon's grant ({}) was cut short before the profile had it; it is paid now",
                      DescribeGrant(_pending->grant));
    Pay(_pending->grant);
  } else {
    engine::log::Info("A coupon's grant ({}) had reached the profile; its note is cleared",
                      DescribeGrant(_pending->grant));
  }
  _pending.reset();
  Write();
}

CouponBook::Result CouponBook::Redeem(std::string_view text, engine::DateTime today) {
  return Redeem(text, today, BookTestKey().empty() ? coupon::PublicKey() : BookTestKey());
}

// The outcome starts as Refused, so an early return that sets only why is a refusal.
CouponBook::Result CouponBook::Redeem(std::string_view text, engine::DateTime today, std::string_view publicKey) {
  Result r;
  coupon::Problem problem = coupon::Problem::None;
  const auto checked = coupon::Check(text, publicKey, today, &problem, &r.why);
  if (!checked) {
    r.why = fmt::format("{}: {}", coupon::ProblemName(problem), r.why);
    return r;
  }
  // Filled in before the refusals below, so the caller can see what the code was for.
  r.grant = checked->coupon.grant;
  // Comes before the ball test, so a ball's code entered twice is reported as used, not as a ball
  // already owned.
  if (IsUsed(checked->id)) {
    r.outcome = Outcome::AlreadyUsed;
    r.why = fmt::format("code {} was redeemed before", checked->id);
    return r;
  }
  // Read before anything is paid; it goes into the note on disk.
  const int before = ValueBefore(r.grant);
  // An owned ball would read 1 both before and after payment, so the pending note could not show
  // whether the grant had arrived.
  if (r.grant.kind == coupon::GrantKind::Ball && before == 1) {
    r.why = fmt::format("ball {} is owned already; the code stays unused", r.grant.id);
    return r;
  }
  // Step 1: used, with the grant pending. Nothing is paid unless this is on disk.
  _used.insert(checked->id);
  _pending = Pending{checked->id, r.grant, before};
  // On failure both members are put back, so the same code can be tried again later in this
  // session.
  if (!Write()) {
    _used.erase(checked->id);
    _pending.reset();
    r.why = "the coupon file could not be written; nothing was granted";
    return r;
  }
  // Returns with the note still pending and the outcome still Refused, which leaves the file as a
  // kill at this point would.
  if (BookStop() == StopPoint::AfterUsedMark) return r;
  Pay(r.grant);  // step 2
  if (BookStop() == StopPoint::AfterGrant) return r;
  _pending.reset();  // step 3; should it fail, the next start clears the note
  // The result is not checked: the grant is in the profile by now, so the outcome is Granted
  // either way.
  Write();
  r.outcome = Outcome::Granted;
  r.why = fmt::format("code {} granted {}", checked->id, DescribeGrant(r.grant));
  return r;
}

}  // namespace qb
