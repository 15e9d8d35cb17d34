#pragma once
// The two steps of a run that move money, ordered so that a process killed at any of their writes
// neither loses nor pays twice, and the start-up repair that finishes or undoes a step cut short.
//
// Paying for a run that ends (lost, restarted, left): the Dragon Balls and a note naming the run save
// they pay for ("runOverPaid" = digest of that file) are stored in one settings transaction; the file is
// deleted afterwards. A start that finds that very file again discards it instead of resuming (and so
// paying) the run a second time.
//
// Buying a continue: a journal ("continuePending" = diamonds before, price, digest of the run save
// before) is stored first, then the wallet, then the continued run save; the journal goes with the next
// successful run-save write. A start that finds the journal looks at the run save: a new file means the
// continue was saved (the diamonds stay spent, taken now if they were not yet); the old one (or none)
// means it was not, and diamonds already taken are given back.
//
// The item a long run wins at its end is drawn when the run is paid for and stored with that payment
// as a pending prize ("runItemReward" = item, how many the player had before); the profile gets it when
// the game-over screen shows it, or at the next start. The count before tells whether the profile
// already has it.
//
// Fish earned during a turn are stored with a note of the turn and how many of its fish are stored
// ("runFishPaid" = turn, count), in the write that keeps the fish. A run resumed from its save plays
// that turn's start again; the fish the note already counts are not paid a second time. A new run
// drops the note.
//
// The reward for clearing the board is drawn from the run save the turn resumes from, so a turn played
// again after a kill draws the same reward. Its Dragon Balls are stored with a note of the turn and the
// diamond balance before ("runAllClearPaid" = turn, diamonds), its diamonds after that write; its fish
// are counted as the turn's fish above. A turn played again that finds its note pays only diamonds whose
// write never happened (the balance is still the one noted). A new run drops the note.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/GameTypes.h"

namespace engine {
class GameObject;
}

namespace qb::runpay {

inline constexpr const char* RUN_PAID_KEY = "runOverPaid";
inline constexpr const char* CONTINUE_KEY = "continuePending";
inline constexpr const char* ITEM_REWARD_KEY = "runItemReward";
inline constexpr const char* FISH_PAID_KEY = "runFishPaid";
inline constexpr const char* ALL_CLEAR_KEY = "runAllClearPaid";

/// Credits `dragonBalls` for the run whose save is on disk and records that save as paid, in one write;
/// a `prize` item is stored as pending in the same write.
bool PayEndedRun(float dragonBalls, std::optional<ItemID> prize = std::nullopt);
/// Gives the pending prize to the profile unless it has it already, and drops it. The prize, or
/// nullopt when none was pending.
std::optional<ItemID> CollectPrize();

/// Pays a fish of `size` earned in turn `turn` of the run, unless that fish was stored before the run
/// was cut short and resumed. False when it was not paid now.
bool PayRunFish(int turn, int size, engine::GameObject* container);
/// A play scene starts (new or resumed run): counting the fish of a turn starts again.
void RestartFishCount();
/// A new run: fish and all-clear notes of an earlier run no longer apply.
void ForgetPaidFish();

/// The seed of turn `turn`'s all-clear draw: the same for every play of the turn from one run save.
std::uint64_t AllClearSeed(int turn);
/// Pays the all-clear reward of turn `turn` (its fish go through PayRunFish), unless that turn's reward
/// was paid before the run was cut short and resumed. False when nothing was paid now.
bool PayAllClear(int turn, int dragonBalls, int diamonds);

/// Before the wallet changes for a continue of `price` diamonds: the journal.
void BeginContinue(int diamondsBefore, int price);
/// After a run save reached the disk: a pending continue is complete and its journal is dropped.
void RunSaved();

/// Finishes or undoes an interrupted payment. Runs before the run save is loaded.
void RepairAtStart();

/// Journal text and its reading, exposed for tests and fuzzing.
struct ContinueJournal {
  int diamondsBefore = 0;
  int price = 0;
  std::string runDigestBefore;  // empty: there was no run save
};
std::string JournalText(const ContinueJournal& journal);
bool ReadJournal(std::string_view text, ContinueJournal& out);

/// Two counts "A B" (pending prize: item and count before; fish note: turn and fish stored).
struct CountPair {
  int first = 0;
  int second = 0;
};
std::string PairText(CountPair pair);
bool ReadPair(std::string_view text, CountPair& out);

}  // namespace qb::runpay
