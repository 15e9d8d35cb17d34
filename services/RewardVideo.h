#pragma once
// Waiting-time rules of the two rewarded-video kinds (diamond and item). The second clock is
// GetNowSecond(); the values that must survive a restart are kept in the settings store.
//
//   diamond: one video every 180 s (ready once more than 178 s have passed)
//   item:    one video every 600 s (ready from 599 s on), at most 10 a local calendar day; the day's
//            count starts again at the first Init of a new day
//
// Main thread.
#include <cstdint>

#include "core/MessageManager.h"
#include "engine/platform/DateTime.h"

namespace qb {

class RewardVideoBase {
 public:
  /// `sender` is who publishes Ad_End_RewardVideo for the record (the advert manager; nullptr allowed).
  explicit RewardVideoBase(MessageSender sender = nullptr) : _sender(sender) {}
  virtual ~RewardVideoBase() = default;

  virtual void Init() {}
  /// Videos left; -1 when the kind has no count.
  virtual int GetRewardVideoLeftCount() { return -1; }
  /// Seconds until the next video may be shown (0 or less: now).
  virtual int GetRewardVideoLeftTime() { return 0; }
  virtual bool IsShowRewardedVideoAd() { return false; }
  virtual void HandleRewardedVideoAdOpened() {}
  /// A video of this kind has paid: publishes Ad_End_RewardVideo.
  virtual void HandleOnRewarded();

  /// Current UTC time in whole seconds since 0001-01-01, cut to 32 bits; a negative cut gets
  /// 1 000 000 000 added. The stored seconds use this clock, so it must not change.
  static std::int32_t GetNowSecond();

 protected:
  MessageSender _sender;
};

class RewardVideoDiamond final : public RewardVideoBase {
 public:
  static constexpr int REWARD_VIDEO_REPLAY_SECOND = 180;
  static constexpr const char* SAVE_KEY = "RewardVideoDiamondCheck";

  using RewardVideoBase::RewardVideoBase;
  void Init() override;
  int GetRewardVideoLeftTime() override;
  bool IsShowRewardedVideoAd() override;
  void HandleOnRewarded() override;

  std::int32_t _saveSecond = 0;
};

class RewardVideoItem final : public RewardVideoBase {
 public:
  static constexpr int REWARD_VIDEO_REPLAY_SECOND = 600;
  static constexpr int REWARD_VIDEO_COUNT = 10;
  static constexpr const char* SAVE_KEY = "RewardVideoItemCheck";
  static constexpr const char* COUNT_KEY = "RewardVideoItemCheckCount";
  static constexpr const char* DAY_KEY = "RewardVideoItemCheckDay";

  using RewardVideoBase::RewardVideoBase;
  void Init() override;
  /// Init without storing today's day (for a look that must not write).
  void Load();
  int GetRewardVideoLeftCount() override { return _leftCount; }
  int GetRewardVideoLeftTime() override;
  bool IsShowRewardedVideoAd() override;
  void HandleOnRewarded() override;

  std::int32_t _saveSecond = 0;
  int _leftCount = REWARD_VIDEO_COUNT;
  /// The local date and time of the last Init, as stored under DAY_KEY.
  engine::DateTime _checkTime;
};

}  // namespace qb
