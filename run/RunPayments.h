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
#include <string>
#include <string_view>

namespace qb::runpay {

inline constexpr const char* RUN_PAID_KEY = "runOverPaid";
inline constexpr const char* CONTINUE_KEY = "continuePending";

/// Credits `dragonBalls` for the run whose save is on disk and records that save as paid, in one write.
bool PayEndedRun(float dragonBalls);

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

}  // namespace qb::runpay
