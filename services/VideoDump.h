#pragma once
// The state dump's "videos" section: the rewarded-video interlude on screen and the waits of the two
// limited video kinds, read without writing anything.
#include <nlohmann/json.hpp>

namespace qb {

nlohmann::json VideoDumpSection();

}  // namespace qb
