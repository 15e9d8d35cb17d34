/*
 * Decides when a rewarded video of either kind may be shown again by comparing a stored second
 * with GetNowSecond. Init reads the stored state; a paid video stores the new second, for items
 * also the lowered count, and then publishes through the base class. Differences are taken in 64
 * bits, since two cut clock values can lie too far apart for 32.
 */
#include "services/RewardVideo.h"

#include <algorithm>

#include "engine/io/SettingsStore.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Logging.h"

namespace qb {

namespace {
// Seconds from 0001-01-01 to 1970-01-01 (UTC).
constexpr std::int64_t kEpochOffsetSeconds = 62135596800LL;

bool SameLocalDay(engine::DateTime a, engine::DateTime b) {
  return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}
}  // namespace

std::int32_t RewardVideoBase::GetNowSecond() {
  const std::int64_t seconds = static_cast<std::int64_t>(engine::DateTime::Now().ToTimeT()) + kEpochOffsetSeconds;
  // Cut to 32 bits the way the stored values were always cut (two's complement wrap).
  auto cut = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(seconds)));
  // Example: Unix time 1 700 000 000 becomes 63 835 596 800, is cut to -588 912 640 and returned
  // as 411 087 360.
  if (cut < 0) cut += 1000000000;
  return cut;
}

void RewardVideoBase::HandleOnRewarded() { MessageManager::Instance().Send<MessageID::Ad_End_RewardVideo>(_sender); }

// ---- diamond ---------------------------------------------------------------------------------------

void RewardVideoDiamond::Init() { _saveSecond = engine::Settings().GetInt(SAVE_KEY, 0); }

int RewardVideoDiamond::GetRewardVideoLeftTime() {
  return static_cast<int>(static_cast<std::int64_t>(_saveSecond) - GetNowSecond() + REWARD_VIDEO_REPLAY_SECOND);
}

bool RewardVideoDiamond::IsShowRewardedVideoAd() {
  // Ready from 179 whole seconds on, when GetRewardVideoLeftTime still says 1.
  return static_cast<std::int64_t>(GetNowSecond()) - _saveSecond > REWARD_VIDEO_REPLAY_SECOND - 2;
}

void RewardVideoDiamond::HandleOnRewarded() {
  // Stored before the message goes out, so a listener that asks at once already sees the new
  // waiting time.
  _saveSecond = GetNowSecond();
  engine::Settings().SetInt(SAVE_KEY, _saveSecond);
  RewardVideoBase::HandleOnRewarded();
}

// ---- item ------------------------------------------------------------------------------------------

void RewardVideoItem::Init() {
  Load();
  // Only after Load, which compares the previously stored day with today; written earlier, a new
  // day would go unnoticed.
  engine::Settings().SetString(DAY_KEY, _checkTime.ToText());
}

void RewardVideoItem::Load() {
  auto& settings = engine::Settings();
  _saveSecond = settings.GetInt(SAVE_KEY, 0);
  _leftCount = settings.GetInt(COUNT_KEY, REWARD_VIDEO_COUNT);
  if (_leftCount < 0 || _leftCount > REWARD_VIDEO_COUNT) {
    engine::log::Warn("Item videos left today was stored as {}; using {}", _leftCount,
                      std::clamp(_leftCount, 0, REWARD_VIDEO_COUNT));
    _leftCount = std::clamp(_leftCount, 0, REWARD_VIDEO_COUNT);
  }
  const std::string storedDay = settings.GetString(DAY_KEY, "");
  const engine::DateTime today = engine::DateTime::Now();
  const auto lastDay = engine::DateTime::FromText(storedDay);
  if (!storedDay.empty() && !lastDay)
    engine::log::Warn("Item video day '{}' cannot be read; the day's videos start again", storedDay);
  // Any different date restores the full count, an earlier one too, as after the clock was set
  // back.
  if (!lastDay || !SameLocalDay(*lastDay, today)) _leftCount = REWARD_VIDEO_COUNT;
  _checkTime = today;
}

int RewardVideoItem::GetRewardVideoLeftTime() {
  return static_cast<int>(static_cast<std::int64_t>(_saveSecond) - GetNowSecond() + REWARD_VIDEO_REPLAY_SECOND);
}

bool RewardVideoItem::IsShowRewardedVideoAd() {
  // At 598 s it is still refused, at 599 s allowed, provided a video is left.
  return static_cast<std::int64_t>(GetNowSecond()) - _saveSecond >= REWARD_VIDEO_REPLAY_SECOND - 1 && _leftCount > 0;
}

void RewardVideoItem::HandleOnRewarded() {
  // Stops at 0, which keeps the stored count within the range Load accepts.
  _leftCount = std::max(0, _leftCount - 1);
  _saveSecond = GetNowSecond();
  auto& settings = engine::Settings();
  settings.SetInt(COUNT_KEY, _leftCount);
  settings.SetInt(SAVE_KEY, _saveSecond);
  RewardVideoBase::HandleOnRewarded();
}

}  // namespace qb
