#pragma once
// The state dump's "records" section: the local account, every achievement with its state and date, the
// two leaderboards' runs, the damaged records file kept aside (if any) and the list screen on display.
#include <nlohmann/json.hpp>

namespace qb {

nlohmann::json RecordsDumpSection();

}  // namespace qb
