/*
 * Runs the volley cycle of the play scene as message handlers around one state value. Start
 * restores a saved run or begins a new one, MessagePlayBrickReady pays out banked balls and opens
 * aiming, and MessagePlayBallShot fills a queue that FixedUpdate empties through FireTick.
 * Landings and arriving pick-ups lower two counters, and CheckBallAllStop ends the volley once
 * both are zero. The ball list, its lookup set and _run.ballCount must stay in step. _run refers
 * to values held by CurrentRun, so changes have to be made before the run is recorded and saved.
 */
#include "gameplay/control/PlayController.h"

#include <algorithm>
#include <cmath>

#include "boss/BossDataManager.h"
#include "core/SoundManager.h"
#include "core/TempDataManager.h"
#include "engine/Engine.h"
#include "engine/io/SettingsStore.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Logging.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "gameplay/balls/CharacterBase.h"
#include "gameplay/balls/CharacterFactory.h"
#include "gameplay/floor/GameLayout.h"
#include "profile/UserManager.h"
#include "run/ReplayRecorder.h"
#include "run/StageSaveManager.h"

namespace qb {

namespace {

// A function-local static, built on first use and shared by the static setter and getter, so the
// value can be set before a controller exists and outlives the scene.
std::optional<int>& StartBallOverride() {
  static std::optional<int> value;
  return value;
}

// Without a SoundManager instance this does nothing, so callers need no check of their own.
void PlayFX(SoundManager::FX fx) {
  if (auto* s = SoundManager::Instance()) s->PlayFX(fx);
}

void PlayVoice(SoundManager::VOICE voice) {
  if (auto* s = SoundManager::Instance()) s->PlayVoice(voice);
}

/// Launch direction of an angle: straight up turned counter-clockwise.
engine::Vec2 DirectionOf(float angle) {
  // Angle 0 gives (0, 1), straight up; 90 gives (−1, 0), straight left; negative angles lean
  // right.
  const float r = angle * engine::kDeg2Rad;
  return {-std::sin(r), std::cos(r)};
}

/// Launch points stay inside the side walls: a ball launched from inside a wall, or below the bottom
/// line, never comes back.
float InsideField(float x) {
  // The limit is for the ball's centre: one radius short of the wall, so its edge can touch the
  // wall but not enter it.
  constexpr float limit = layout::FIELD_HALF_WIDTH - layout::BALL_RADIUS;
  return std::clamp(x, -limit, limit);
}

/// The ball moved sideways by k across the launch direction (positive: to the direction's left), kept
/// inside the field and not below the launch height.
void Shift(CharacterBase* ball, float angle, float k) {
  // The left-hand normal of (d.x, d.y) is (−d.y, d.x). For angle 0 and k = 0.15 the ball moves
  // 0.15 to the left at the same height. For angle 90 the same k would push it 0.15 down, so the
  // max below keeps its height, while k = −0.15 lifts it by 0.15.
  const engine::Vec2 d = DirectionOf(angle);
  auto& t = ball->transform();
  const engine::Vec3 p = t.position();
  t.SetPosition({InsideField(p.x - d.y * k), std::max(p.y, p.y + d.x * k), 0});
}

}  // namespace

std::string_view RunStateName(RunState state) {
  switch (state) {
    case RunState::Starting:
      return "Starting";
    case RunState::Aiming:
      return "Aiming";
    case RunState::Firing:
      return "Firing";
    case RunState::Flying:
      return "Flying";
    case RunState::VolleyOver:
      return "VolleyOver";
    case RunState::Lost:
      return "Lost";
    case RunState::Continuing:
      return "Continuing";
  }
  // Reached only by a value outside the enumerators; the switch has no default.
  return "Starting";
}

void PlayController::SetStartBallCountOverride(std::optional<int> count) { StartBallOverride() = count; }
std::optional<int> PlayController::StartBallCountOverride() { return StartBallOverride(); }

// ---- creation and run start -----------------------------------------------------------------------

void PlayController::Awake() {
  auto& bus = MessageManager::Instance();
  bus.Subscribe<MessageID::Play_Brick_Ready>(this, &PlayController::MessagePlayBrickReady);
  bus.Subscribe<MessageID::Play_Brick_Ready_ContinueAfter>(this, &PlayController::MessagePlayBrickReadyContinueAfter);
  bus.Subscribe<MessageID::Play_Ball_Shot>(this, &PlayController::MessagePlayBallShot);
  bus.Subscribe<MessageID::Play_Ball_Bottom_Collision>(this, &PlayController::MessagePlayBallBottomCollision);
  bus.Subscribe<MessageID::Play_Ball_Item_Move>(this, &PlayController::MessagePlayBallItemMove);
  bus.Subscribe<MessageID::Play_Ball_Item_Get>(this, &PlayController::MessagePlayBallItemGet);
  bus.Subscribe<MessageID::Play_Ball_ItemDestroy_Get>(this, &PlayController::MessagePlayBallItemDestroyGet);
  bus.Subscribe<MessageID::Play_Ball_Reset>(this, &PlayController::MessagePlayBallReset);
  bus.Subscribe<MessageID::Play_Normal_Score>(this, &PlayController::MessagePlayNormalScore);
  bus.Subscribe<MessageID::Play_Brick_Clean>(this, &PlayController::MessagePlayBrickClean);
  bus.Subscribe<MessageID::Play_Brick_Bottom_Arrival>(this, &PlayController::MessagePlayBrickBottomArrival);
  bus.Subscribe<MessageID::Play_Continue>(this, &PlayController::MessagePlayContinue);
  bus.Subscribe<MessageID::Play_Ball_Multishot_Enable>(this, &PlayController::MessagePlayBallMultishotEnable);
  bus.Subscribe<MessageID::Shop_Buy_BallListRefrash>(this, &PlayController::MessageShopBuyBallListRefrash);
  bus.Subscribe<MessageID::Play_Boss_Score>(this, &PlayController::MessagePlayBossScore);
  bus.Subscribe<MessageID::Play_Boss_BrickAllBroken>(this, &PlayController::MessagePlayBossEnd);
  bus.Subscribe<MessageID::Play_Boss_GameOver>(this, &PlayController::MessagePlayBossGameOver);
  bus.Subscribe<MessageID::Play_Boss_Continue>(this, &PlayController::MessagePlayBossContinue);
  bus.Subscribe<MessageID::Play_Boss_Start>(this, &PlayController::MessagePlayBossStart);
  bus.Subscribe<MessageID::Play_Item_Use_AutoShot>(this, &PlayController::MessagePlayItemUseAutoShot);
  bus.Subscribe<MessageID::Play_AutoShot_Stop>(this, &PlayController::MessagePlayAutoShotStop);
  // Comes before the launch point is set below, because _run refers to values that CurrentRun owns
  // and restarts.
  CurrentRun::Instance().Restart();
  ReplayRecorder::Instance().NewScene();
  // A run plays the same whatever the frame rate: one frame per physics step (see Engine::HoldLockstep).
  engine::Engine::Get().HoldLockstep(true);
  _run.launchPoint = StartPositionWorld();
  UpDateCount();
}

void PlayController::OnDestroy() {
  // Undoes the hold taken in Awake; without it the engine would stay in lockstep after the play
  // scene is gone.
  engine::Engine::Get().HoldLockstep(false);
  Single<PlayController>::OnDestroy();
}

// Falls back to the origin when the start object cannot be resolved. CheckBallAllStop also takes
// the launch height from here.
engine::Vec3 PlayController::StartPositionWorld() const {
  if (auto* o = engine::Engine::Get().Resolve(StartPosition)) return o->transform().position();
  return {};
}

bool PlayController::IsItemMode() const { return _run.mode == ModeType::Item; }

void PlayController::Start() {
  // Read before either start path, because CreateBall builds balls of this kind and StartNewRun
  // derives the ball count from it.
  _currentBallID = UserManager::Instance().CurrentBallID();
  const auto& save = StageSaveManager::Instance();
  if (save.HasLastPlayedData() && save.Data())
    StartResumedRun();
  else
    StartNewRun();
  // Queued for both paths after the run values are set; the sequence waits one frame before it
  // announces the turn.
  StartSequence(AfterRunStart());
}

// Start calls this only when there is a saved record. Resume comes first, since the mode, turn and
// launch point used below are read from the run values.
void PlayController::StartResumedRun() {
  const SaveData& data = *CurrentRun::Instance().Resume();
  TempDataManager::Instance().PushData(TempDataManager::Key::Mode, _run.mode);
  ReplayRecorder::Instance().ResumeRun(_run.mode, data.CharacterFire, _run.turn);
  // The clock member starts out enabled, so it is switched off here and comes back on only if the
  // saved boss stage is found in the boss data.
  _timeCheckEnable = false;
  auto& bus = MessageManager::Instance();
  const BossSaveData* boss = StageSaveManager::Instance().BossRunData();
  if (auto* zone = engine::Engine::Get().Resolve(WarningArea)) zone->SetActive(!boss);
  if (boss) {
    // The stage, its score and its clock go on from the turn start saved last.
    TempDataManager::Instance().PushData(TempDataManager::Key::BossID, boss->BossID);
    _bossScore = boss->BossScore;
    // The boss clock counts from 1, so a smaller stored value is raised to 1.
    _playSeconds = std::max(boss->PlaySeconds, 1);
    if (const BossData* stage = BossDataManager::Instance().GetBossData(boss->BossID)) {
      _timeCheckEnable = true;
      bus.Send<MessageID::Play_Boss_Data>(this, stage);
      bus.Send<MessageID::Play_Boss_PlayTime>(this, _playSeconds);
    }
  }
  bus.Send<MessageID::Play_Effect_BackgroundEffect>(this, _run.mode);
  bus.Send<MessageID::Play_Start>(this);
  // The bound comes from the save and not from _run.ballCount, which CreateBall rewrites with the
  // list's size on each call.
  for (int i = 0; i < data.CharacterCount; ++i) CreateBall(_run.launchPoint);
  // Remembers that the save was written with a volley out. The first MessagePlayBrickReady then
  // fires that volley again instead of paying out and opening aiming.
  _firstAutoShot = data.CharacterFire;
  _state = RunState::Starting;  // until the rebuilt board announces the turn
}

// Picks the ball count in steps: the boss stage's number or the kind's own, then the override,
// then the bonus share. The balls are made before RecordStart, so _run.ballCount is already final
// when the start is recorded.
void PlayController::StartNewRun() {
  StartSequence(PlayStartVoice());
  const std::any mode = TempDataManager::Instance().GetData(TempDataManager::Key::Mode);
  // A missing entry means a normal run. any_cast needs the exact stored type and throws if another
  // type was pushed under this key.
  _run.mode = mode.has_value() ? std::any_cast<ModeType>(mode) : ModeType::Normal;
  auto& run = CurrentRun::Instance();
  run.BeginNewRun(_run.mode);
  ReplayRecorder::Instance().BeginNewRun(_run.mode, static_cast<int>(_currentBallID), StartBallOverride());
  auto* zone = engine::Engine::Get().Resolve(WarningArea);
  auto& bus = MessageManager::Instance();

  int count = 1;
  if (IsBossMode(_run.mode)) {
    const std::any boss = TempDataManager::Instance().GetData(TempDataManager::Key::BossID);
    const int bossID = boss.has_value() ? std::any_cast<int>(boss) : 0;
    if (zone) zone->SetActive(false);
    _timeCheckEnable = false;
    // An unknown boss ID leaves the clock off and the count at 1, and the run still starts.
    if (const BossData* data = BossDataManager::Instance().GetBossData(bossID)) {
      _timeCheckEnable = true;
      count = data->StartBallCount;
      bus.Send<MessageID::Play_Boss_Data>(this, data);
      engine::Settings().SetInt("LastPlayed" + std::string(ToName(_run.mode)) + "Number", data->Number);
    }
  } else {
    _timeCheckEnable = false;
    if (zone) zone->SetActive(true);
    count = _currentBallID == CharacterID::Character_002 ? 2 : 1;
  }
  // Replaces the stage's or the kind's number, with at least one ball. The bonus below still
  // applies: 30 balls of Character_004 become 30 + 3 = 33, while 9 stay 9 because 0.9 is cut to 0.
  if (StartBallOverride()) count = std::max(1, *StartBallOverride());
  if (_timeCheckEnable) bus.Send<MessageID::Play_Boss_PlayTime>(this, _playSeconds);
  bus.Send<MessageID::Play_Effect_BackgroundEffect>(this, _run.mode);
  bus.Send<MessageID::Play_Start>(this);

  _run.launchPoint = StartPositionWorld();
  // The bonus kinds start with a share of their balls extra (products in 32-bit float, truncated).
  if (_currentBallID == CharacterID::Character_004)
    count += static_cast<int>(static_cast<float>(count) * BALL_D_BONUS_GET_RATE);
  else if (_currentBallID == CharacterID::Character_002)
    count += static_cast<int>(static_cast<float>(count) * BALL_B_BONUS_GET_RATE);
  for (int i = 0; i < count; ++i) CreateBall(_run.launchPoint);
  run.RecordStart();
  RecordBoss();
  // The spot automatic volleys return to, in case automatic shooting is switched on before the
  // first turn start has set it.
  _autoShotStartPos = _run.launchPoint;
  _state = RunState::Aiming;  // the first row is placed at once and aiming is open from the start
}

engine::Sequence PlayController::PlayStartVoice() {
  co_await engine::WaitSeconds(0.3);
  PlayVoice(SoundManager::VOICE::VOICE_GameStart);
}

engine::Sequence PlayController::AfterRunStart() {
  co_await engine::NextFrame();
  MessageManager::Instance().Send<MessageID::Play_Turn_CurrentTurn>(this, _run.turn);
}

// Adds one ball of the current kind to the list, the set and the count together. It returns null
// and changes none of them when the factory, the object or its CharacterBase is missing.
CharacterBase* PlayController::CreateBall(engine::Vec3 at) {
  if (!characterFactory) return nullptr;
  engine::GameObject* object = characterFactory->CreateCharacter(_currentBallID);
  if (!object) return nullptr;
  auto* ball = object->GetComponent<CharacterBase>();
  if (!ball) return nullptr;
  object->transform().SetPosition(at);
  _ballList.push_back(ball);
  // Stored as the base pointer, the form in which a message sender arrives, so a landing can be
  // looked up without a cast.
  _ballSet.insert(static_cast<const engine::Component*>(ball));
  _run.ballCount = static_cast<int>(_ballList.size());
  return ball;
}

void PlayController::MoveAllBalls(engine::Vec3 to) {
  for (auto* ball : _ballList) ball->transform().SetPosition(to);
}

// ---- per frame and per step -----------------------------------------------------------------------

void PlayController::Update() {
  if (!_timeCheckEnable) return;
  _timeCheck += engine::Time::deltaTime();
  if (_timeCheck > 1.0f) {
    ++_playSeconds;
    MessageManager::Instance().Send<MessageID::Play_Boss_PlayTime>(this, _playSeconds);
    _timeCheck = 0;
  }
}

double PlayController::volleySeconds() const {
  return static_cast<double>(_volleySteps) * engine::Time::fixedDeltaTime();
}

void PlayController::FixedUpdate() {
  // Counted before the empty-queue return, so the time goes on while the last balls are in flight.
  if (_state == RunState::Firing || _state == RunState::Flying) ++_volleySteps;
  if (_shotBallQueue.empty()) return;
  // The delay runs only while balls are queued. After a tick it restarts at 0.05; with a step of
  // 0.02 it goes 0.03, 0.01, −0.01 and the third step fires. The rest left by one volley carries
  // over to the first ball of the next.
  _shotDelayTimeCheck -= engine::Time::deltaTime();
  if (_shotDelayTimeCheck >= 0) return;
  // Raised before firing, so the first tick of a volley sees 1. The patterns in FireTick are
  // written for that.
  ++_shotNumber;
  FireTick();
  _shotDelayTimeCheck = BALL_SHOT_DEALY;
  if (_shotBallQueue.empty() && _state == RunState::Firing) _state = RunState::Flying;
}

CharacterBase* PlayController::TakeQueued() {
  if (_shotBallQueue.empty()) return nullptr;
  CharacterBase* ball = _shotBallQueue.front();
  _shotBallQueue.pop_front();
  return ball;
}

void PlayController::Fire(CharacterBase* ball, float angle) { ball->Fire(angle, _shotNumber); }

// Fires the ball, and on each tick divisible by `every` adds two more at 10° to either side. These
// extras are made on the spot and do not come from the queue.
void PlayController::FireSplit(CharacterBase* ball, float angle, int every) {
  Fire(ball, angle);
  if (_shotNumber % every == 0) {
    // The extras have to land too before the volley can end. With 10 balls and a split every 5
    // ticks, ticks 5 and 10 each add two, so 14 landings are awaited.
    _shotBallCheckCount += 2;
    const engine::Vec3 at = ball->transform().position();
    const float speed = ball->CurrentMagnitude();
    for (const float side : {SPLIT_ANGLE, -SPLIT_ANGLE}) {
      if (!characterFactory) break;
      engine::GameObject* object = characterFactory->CreateCharacter(_currentBallID);
      auto* extra = object ? object->GetComponent<CharacterBase>() : nullptr;
      if (!extra) continue;
      object->transform().SetPosition(at);
      // Kept out of _ballList and _ballSet, so the landing handler removes an extra instead of
      // bringing it home, and the next volley does not include it.
      _extraBalls.insert(static_cast<const engine::Component*>(extra));
      extra->Fire(angle + side, _shotNumber);
      // The split keeps the speed of the ball it came from (a sped-up volley splits fast).
      if (speed != extra->CurrentMagnitude())
        if (auto* body = extra->Body()) body->SetVelocity(DirectionOf(angle + side) * speed);
    }
  }
  _shotPlusAngle = 0;
}

// Fires one tick of the volley. A tick may take up to three balls from the queue, and the pair and
// triple patterns go on with fewer when it runs out.
void PlayController::FireTick() {
  CharacterBase* ball = TakeQueued();
  if (!ball || _shotAngles.empty()) return;
  const int angleCount = static_cast<int>(_shotAngles.size());
  switch (_currentBallID) {
    case CharacterID::Character_003: {
      Fire(ball, _shotAngles[static_cast<std::size_t>(_shotAngleIndex)] + _shotPlusAngle);
      // With several angles the balls take them in turn; the spread below is then steered by the
      // angle of the next ball, not of the one just fired.
      _shotAngleIndex = (_shotAngleIndex + 1) % angleCount;
      if (_multishotEnable) {
        // The spread sweeps 5° per ball, first towards straight up, back and forth within ±85°.
        const float a = _shotAngles[static_cast<std::size_t>(_shotAngleIndex)];
        const bool right = a < 0 || a > 90;
        const float step = right ? _shotPlusAngleValue : -_shotPlusAngleValue;
        // The sign flips before the step is taken. With an angle of 20 the offsets run 0, −5, −10
        // … −85; the next step would reach −90, so the value turns to −5 and the offset goes to
        // −80.
        if (std::fabs(_shotPlusAngle + step) >= BALL_RANDOM_SHOT_PLUS_MAX_ANGLE)
          _shotPlusAngleValue = -_shotPlusAngleValue;
        _shotPlusAngle += right ? _shotPlusAngleValue : -_shotPlusAngleValue;
      }
      break;
    }
    // Alternates one ball and a pair. Tick 1 fires one and tick 2 fires two.
    case CharacterID::Character_011: {
      const float a = _shotAngles[static_cast<std::size_t>(_shotAngleIndex)] + _shotPlusAngle;
      _shotAngleIndex = 0;
      if ((_shotNumber + 1) % 3 != 0) {
        Fire(ball, a);
      } else {
        Shift(ball, a, SIDE_OFFSET);
        Fire(ball, a);
        if (CharacterBase* second = TakeQueued()) {
          Shift(second, a, -SIDE_OFFSET);
          Fire(second, a);
          // Counts the second ball as a shot of its own, which keeps the alternation: 1 single, 2
          // pair (now 3), 4 single, 5 pair (now 6). Without it ticks 3 and 4 would both be single.
          ++_shotNumber;
        }
      }
      break;
    }
    // A cycle of four ticks with 1, 2, 3 and 2 balls, 8 in all. Setting the number back to 0 after
    // the fourth makes the next tick number 1 again.
    case CharacterID::Character_012: {
      const float a = _shotAngles[static_cast<std::size_t>(_shotAngleIndex)] + _shotPlusAngle;
      _shotAngleIndex = 0;
      if (_shotNumber == 2 || _shotNumber == 4) {
        Shift(ball, a, SIDE_OFFSET);
        Fire(ball, a);
        if (CharacterBase* second = TakeQueued()) {
          Shift(second, a, -SIDE_OFFSET);
          Fire(second, a);
        }
        if (_shotNumber == 4) _shotNumber = 0;
      } else if (_shotNumber == 3) {
        Shift(ball, a, SIDE_OFFSET_WIDE);
        Fire(ball, a);
        // The middle ball of the triple keeps its place; the outer two stand 0.3 to either side,
        // twice the offset of a pair.
        if (CharacterBase* second = TakeQueued()) Fire(second, a);
        if (CharacterBase* third = TakeQueued()) {
          Shift(third, a, -SIDE_OFFSET_WIDE);
          Fire(third, a);
        }
      } else {
        Fire(ball, a);
      }
      break;
    }
    case CharacterID::Character_013:
      _shotAngleIndex = 0;
      FireSplit(ball, _shotAngles[0] + _shotPlusAngle, 5);
      break;
    case CharacterID::Character_014:
      _shotAngleIndex = 0;
      FireSplit(ball, _shotAngles[0] + _shotPlusAngle, 3);
      break;
    default:
      Fire(ball, _shotAngles[static_cast<std::size_t>(_shotAngleIndex)] + _shotPlusAngle);
      _shotAngleIndex = (_shotAngleIndex + 1) % angleCount;
      _shotPlusAngle = 0;
      break;
  }
}

// ---- turn cycle -----------------------------------------------------------------------------------

void PlayController::MessagePlayBrickReady(MessageSender) {
  // A new best turn and a new best score go to the score file in one write.
  const bool bestTurn = AddTurn(false);
  // Both calls are made before the test, so a new best turn cannot short-circuit the score update.
  const bool bestScore = AddScore(false);
  if (bestTurn || bestScore) UserManager::Instance().SaveScoreData();
  if (_firstAutoShot) {
    // The run was cut short mid-volley: that volley goes again from where its balls were made.
    ReFireSavedVolley();
    return;
  }
  _ballAllStop = false;
  // While automatic shooting is on, each volley leaves from the same spot instead of from where
  // the first ball of the last one landed.
  if (_autoShot) _run.launchPoint = _autoShotStartPos;
  MoveAllBalls(_run.launchPoint);

  // Trims the banked balls to the room left under the limit: with 395 balls and 10 banked, 5 are
  // paid out.
  const int count = static_cast<int>(_ballList.size());
  if (count >= MAX_BALL_COUNT)
    _getBallItemCount = 0;
  else if (_getBallItemCount + count > MAX_BALL_COUNT)
    _getBallItemCount = MAX_BALL_COUNT - count;

  if (_getBallItemCount > 0) {
    const bool bonusKind = _currentBallID == CharacterID::Character_002 || _currentBallID == CharacterID::Character_004;
    if (_currentBallID == CharacterID::Character_002)
      _run.bonusBallValue += static_cast<float>(_getBallItemCount) * BALL_B_BONUS_GET_RATE;
    else if (_currentBallID == CharacterID::Character_004)
      _run.bonusBallValue += static_cast<float>(_getBallItemCount) * BALL_D_BONUS_GET_RATE;
    // The bonus share builds up over turns and pays in whole balls. For Character_004, 5 banked
    // balls add 0.5 and pay no bonus; 7 more make 1.2, which pays one extra ball and leaves about
    // 0.2 for later.
    const int whole = static_cast<int>(std::floor(_run.bonusBallValue));
    const int add = _getBallItemCount + whole;
    for (int i = 0; i < add; ++i) CreateBall(_run.launchPoint);
    if (bonusKind) _run.bonusBallValue -= static_cast<float>(whole);
  }
  // Paid out. Balls banked from now on (items before the shot, the continue's cleared rows, this volley)
  // wait for the next turn start.
  _getBallItemCount = 0;

  auto& run = CurrentRun::Instance();
  // Follows the payout, so the new balls are already in _run.ballCount when the turn is recorded
  // and saved.
  run.RecordTurn();
  RecordBoss();
  run.Save();
  ReplayRecorder::Instance().Claim(_run.score, _run.turn);
  UserManager::Instance().SaveDefaultData();
  _autoShotStartPos = _run.launchPoint;
  _state = RunState::Aiming;
  MessageManager::Instance().Send<MessageID::Play_Direction_SetPosition>(nullptr, _run.launchPoint);
}

// Sends the saved angles through the same message as a player's shot, so MessagePlayBallShot sets
// up the queue and the counters as usual. The _refiring flag is up only around Send, so the
// handler has to run inside that call for the recorder to see it.
void PlayController::ReFireSavedVolley() {
  const SaveData* data = StageSaveManager::Instance().Data();  // the resumed record
  std::vector<float> angles = data ? data->CharacterShotAngles : std::vector<float>{};
  if (angles.empty()) angles.push_back(0.0f);  // a damaged save without angles still gets its volley
  _firstAutoShot = false;
  _refiring = true;
  MessageManager::Instance().Send<MessageID::Play_Ball_Shot>(this, angles);
  _refiring = false;
}

bool PlayController::AddTurn(bool save) {
  const bool best = CurrentRun::Instance().AddTurn(save);
  // At once, not a moment later: a turn that ends the run pays for it right after, and its fish must be
  // stored by then (a resumed turn does not pay them twice, see CurrentRun::PayFish).
  GetFish();
  MessageManager::Instance().Send<MessageID::Play_Turn_CurrentTurn>(this, _run.turn);
  return best;
}

bool PlayController::AddScore(bool save) {
  auto& run = CurrentRun::Instance();
  if (run.AddScorePoint()) MessageManager::Instance().Send<MessageID::Play_Score_New_Record>(this);
  const bool best = run.KeepBestScore(save);
  MessageManager::Instance().Send<MessageID::Play_Score_CurrentScore>(this, _run.score);
  return best;
}

void PlayController::MessagePlayNormalScore(MessageSender) {
  ++_run.score;
  MessageManager::Instance().Send<MessageID::Play_Score_CurrentScore>(this, _run.score);
}

void PlayController::MessagePlayBallShot(MessageSender, const std::vector<float>& args) {
  const auto& angles = args;
  auto& bus = MessageManager::Instance();
  // Starts equal to the last effect, so the loop draws at least once and repeats until the number
  // differs; two volleys in a row never share an effect.
  int effect = _currentCollisionEffectNumber;
  while (effect == _currentCollisionEffectNumber) effect = engine::Random().Range(0, 10);
  _currentCollisionEffectNumber = effect;
  bus.Send<MessageID::Play_Effect_Set_CollisonEffectNumber>(this, effect);

  auto& run = CurrentRun::Instance();
  _firstBallPosCheck = false;
  // The number of landings awaited. FireSplit raises it, landings lower it, and a recall takes off
  // the balls that never left.
  _shotBallCheckCount = static_cast<int>(_ballList.size());
  _shotAngles.clear();
  _shotAngleIndex = 0;
  _shotPlusAngle = 0;
  _shotPlusAngleValue = BALL_RANDOM_SHOT_PLUS_ANGLE;
  _shotAngles.assign(angles.begin(), angles.end());
  // Recorded after the effect's draw: the flight's randomness comes from the run's own stream.
  ReplayRecorder::Instance().Shot(_shotAngles, _run.turn, _run.score, _refiring);
  run.RecordVolley(_shotAngles);
  // The board as it is fired at: the first volley of a new run comes before any turn start has written
  // the first row, and a run cut short in it must come back with its bricks.
  bus.Send<MessageID::Play_Save_BrickInfo>(this);
  run.Save();
  _shotNumber = 0;
  // The queue holds the same pointers as _ballList, which still owns the order; balls are only
  // taken from the queue, so the list stays whole for the next volley.
  _shotBallQueue.assign(_ballList.begin(), _ballList.end());
  ++_volleys;
  _volleySteps = 0;
  _state = _shotBallQueue.empty() ? RunState::Flying : RunState::Firing;
  if (!_autoShot) PlayFX(SoundManager::FX::FX_Fire_Ball);
}

void PlayController::MessagePlayBallBottomCollision(MessageSender sender, const engine::Vec3& args) {
  const auto pos = args;
  // Held at zero, because CheckBallAllStop tests for exactly zero and a negative count would keep
  // the volley from ending.
  _shotBallCheckCount = std::max(0, _shotBallCheckCount - 1);
  if (!_firstBallPosCheck) {
    // The first ball to land sets where the next volley starts. The height is left alone, and
    // balls still queued are not moved, since each has its own position.
    _run.launchPoint.x = InsideField(pos.x);
    _run.launchPoint.z = pos.z;
    _firstBallPosCheck = true;
  }
  if (sender && _ballSet.count(sender)) {
    sender->transform().SetPosition(_run.launchPoint);
  } else if (auto* ball = dynamic_cast<CharacterBase*>(sender)) {
    _extraBalls.erase(static_cast<const engine::Component*>(ball));
    ball->RemoveBall();
  }
  // The last landing may still have to wait for pick-ups on their way; in that case
  // MessagePlayBallItemGet makes the final check.
  if (_shotBallCheckCount == 0) {
    ButtonLock(true);
    CheckBallAllStop();
  }
}

void PlayController::MessagePlayBallItemMove(MessageSender) { ++_getBallItemCheckCount; }

// Pairs with MessagePlayBallItemMove: one flight ends and its balls are banked until the next turn
// start. MessagePlayBallItemDestroyGet banks balls without a flight, so it leaves the counter
// alone.
void PlayController::MessagePlayBallItemGet(MessageSender, int args) {
  --_getBallItemCheckCount;
  _getBallItemCount += args;
  if (_getBallItemCheckCount == 0) CheckBallAllStop();
}

void PlayController::MessagePlayBallItemDestroyGet(MessageSender, int args) { _getBallItemCount += args; }

void PlayController::CheckBallAllStop() {
  // Both the landing and the pick-up handler call this, and the flag lets the end be declared once
  // per volley. It is lowered again at the next turn start or after a continue.
  if (_shotBallCheckCount != 0 || _getBallItemCheckCount != 0 || _ballAllStop) return;
  _ballAllStop = true;
  // A recall before the first ball left can end the volley with balls still queued; they stay home.
  _shotBallQueue.clear();
  engine::Vec3 home = _run.launchPoint;
  if (!_ballList.empty()) home = _ballList.front()->transform().position();
  home.y = StartPositionWorld().y;
  for (auto* ball : _ballList) {
    ball->ResetBall();
    ball->transform().SetPosition(home);
  }
  _state = RunState::VolleyOver;
  MessageManager::Instance().Send<MessageID::Play_Ball_All_Stop>(this);
}

void PlayController::MessagePlayBallReset(MessageSender) {
  // Queued balls will not fly, so they no longer count as awaited: of 50 balls with 20 queued and
  // 10 landed, 40 − 20 = 20 are still out.
  _shotBallCheckCount -= static_cast<int>(_shotBallQueue.size());
  if (_shotBallCheckCount >= 1) {
    _shotBallQueue.clear();
    if (_state == RunState::Firing) _state = RunState::Flying;
    const engine::Vec3 to{_run.launchPoint.x, _run.launchPoint.y - 0.1f, _run.launchPoint.z};
    MessageManager::Instance().Send<MessageID::Play_Ball_Set_Position>(this, to);
  }
}

void PlayController::MessagePlayBrickClean(MessageSender) {
  PlayVoice(SoundManager::VOICE::VOICE_AllClear);
  // Has to come before AddTurn, because the reward is worked out from the turn that was just
  // cleared.
  AllClearItemGet();
  AddTurn(true);
  AddScore(false);
}

void PlayController::MessagePlayBrickBottomArrival(MessageSender) {
  const bool bestTurn = AddTurn(false);
  const bool bestScore = AddScore(false);
  if (bestTurn || bestScore) UserManager::Instance().SaveScoreData();
  PlayFX(SoundManager::FX::FX_GameOver);
  // Read after AddScore, which may just have raised it.
  const int best = CurrentRun::Instance().ModeBestScore();
  _state = RunState::Lost;
  ReplayRecorder::Instance().Claim(_run.score, _run.turn);
  MessageManager::Instance().Send<MessageID::Play_GameOver>(this, std::vector<int>{_run.score, best, _run.turn});
}

// ---- continue and ball change ---------------------------------------------------------------------

void PlayController::StoreContinue(std::int64_t score) { CurrentRun::Instance().RecordContinue(score); }

// Aiming stays closed after this; it opens when MessagePlayBrickReadyContinueAfter reports the
// board ready.
void PlayController::MessagePlayContinue(MessageSender) {
  ReplayRecorder::Instance().Continue(_run.turn);
  StoreContinue(_run.score);
  ApplyBallChange();
  _state = RunState::Continuing;
}

// Swaps all balls for the newly chosen kind, keeping their number (at least 2 for Character_002).
// It must not run during a volley, because the queue points to the same balls that are removed
// here.
void PlayController::ApplyBallChange() {
  if (!_ballChangeReservation) return;
  _ballChangeReservation = false;
  _currentBallID = UserManager::Instance().CurrentBallID();
  int n = static_cast<int>(_ballList.size());
  if (_currentBallID == CharacterID::Character_002) n = std::max(n, 2);
  // Taken before the balls are removed, since the position comes from the first of them.
  const engine::Vec3 at = _ballList.empty() ? _run.launchPoint : _ballList.front()->transform().position();
  for (auto* ball : _ballList)
    if (characterFactory) characterFactory->Despawn(&ball->gameObject(), 0);
  _ballList.clear();
  _ballSet.clear();
  _run.ballCount = 0;
  for (int i = 0; i < n; ++i) CreateBall(at);
}

// Opens aiming again without a new turn: neither the turn nor the score is advanced, and banked
// balls are not paid out but wait for the next MessagePlayBrickReady.
void PlayController::MessagePlayBrickReadyContinueAfter(MessageSender) {
  _ballAllStop = false;
  MoveAllBalls(_run.launchPoint);
  auto& run = CurrentRun::Instance();
  run.RecordLaunchPoint();
  auto& bus = MessageManager::Instance();
  // Sent before Save, so that the board's state after the continue can go into the same record.
  bus.Send<MessageID::Play_Save_BrickInfo>(this);
  RecordBoss();
  run.Save();
  _state = RunState::Aiming;
  bus.Send<MessageID::Play_Direction_SetPosition>(nullptr, _run.launchPoint);
}

void PlayController::MessagePlayBallMultishotEnable(MessageSender, int args) { _multishotEnable = args == 1; }

void PlayController::MessageShopBuyBallListRefrash(MessageSender) {
  // Compared afresh each time, so choosing the old ball again cancels a pending change.
  _ballChangeReservation = _currentBallID != UserManager::Instance().CurrentBallID();
}

// ---- automatic shooting ---------------------------------------------------------------------------

void PlayController::MessagePlayItemUseAutoShot(MessageSender) { _autoShot = true; }

// Takes effect at the next turn start, where the launch point is no longer put back to the
// automatic spot.
void PlayController::MessagePlayAutoShotStop(MessageSender) { _autoShot = false; }

}  // namespace qb
