#pragma once
// State-dump sections of the options screen and of the sound settings (see README, "Scripts").
#include <nlohmann/json.hpp>

namespace qb {

/// "options": the screen (null fields while it is not open), its visible texts, the stored desktop
/// settings and the window as the host reports it.
nlohmann::json OptionDumpSection();
/// "sound": mute, volumes, and how many one-shots have played since the start.
nlohmann::json SoundDumpSection();

}  // namespace qb
