#pragma once
// What the player does, reported with one fixed vocabulary so that every screen's reports agree: views
// (a screen was reached) and events (category, action, label, optional value). The words are Korean
// texts kept exactly as the reports have always used them. Reports are fire-and-forget: they go to the
// installed transport (the services hub) and nothing in the game depends on them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qb {

/// Where reports go. Views are only ever written to the debug log; events may reach analytics services.
class AnalyticsTransport {
 public:
  virtual ~AnalyticsTransport() = default;
  virtual void LogScreen(std::string_view sceneName) = 0;
  virtual void Logevent(std::string_view category, std::string_view action, std::string_view label,
                        std::int64_t value) = 0;
};

/// Until a services hub installs its own transport: both kinds of report go to the debug log.
class DebugLogAnalyticsTransport final : public AnalyticsTransport {
 public:
  void LogScreen(std::string_view sceneName) override;
  void Logevent(std::string_view category, std::string_view action, std::string_view label,
                std::int64_t value) override;
};

class AnalyticsManager {
 public:
  struct SceneName {
    static constexpr std::string_view Logo = "로고";
    static constexpr std::string_view Agree = "약관동의";
    static constexpr std::string_view Main = "메인";
    static constexpr std::string_view BossStage = "보스 스테이지:";
    static constexpr std::string_view GamePlay_Normal = "게임 플레이(노멀)";
    static constexpr std::string_view GamePlay_Item = "게임 플레이(아이템)";
    static constexpr std::string_view GamePlay_Boss = "게임 플레이 보스:";
    static constexpr std::string_view ItemShop = "아이템 상점";
    static constexpr std::string_view OptionScene = "옵션";
    static constexpr std::string_view LoadingScene = "로딩";
    static constexpr std::string_view FhisPort = "어항";
  };

  struct ActionName {
    static constexpr std::string_view Leaderboard = "리더보드";
    static constexpr std::string_view Achievement = "업적";
    static constexpr std::string_view SaveAndLoad = "저장 및 불러오기";
    static constexpr std::string_view Save = "저장";
    static constexpr std::string_view Load = "불러오기";
    static constexpr std::string_view Game_Rating = "평점달기";
    static constexpr std::string_view MoreGame = "다른게임보기";
    static constexpr std::string_view DailyReward = "일일보상";
    static constexpr std::string_view Share = "공유하기";
    static constexpr std::string_view Reward = "보상";
    static constexpr std::string_view Skip = "스킵";
    static constexpr std::string_view ItemBuy = "아이템 구매";
    static constexpr std::string_view Mute = "음소거";
    static constexpr std::string_view BallBuy = "공 구매";
    static constexpr std::string_view SpecialItemBuy = "스페셜 아이템 구매";
    static constexpr std::string_view OneShotAllClear = "원샷 올 클리어";
    static constexpr std::string_view TwoShotAllClear = "투샷 올 클리어";
    static constexpr std::string_view ThreeShotAllClear = "쓰리샷 올 클리어";
    static constexpr std::string_view BossClearReward = "보스 클리어 보상";
    static constexpr std::string_view SelectedItem = "선택한 아이템";
    static constexpr std::string_view SelectedBall = "선택한 공";
    static constexpr std::string_view Pause = "멈춤";
    static constexpr std::string_view Restart = "다시하기";
    static constexpr std::string_view ItemShop = "아이템상점";
    static constexpr std::string_view Main = "메인";
    static constexpr std::string_view Coupon = "쿠폰";
    static constexpr std::string_view Credit = "크레딧";
    static constexpr std::string_view PushNotice = "푸시알림";
    static constexpr std::string_view GameQuit = "게임종료";
    static constexpr std::string_view Continue = "이어하기";
    static constexpr std::string_view NextBoss = "다음보스";
    static constexpr std::string_view BallReset = "공 모으기";
    static constexpr std::string_view ItemUse = "아이템사용";
    static constexpr std::string_view NormalScore = "노멀모드 점수";
    static constexpr std::string_view ItemScore = "아이템모드 점수";
    static constexpr std::string_view myFhisPort = "내어항";
    static constexpr std::string_view myFhisStat = "내물고기";
    static constexpr std::string_view myDragon = "나의용";
  };

  struct LabelName {
    static constexpr std::string_view Facebook = "페이스북";
    static constexpr std::string_view Google = "구글";
    static constexpr std::string_view Velquor = "Velquor";
    static constexpr std::string_view DailyReward = "일일보상";
    static constexpr std::string_view MuteOn = "음소거 On";
    static constexpr std::string_view MuteOff = "음소거 Off";
    static constexpr std::string_view ScreenShot = "스크린 샷";
    static constexpr std::string_view Video = "비디오";
    static constexpr std::string_view VideoReward = "비디오(보석) 보상";
    static constexpr std::string_view VideoRewardItem = "비디오(아이템) 보상";
    static constexpr std::string_view PushOn = "푸시 On";
    static constexpr std::string_view PushOff = "푸시 Off";
    static constexpr std::string_view ClickMyFhisPort = "어항에서 클릭";
    static constexpr std::string_view Click_S_Change_M = "물고기 소->중";
    static constexpr std::string_view Click_M_Change_L = "물고기 중->대";
    static constexpr std::string_view Click_L_Change_E = "물고기 대->이";
    static constexpr std::string_view Click_E_Change_D = "물고기 이->용";
  };

  static AnalyticsManager& Instance();
  /// A fresh manager with the debug-log transport (tests).
  static void ResetForTests();

  /// Replaces where reports go (nullptr: back to the debug log).
  void SetTransport(std::shared_ptr<AnalyticsTransport> transport);

  void Init(std::string_view userId, std::string_view gameVersion);
  void GoogleAnalyticsStartTracking();
  bool IsInit() const { return _init; }

  void SendView(std::string_view sceneName);
  /// Category: the active scene's (GetCurrentSceneName).
  void SendEvent(std::string_view action, std::string_view label);
  void SendEvent(std::string_view category, std::string_view action, std::string_view label);
  void SendEvent(std::string_view action, std::string_view label, std::int64_t value);

  /// The category of the scene that is active now; the empty text for scenes without one.
  static std::string GetCurrentSceneName();
  /// The same rule for a given scene name (the hand-over store gives the mode).
  static std::string CategoryForScene(std::string_view sceneName);

 private:
  AnalyticsManager();
  bool _init = false;
  std::shared_ptr<AnalyticsTransport> _transport;
};

}  // namespace qb
