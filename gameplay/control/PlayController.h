#pragma once
// The heart of a run: owns the player's balls, fires each volley one ball per tick in the pattern of the
// selected ball kind, counts the balls back in, declares the end of the volley, keeps score, turn, best
// records and the bonus-ball accumulator (their values live in CurrentRun), and has the run save written
// at every volley and every turn start.
// It talks to the rest of the play scene through the message bus only; the ball factory, the balls'
// launch operations, the run save, the profile and the fishing port are called by name.
//
// Run states (state()): Starting → Aiming → Firing → Flying → VolleyOver → Aiming …, or → Lost →
// Continuing → Aiming after a paid continue.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/GameTypes.h"
#include "core/MessageManager.h"
#include "core/Singleton.h"
#include "engine/math/Vec.h"
#include "engine/scene/ObjectId.h"
#include "engine/time/Sequence.h"
#include "engine/ui/ComponentRef.h"
#include "run/CurrentRun.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace qb {

class CharacterBase;
class CharacterFactory;

enum class RunState { Starting, Aiming, Firing, Flying, VolleyOver, Lost, Continuing };
std::string_view RunStateName(RunState state);

class PlayController : public Single<PlayController> {
 public:
  /// Balls in a volley at most.
  static constexpr int MAX_BALL_COUNT = 400;
  /// Seconds of physics time between two balls of a volley.
  static constexpr float BALL_SHOT_DEALY = 0.05f;
  /// Degrees: spread step of the multi-shot ball.
  static constexpr float BALL_RANDOM_SHOT_PLUS_ANGLE = 5.0f;
  /// Degrees: bound of the multi-shot spread.
  static constexpr float BALL_RANDOM_SHOT_PLUS_MAX_ANGLE = 90.0f;
  /// Bonus balls per ball gained (a fraction), for Character_002 and Character_004.
  static constexpr float BALL_B_BONUS_GET_RATE = 0.05f;
  static constexpr float BALL_D_BONUS_GET_RATE = 0.1f;
  /// Sideways offsets of the pair and triple patterns, world units.
  static constexpr float SIDE_OFFSET = 0.15f;
  static constexpr float SIDE_OFFSET_WIDE = 0.3f;
  /// Degrees between the extra balls of the splitting kinds and the ball they split from.
  static constexpr float SPLIT_ANGLE = 10.0f;
  /// Game seconds the shot-clear banner of a boss stage cleared in at most three volleys has before the
  /// clear screen.
  static constexpr double BOSS_SHOT_CLEAR_WAIT = 1.3;

  // Scene references (set when the scene is built).
  CharacterFactory* characterFactory = nullptr;
  engine::ObjectId StartPosition;
  engine::ObjectId WarningArea;  // the danger zone's object: on for normal and item runs
  engine::ObjectId FishGrub;     // where the play screen's creatures are built
  engine::ComponentRef<engine::Button> adsButtonObj;
  /// Tells the play screen's fish box that creatures were added (set by the scene assembler).
  std::function<void()> fishCountsChanged;
  /// The play screen's banners (set by the scene assembler): the tip, the all-clear notice with its text,
  /// and the reward offer (shown with its counts, or hidden; `paid` hides its button at once).
  std::function<void()> showTip;
  std::function<void(const std::string&)> showAllClearNotice;
  std::function<void(bool show, const std::array<int, 3>& counts, bool paid)> fishOffer;

  /// Balls a new run starts with, instead of the kind's own number (demos and measurements); nullopt:
  /// the usual 1 (2 for the twin-shot ball). Process-wide, read at run start.
  static void SetStartBallCountOverride(std::optional<int> count);
  static std::optional<int> StartBallCountOverride();

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // --- fish earned in play
  /// The per-turn fish step (turn just reached).
  void GetFish();
  /// The milestone bonus, one creature per size per call, repeating every 0.06 s while some are left.
  void TurnAddFish();
  /// The all-clear reward (turn before the increase that follows the clearing).
  void AllClearItemGet();
  /// The all-clear fish, one per call every 0.06 s.
  void AddFishItem();
  /// The reward-advert button interactive or not.
  void ButtonLock(bool interactive);
  /// The offer's video: the services hub pays the play controller (reward 4); game time stops meanwhile.
  void OpenRewardAds();
  /// The video has paid: game time runs again and the offer's fish are added.
  void GetReward();
  /// Plays the offer's show sequence (true) or its hide sequence (false).
  void CheckTurnAdd(bool show);
  void UpDateCount();

  // --- read by the HUD, the bot, tests and the state dump
  RunState state() const { return _state; }
  ModeType mode() const { return _run.mode; }
  int turn() const { return _run.turn; }
  int score() const { return _run.score; }
  std::int64_t bossScore() const { return _bossScore; }
  /// Seconds the boss clock has counted (from 1).
  int playSeconds() const { return _playSeconds; }
  /// The boss stage's last brick broke: its clear is under way (bossCleared once Play_Boss_GameClear went).
  bool bossClearing() const { return _bossClearing; }
  bool bossCleared() const { return _bossCleared; }
  int ballCount() const { return static_cast<int>(_ballList.size()); }
  engine::Vec3 launchPoint() const { return _run.launchPoint; }
  float bonusBallValue() const { return _run.bonusBallValue; }
  int shotBallCheckCount() const { return _shotBallCheckCount; }
  int getBallItemCount() const { return _getBallItemCount; }
  int getBallItemCheckCount() const { return _getBallItemCheckCount; }
  int queuedBalls() const { return static_cast<int>(_shotBallQueue.size()); }
  int shotNumber() const { return _shotNumber; }
  bool ballAllStop() const { return _ballAllStop; }
  bool firstAutoShot() const { return _firstAutoShot; }
  bool checkBestScore() const { return _run.bestScoreBeaten; }
  bool multishotEnable() const { return _multishotEnable; }
  bool autoShot() const { return _autoShot; }
  CharacterID currentBallID() const { return _currentBallID; }
  int currentCollisionEffectNumber() const { return _currentCollisionEffectNumber; }
  const std::vector<float>& shotAngles() const { return _shotAngles; }
  const std::vector<CharacterBase*>& balls() const { return _ballList; }
  /// Extra balls of the splitting kinds still in flight.
  int extraBallsInFlight() const { return static_cast<int>(_extraBalls.size()); }
  /// Volleys fired in this scene.
  int volleys() const { return _volleys; }
  /// Game seconds the current (or last) volley has been out, counted in fixed steps from its firing.
  double volleySeconds() const;
  // Fish bookkeeping.
  const std::array<int, 3>& GetFishCount() const { return _getFishCount; }
  const std::array<int, 3>& RewardFishCount() const { return _rewardFishCount; }
  int plusFishCount() const { return _plusFishCount; }
  int plusFishID() const { return _plusFishID; }
  const std::string& lastAllClearNotice() const { return _lastAllClearNotice; }
  bool rewardButtonInteractive() const { return _rewardButtonInteractive; }

 private:
  // Messages.
  void MessagePlayBrickReady(MessageSender);
  void MessagePlayBrickReadyContinueAfter(MessageSender);
  void MessagePlayBallShot(MessageSender, const std::vector<float>&);
  void MessagePlayBallBottomCollision(MessageSender, const engine::Vec3&);
  void MessagePlayBallItemMove(MessageSender);
  void MessagePlayBallItemGet(MessageSender, int);
  void MessagePlayBallItemDestroyGet(MessageSender, int);
  void MessagePlayBallReset(MessageSender);
  void MessagePlayNormalScore(MessageSender);
  void MessagePlayBrickClean(MessageSender);
  void MessagePlayBrickBottomArrival(MessageSender);
  void MessagePlayContinue(MessageSender);
  void MessagePlayBallMultishotEnable(MessageSender, int);
  void MessageShopBuyBallListRefrash(MessageSender);
  void MessagePlayBossScore(MessageSender, int);
  void MessagePlayBossGameOver(MessageSender);
  void MessagePlayBossContinue(MessageSender);
  void MessagePlayBossStart(MessageSender);
  void MessagePlayBossEnd(MessageSender, int args);
  void MessagePlayItemUseAutoShot(MessageSender);
  void MessagePlayAutoShotStop(MessageSender);

  // Run start.
  void StartResumedRun();
  void StartNewRun();
  engine::Sequence AfterRunStart();
  engine::Sequence PlayStartVoice();
  // Turn cycle.
  bool AddTurn(bool save);   // true: a new best turn
  bool AddScore(bool save);  // true: a new best score
  void CheckBallAllStop();
  void FireTick();
  void Fire(CharacterBase* ball, float angle);
  void FireSplit(CharacterBase* ball, float angle, int every);
  CharacterBase* TakeQueued();
  CharacterBase* CreateBall(engine::Vec3 at);
  void MoveAllBalls(engine::Vec3 to);
  void StoreContinue(std::int64_t score);
  /// The boss score and clock into the run save (boss runs).
  void RecordBoss();
  /// The clear after the banner's wait: the record, the reward and Play_Boss_GameClear.
  engine::Sequence FinishBossClear(int bossID, int a, double wait, const ItemData* item);
  void ApplyBallChange();
  void ReFireSavedVolley();
  bool IsItemMode() const;
  engine::Vec3 StartPositionWorld() const;
  // Timed steps.
  engine::Sequence DelayedTurnAddFish();
  engine::Sequence DelayedAddFishItem();
  void AddFish(int size);

  // Score, turn, best-record flag, ball count, launch point and extra-ball share live with the run.
  RunValues& _run = CurrentRun::Instance().values();
  std::vector<CharacterBase*> _ballList;
  std::unordered_set<const engine::Component*> _ballSet;     // the same balls, for the landing lookup
  std::unordered_set<const engine::Component*> _extraBalls;  // extra balls of the splitting kinds in flight
  int _shotBallCheckCount = 0;
  int _getBallItemCount = 0;
  int _getBallItemCheckCount = 0;
  std::int64_t _bossScore = 0;
  bool _firstBallPosCheck = false;
  bool _ballAllStop = false;
  float _shotDelayTimeCheck = 0;
  std::vector<float> _shotAngles;
  int _shotAngleIndex = 0;
  float _shotPlusAngle = 0;
  float _shotPlusAngleValue = BALL_RANDOM_SHOT_PLUS_ANGLE;
  bool _multishotEnable = false;
  std::deque<CharacterBase*> _shotBallQueue;
  bool _timeCheckEnable = true;
  float _timeCheck = 0;
  int _playSeconds = 1;
  CharacterID _currentBallID = CharacterID::Character_001;
  bool _ballChangeReservation = false;
  int _shotNumber = 0;
  bool _firstAutoShot = false;
  int _currentCollisionEffectNumber = 0;
  bool _autoShot = false;
  engine::Vec3 _autoShotStartPos{};
  RunState _state = RunState::Starting;
  int _volleys = 0;
  int _volleySteps = 0;
  bool _refiring = false;  // the resumed run's repeat of its cut-short volley is being fired
  bool _bossClearing = false;
  bool _bossCleared = false;

  // Fish earned in play.
  std::array<int, 3> _getFishCount{};
  std::array<int, 3> _rewardFishCount{};
  int _plusFishCount = -1;
  int _plusFishID = -1;
  std::string _lastAllClearNotice;
  bool _rewardButtonInteractive = true;
};

}  // namespace qb
