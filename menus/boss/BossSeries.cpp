/*
 * Answers the boss screens' questions about series and stages by combining fixed tables with the
 * player's profile, keeping no state. Pages, letters and titles all come from a series' distance
 * from BossA, and the lock rules build on price, purchase and clear counts.
 */
#include "menus/boss/BossSeries.h"

#include <array>

#include "boss/BossData.h"
#include "boss/BossDataManager.h"
#include "core/TextManager.h"
#include "profile/UserManager.h"

namespace qb::bossselect {

namespace {

// Page arithmetic counts from here, so the ten series must stay consecutive in ModeType and in the
// order of the titles.
constexpr int kFirstSeries = static_cast<int>(ModeType::BossA);

// Fallbacks of the "BossSeriesA".."BossSeriesJ" texts.
constexpr std::array<const char*, kSeriesCount> kTitles = {
    "Ember Golem",  "Frost Warden", "Moss Colossus", "Storm Cube", "Iron Sentinel",
    "Coral Tyrant", "Sun Pharaoh",  "Abyss Eye",     "Magma Wyrm", "Void King"};

}  // namespace

ModeType SeriesOfPage(int page) {
  // Out of range pages are clamped: -1 gives the first series and 12 the last.
  if (page < 0) page = 0;
  if (page >= kSeriesCount) page = kSeriesCount - 1;
  return static_cast<ModeType>(kFirstSeries + page);
}

int PageOfSeries(ModeType series) {
  const int page = static_cast<int>(series) - kFirstSeries;
  // A mode that is no boss series falls back to page 0, so its letter and title are those of
  // BossA.
  return page >= 0 && page < kSeriesCount ? page : 0;
}

int SeriesPrice(ModeType series) {
  switch (series) {
    case ModeType::BossB:
      return 50;
    case ModeType::BossC:
      return 100;
    default:
      return 0;
  }
}

std::string SeriesLetter(ModeType series) { return std::string(1, static_cast<char>('A' + PageOfSeries(series))); }

std::string SeriesTitle(ModeType series) {
  const int page = PageOfSeries(series);
  return TextManager::Instance().TextOr("BossSeries" + SeriesLetter(series), kTitles[static_cast<std::size_t>(page)]);
}

bool IsSeriesOpen(ModeType series) {
  // The mode check comes first because SeriesPrice also gives 0 for modes that are no boss series,
  // which would otherwise count as free.
  return IsBossMode(series) && (SeriesPrice(series) == 0 || UserManager::Instance().IsBossModeBuy(series));
}

int StartPage(std::string_view lastPlayedMode) {
  for (int page = 0; page < kSeriesCount; ++page)
    if (ToName(SeriesOfPage(page)) == lastPlayedMode) return page;
  return 0;
}

std::string LastPlayedNumberKey(ModeType series) { return "LastPlayed" + std::string(ToName(series)) + "Number"; }

int EarnedStars(const BossData& stage) {
  return stage.StarCount(UserManager::Instance().GetBossClearShotCount(stage.BossID()));
}

bool IsStageCleared(int bossID) { return UserManager::Instance().GetBossClearShotCount(bossID) > 0; }

bool IsStageLocked(const BossData& stage) {
  const auto series = BossDataManager::SeriesOf(stage);
  // A stage that belongs to no series counts as locked.
  if (!series || !IsSeriesOpen(*series)) return true;
  const int link = stage.LinkStage();
  // A link of 0 means no stage has to be cleared before this one.
  return link != 0 && !IsStageCleared(link);
}

std::string FillFormat(std::string_view format, std::string_view a0, std::string_view a1) {
  std::string out;
  out.reserve(format.size() + a0.size() + a1.size());
  for (std::size_t i = 0; i < format.size(); ++i) {
    // Other text in braces, such as "{2}" or an unfinished "{0", is copied as it stands. The step
    // of 2 plus the loop's own step passes the three characters of a placeholder.
    if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' &&
        (format[i + 1] == '0' || format[i + 1] == '1')) {
      out += format[i + 1] == '0' ? a0 : a1;
      i += 2;
      continue;
    }
    out += format[i];
  }
  return out;
}

}  // namespace qb::bossselect
