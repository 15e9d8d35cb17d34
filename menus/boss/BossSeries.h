#pragma once
// What the boss screens know of a series and its stages beyond the catalogue: prices, names, whether a
// series or a stage is open to the player, the stars a stage has earned, and the page of a series.
#include <string>
#include <string_view>

#include "core/GameTypes.h"

namespace qb {

struct BossData;

namespace bossselect {

inline constexpr int kSeriesCount = 10;
/// Settings key of the series last entered ("BossA"; empty when none).
inline constexpr const char* LAST_PLAYED_MODE_KEY = "LastPlayedBossMode";

/// The series of page `page` (0..9), BossA on page 0.
ModeType SeriesOfPage(int page);
int PageOfSeries(ModeType series);
/// Diamonds a series costs: BossB 50, BossC 100, every other series nothing.
int SeriesPrice(ModeType series);
/// "A" for BossA.
std::string SeriesLetter(ModeType series);
/// The series' own name in the current language ("Ember Golem").
std::string SeriesTitle(ModeType series);

/// Whether a press enters the series: it was bought, or it costs nothing (BossA and the free series open on
/// their first press).
bool IsSeriesOpen(ModeType series);

/// The page the boss mode opens on for the stored "LastPlayedBossMode" text: the page of the series of that
/// name, page 0 when the text names no series (empty or damaged).
int StartPage(std::string_view lastPlayedMode);

/// "LastPlayedBossANumber": the settings key of the stage number last started in a series.
std::string LastPlayedNumberKey(ModeType series);

/// Stars of the stage's best clear in the profile (0 when never cleared).
int EarnedStars(const BossData& stage);
/// Whether the stage was ever cleared.
bool IsStageCleared(int bossID);
/// A stage is locked while its series is closed or the stage before it (LinkStage) was never cleared.
bool IsStageLocked(const BossData& stage);

/// `format` with "{0}" and "{1}" replaced in one pass (a replaced text is never scanned again).
std::string FillFormat(std::string_view format, std::string_view a0, std::string_view a1 = {});

}  // namespace bossselect
}  // namespace qb
