/*
 * Stores payments together with small text notes in the settings, so that a step cut short can be
 * recognised and completed, undone or skipped. The notes are compared with the digest of the run
 * save on disk, the diamond balance, an item count or the turn number. During play the pay
 * functions write the notes, and StageSaveManager::Save calls RunSaved to close a continue.
 * RepairAtStart settles leftovers and has to run before the saved run is read, since it may
 * discard that run.
 */
#include "run/RunPayments.h"

#include <fmt/format.h>

#include <charconv>
#include <utility>
#include <vector>

#include "engine/io/SettingsStore.h"
#include "engine/platform/Logging.h"
#include "engine/platform/Random.h"
#include "fishport/PortInfo.h"
#include "profile/UserManager.h"
#include "run/CurrentRun.h"
#include "run/ReplayRecorder.h"
#include "run/StageSaveManager.h"

namespace qb::runpay {
namespace {

// Lets RunSaved return at once on ordinary saves. It covers only a continue begun in this process;
// a journal left by an earlier one is handled by RepairContinue.
bool g_continuePending = false;

// Fish paid in the turn being played, in this process.
struct FishCount {
  int turn = -1;
  int paid = 0;
};
FishCount g_fish;

// Accepts a number only when it fills the whole text: "12" gives 12, while "", "12x", " 12" and
// values too large for an int give nullopt.
std::optional<int> ParseInt(std::string_view s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

void RepairPaidRun() {
  auto& store = engine::Settings();
  if (!store.HasKey(RUN_PAID_KEY)) return;
  const std::string paid = store.GetString(RUN_PAID_KEY);
  const std::string onDisk = StageSaveManager::Instance().DiskDigest();
  if (onDisk.empty() || onDisk != paid) return;
  // The run was paid for when it ended; the process stopped before its save was removed.
  engine::log::Warn("The saved run was already over and paid for; it is discarded, not resumed");
  // The run is discarded before its note is dropped. The other way round, a stop between the two
  // steps would leave a paid save that nothing marks as paid.
  CurrentRun::Instance().Discard();
  store.DeleteKey(RUN_PAID_KEY);
}

// Compares the save and the wallet with the journal. With 100 diamonds before and a price of 30: a
// changed save and a balance of 100 means 30 are still owed; an unchanged save and a balance of 70
// means 30 go back. Other combinations leave the wallet alone.
void RepairContinue() {
  auto& store = engine::Settings();
  if (!store.HasKey(CONTINUE_KEY)) return;
  ContinueJournal j;
  if (!ReadJournal(store.GetString(CONTINUE_KEY), j)) {
    engine::log::Error("The continue journal is unreadable; it is dropped");
    store.DeleteKey(CONTINUE_KEY);
    return;
  }
  auto& user = UserManager::Instance();
  const int now = user.Diamond();
  const bool saved = StageSaveManager::Instance().DiskDigest() != j.runDigestBefore;
  const long long after = static_cast<long long>(j.diamondsBefore) - j.price;
  if (saved && now == j.diamondsBefore) {
    engine::log::Warn("A continue was saved but not paid; {} diamonds are taken now", j.price);
    user.UseDiamond(j.price);
  } else if (!saved && now == after) {
    engine::log::Warn("A continue was paid but its run never saved; {} diamonds are given back", j.price);
    user.AddDiamond(j.price);
  }
  if (!saved) ReplayRecorder::Instance().DropUnsavedContinue();
  // The journal goes last. If the process stops before this line, the next start finds the balance
  // already corrected, matches neither branch and moves no diamonds again.
  store.DeleteKey(CONTINUE_KEY);
}

}  // namespace

bool PayEndedRun(float dragonBalls, std::optional<ItemID> prize) {
  auto* port = PortInfo::ins();
  if (!port) return false;
  const float balance = port->GamePoint() + dragonBalls;
  const std::string run = StageSaveManager::Instance().DiskDigest();
  std::string prizeText;
  std::vector<std::pair<std::string_view, std::string_view>> also;
  // Without a save on disk there is nothing a later start could resume and pay again, so no note
  // is needed.
  if (!run.empty()) also.emplace_back(RUN_PAID_KEY, run);
  if (prize) {
    // The count is taken before the prize is given. CollectPrize needs exactly this value to tell
    // whether the prize has arrived.
    prizeText = PairText({static_cast<int>(*prize), UserManager::Instance().GetItemCount(*prize)});
    also.emplace_back(ITEM_REWARD_KEY, prizeText);
  }
  if (also.empty()) return port->SetGamePoint(balance);
  return port->SetGamePointWith(balance, also);
}

std::optional<ItemID> CollectPrize() {
  auto& store = engine::Settings();
  if (!store.HasKey(ITEM_REWARD_KEY)) return std::nullopt;
  CountPair pending;
  // Only item numbers above 0 and below Diamond are accepted, so the cast below yields an item in
  // that range.
  const bool readable = ReadPair(store.GetString(ITEM_REWARD_KEY), pending) && pending.first > 0 &&
                        pending.first < static_cast<int>(ItemID::Diamond) && pending.second >= 0;
  if (!readable) {
    engine::log::Error("The pending prize is unreadable; it is dropped");
    store.DeleteKey(ITEM_REWARD_KEY);
    return std::nullopt;
  }
  const auto item = static_cast<ItemID>(pending.first);
  auto& user = UserManager::Instance();
  // A count already past the one before means the prize reached the profile before the process stopped.
  if (user.GetItemCount(item) == pending.second) {
    user.AddItem(item, 1, true);
    // The profile is saved before the note is deleted. For a note "3 2", a stop in between leaves
    // a count of 3 for item 3, which no longer equals 2, so the next call does not add it twice.
    user.SaveDefaultData();
  }
  store.DeleteKey(ITEM_REWARD_KEY);
  return item;
}

bool PayRunFish(int turn, int size, engine::GameObject* container) {
  auto* port = PortInfo::ins();
  if (!port) return false;
  if (g_fish.turn != turn) g_fish = {turn, 0};
  // Counts skipped fish as well, so nth keeps its meaning when a turn is replayed. With a note "12
  // 2", the first two fish of turn 12 are skipped and the third is paid and noted as "12 3".
  const int nth = ++g_fish.paid;
  auto& store = engine::Settings();
  CountPair note;
  if (store.HasKey(FISH_PAID_KEY) && ReadPair(store.GetString(FISH_PAID_KEY), note) && note.first == turn &&
      note.second >= nth) {
    engine::log::Info("Fish {} of turn {} was stored before the run was resumed; not paid again", nth, turn);
    return false;
  }
  port->Fish_CreateWith(size, container, FISH_PAID_KEY, PairText({turn, nth}));
  return true;
}

// Clears only the count in memory. The stored note has to survive, because a resumed turn is
// checked against it.
void RestartFishCount() { g_fish = {}; }

void ForgetPaidFish() {
  g_fish = {};
  auto& store = engine::Settings();
  for (const char* key : {FISH_PAID_KEY, ALL_CLEAR_KEY})
    if (store.HasKey(key)) store.DeleteKey(key);
}

// Hashes the digest of the save and mixes in the turn. The multiplier is odd, so different turns
// give different seeds for the same save. With no readable save the seed is random and a repeat of
// the turn draws anew.
std::uint64_t AllClearSeed(int turn) {
  const std::string run = StageSaveManager::Instance().DiskDigest();
  if (run.empty()) return engine::Random().NextU64();
  std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
  for (const char c : run) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  return h ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(turn)) * 0x9e3779b97f4a7c15ull);
}

bool PayAllClear(int turn, int dragonBalls, int diamonds) {
  auto& store = engine::Settings();
  auto& user = UserManager::Instance();
  CountPair note;
  if (store.HasKey(ALL_CLEAR_KEY) && ReadPair(store.GetString(ALL_CLEAR_KEY), note) && note.first == turn) {
    // With a note "9 50" and a reward of 5 diamonds, a balance still at 50 shows that they never
    // arrived and they are paid now; at 55 nothing is paid.
    if (diamonds > 0 && user.Diamond() == note.second) {
      user.AddDiamond(diamonds);
      return true;
    }
    engine::log::Info("The all-clear reward of turn {} was paid before the run was resumed; not paid again", turn);
    return false;
  }
  // The balance must be read before AddDiamond below, since the check above compares against the
  // amount held before the reward.
  const std::string text = PairText({turn, user.Diamond()});
  auto* port = PortInfo::ins();
  if (dragonBalls > 0 && port)
    port->SetGamePointWith(port->GamePoint() + static_cast<float>(dragonBalls), {{ALL_CLEAR_KEY, text}});
  else
    store.SetString(ALL_CLEAR_KEY, text);
  if (diamonds > 0) user.AddDiamond(diamonds);
  return true;
}

// Must be called before the wallet changes and before the continued run is saved, because both the
// balance and the digest have to describe the state before the purchase.
void BeginContinue(int diamondsBefore, int price) {
  const ContinueJournal j{diamondsBefore, price, StageSaveManager::Instance().DiskDigest()};
  g_continuePending = engine::Settings().SetString(CONTINUE_KEY, JournalText(j));
  if (!g_continuePending)
    engine::log::Error("The continue journal could not be stored; the continue goes on without it");
}

void RunSaved() {
  if (!g_continuePending) return;
  // The flag stays set when the key cannot be deleted, so the next successful save tries again.
  if (engine::Settings().DeleteKey(CONTINUE_KEY)) g_continuePending = false;
}

void RepairAtStart() {
  g_continuePending = false;
  // The continue is settled first: it compares the digest of the save on disk, and RepairPaidRun
  // may discard that save.
  RepairContinue();
  RepairPaidRun();
  if (const auto prize = CollectPrize())
    engine::log::Warn("A prize won at the end of a run was still pending; the profile has it now");
}

std::string JournalText(const ContinueJournal& j) {
  // A dash stands for "no save", as in "100 30 -". ReadJournal refuses an empty third field, so a
  // journal cut off there is not taken for one without a save.
  return fmt::format("{} {} {}", j.diamondsBefore, j.price, j.runDigestBefore.empty() ? "-" : j.runDigestBefore);
}

// Besides the format it demands a price above 0 and no higher than the balance before, so the
// balance after the purchase cannot be negative. The output is written only when everything fits.
bool ReadJournal(std::string_view text, ContinueJournal& out) {
  const auto first = text.find(' ');
  if (first == std::string_view::npos) return false;
  const auto second = text.find(' ', first + 1);
  if (second == std::string_view::npos) return false;
  const auto before = ParseInt(text.substr(0, first));
  const auto price = ParseInt(text.substr(first + 1, second - first - 1));
  const std::string_view digest = text.substr(second + 1);
  if (!before || !price || *before < 0 || *price <= 0 || *price > *before || digest.empty()) return false;
  out.diamondsBefore = *before;
  out.price = *price;
  out.runDigestBefore = digest == "-" ? std::string() : std::string(digest);
  return true;
}

std::string PairText(CountPair pair) { return fmt::format("{} {}", pair.first, pair.second); }

// Splits at the first blank, so "12 3 4" fails because "3 4" is not a number. The output keeps its
// old value on failure.
bool ReadPair(std::string_view text, CountPair& out) {
  const auto gap = text.find(' ');
  if (gap == std::string_view::npos) return false;
  const auto first = ParseInt(text.substr(0, gap));
  const auto second = ParseInt(text.substr(gap + 1));
  if (!first || !second) return false;
  out = {*first, *second};
  return true;
}

}  // namespace qb::runpay
