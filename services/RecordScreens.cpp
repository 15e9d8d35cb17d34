/*
 * Keeps one process-wide opener and forwards requests to it; with none installed, Open logs that
 * and returns false.
 */
#include "services/RecordScreens.h"

#include "engine/platform/Logging.h"

namespace qb::RecordScreens {

namespace {
Opener& Slot() {
  static Opener opener;
  return opener;
}
}  // namespace

// Setting an empty opener makes Available() false again.
void SetOpener(Opener opener) { Slot() = std::move(opener); }

bool Available() { return static_cast<bool>(Slot()); }

bool Open(Kind kind, std::string_view board) {
  if (!Slot()) {
    engine::log::Info("No list screens in this run");
    return false;
  }
  return Slot()(kind, board);
}

}  // namespace qb::RecordScreens
