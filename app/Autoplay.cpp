#include "app/Autoplay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "app/BossAim.h"
#include "boss/BossDataManager.h"
#include "core/Constants.h"
#include "core/GameSceneManager.h"
#include "core/MessageManager.h"
#include "core/PopupManager.h"
#include "core/TempDataManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/Screen.h"
#include "gameplay/balls/CharacterItem.h"
#include "gameplay/board/BossBoard.h"
#include "gameplay/bricks/BrickGage.h"
#include "gameplay/control/PlayController.h"
#include "gameplay/floor/GameLayout.h"
#include "gameplay/hud/BallResetButton.h"
#include "gameplay/hud/SpeedShotButton.h"
#include "gameplay/input/InputController.h"
#include "gameplay/items/ItemController.h"
#include "gameplay/items/ItemSlot.h"
#include "gameplay/screens/UIGameClearBoss.h"
#include "gameplay/screens/UIGameOver.h"
#include "menus/boss/BossButtons.h"
#include "menus/boss/BossModeButton.h"
#include "menus/boss/BossSeries.h"
#include "menus/boss/BossStageScene.h"
#include "menus/main/ModeButtons.h"
#include "menus/tutorial/TutorialController.h"
#include "profile/UserManager.h"
#include "run/CurrentRun.h"
#include "run/Replay.h"
#include "run/ReplayRecorder.h"
#include "run/StageSaveManager.h"

namespace app {

namespace {

/// Playback of inputs that arrived inside a frame (a finger on an item, not the bot's tap between frames):
/// they run in the next frame where a finger's would, after its physics step and before the components'
/// updates.
class ReplayFrameInputs final : public engine::EngineSystem {
 public:
  std::function<void()> early;
  void EarlyUpdate() override {
    if (!early) return;
    auto f = std::move(early);
    early = nullptr;
    f();
  }
};

/// Physics steps the next frame takes: a run in play takes one per frame, none while game time stands.
long StepsNextFrame() { return engine::Time::timeScale() > 0 ? 1 : 0; }

/// The finger the bot presses with (any id the platform feed never uses).
constexpr std::int64_t kFinger = 0x4a17;
/// Frames the bot waits once aiming opens, so the board's new row has settled in the scene.
constexpr int kSettleFrames = 3;
/// How far below the launch point the bot presses (screen px): level or lower is an offset drag, whose
/// press position alone sets the aim.
constexpr float kPressBelowLaunch = 110.0f;
/// Aims stay this fraction inside the limit (a ball skimming a side wall wastes the turn).
constexpr float kLimitShare = 0.97f;
constexpr float kTargetNoise = 0.25f;  // world units either side of the brick's centre
constexpr float kAngleNoise = 1.5f;    // degrees
// Boss boards: candidate angles every kBossAimStep degrees, the chosen one moved by up to kBossAngleNoise.
constexpr float kBossAimStep = 0.5f;
constexpr float kBossAngleNoise = 0.2f;
/// What a struck pick-up is worth to the boss aim, in brick points per ball it adds.
constexpr float kPickupWorthPerBall = 3.0f;
constexpr int kMaxPressAttempts = 20;
/// Game seconds the bot waits for the game-over screen (it opens 2.3 s after the run is lost).
constexpr double kGameOverScreenSeconds = 10;
/// Seconds (unscaled) the bot stays on a final game-over screen before it stops.
constexpr double kGameOverSettleSeconds = 1.0;
/// Seconds (unscaled) the start-up scenes and the menu may take before the bot gives up.
constexpr double kMenuSeconds = 120;
// Item use in the item mode.
constexpr float kLineClearDangerY = -2.2f;  // the lowest brick this low: clear it before the shot
constexpr float kSweeperChance = 0.15f;
constexpr double kSpeedUpAfter = 3.0;  // seconds into a flight
constexpr double kRandomDirAfter = 6.0;

// Replay playback's profile: enough of everything for any recorded run.
constexpr int kReplayStock = 1000000;
constexpr int kReplayDiamonds = 100000000;

std::vector<engine::GameObject*> Bricks() { return engine::GameObject::FindGameObjectsWithTag(qb::Tag::Brick); }

}  // namespace

std::optional<qb::ModeType> AutoplayModeFromName(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "normal") return qb::ModeType::Normal;
  if (lower == "item") return qb::ModeType::Item;
  if (lower == "daily") return qb::ModeType::Daily;
  return std::nullopt;
}

std::optional<int> AutoplayBossFromName(std::string_view name) {
  if (name.size() < 3 || name[1] != '-') return std::nullopt;
  const char series = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (series < 'A' || series > 'J') return std::nullopt;
  const std::string_view digits = name.substr(2);
  if (digits.size() > 3 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const int number = std::stoi(std::string(digits));
  if (number < 1 || number > qb::BossDataManager::MaxBossStage) return std::nullopt;
  return qb::BossDataManager::GetBaseID(std::string(1, series)) + number;
}

std::string NoBossStageMessage(std::string_view name, int bossID) {
  std::string shown(name);
  if (shown.empty()) {
    const int base = bossID / 1000;
    shown = base >= 1 && base <= 10 ? fmt::format("{}-{:02}", static_cast<char>('A' + base - 1), bossID % 1000)
                                    : std::to_string(bossID);
  }
  std::vector<std::string> ranges;
  auto& catalogue = qb::BossDataManager::Instance();
  for (int m = static_cast<int>(qb::ModeType::BossA); m <= static_cast<int>(qb::ModeType::BossJ); ++m) {
    const auto* stages = catalogue.GetBossEnumerator(static_cast<qb::ModeType>(m));
    if (!stages || stages->empty()) continue;
    ranges.push_back(stages->front()->Name2() + " to " + stages->back()->Name2());
  }
  if (ranges.empty()) return fmt::format("the game has no boss stage {} (it has no boss stages at all)", shown);
  const std::string list = ranges.size() == 1   ? ranges.front()
                           : ranges.size() == 2 ? ranges.front() + ", " + ranges.back()
                                                : ranges.front() + " ... " + ranges.back();
  return fmt::format("the game has no boss stage {} (the stages are {})", shown, list);
}

bool ValidateAutoplayOptions(const AutoplayOptions& o, std::string& error) {
  if (!qb::IsEndlessMode(o.mode)) {
    error = "--mode must be normal, item or daily";
    return false;
  }
  if (o.ball < 1 || o.ball > 14) {
    error = "--ball must be between 1 and 14";
    return false;
  }
  if (o.balls && (*o.balls < 1 || *o.balls > kMaxAutoplayBalls)) {
    error = "--balls must be between 1 and " + std::to_string(kMaxAutoplayBalls);
    return false;
  }
  if (o.turns < 0) {
    error = "--turns must not be negative";
    return false;
  }
  return true;
}

Autoplay::Autoplay(AutoplayOptions options, std::ostream& out) : _o(std::move(options)), _out(out) {}

void Autoplay::Prepare() {
  auto& user = qb::UserManager::Instance();
  if (_o.replay) {
    // The run as recorded, on a profile that can pay for every recorded use and continue.
    _o.mode = _o.replay->mode;
    _o.ball = _o.replay->ball;
    _o.balls = _o.replay->startBalls;
    _o.turns = 0;
    _o.bossID.reset();
    for (auto id : {qb::ItemID::ItemA, qb::ItemID::ItemB, qb::ItemID::ItemC, qb::ItemID::ItemD})
      user.AddItem(id, kReplayStock, false);
    user.AddDiamond(kReplayDiamonds);
    if (user.NormalModeBestScore() < qb::UserManager::ITEM_MODE_OPEN_COUNT)
      user.SetNormalModeBestScore(qb::UserManager::ITEM_MODE_OPEN_COUNT);
    qb::ReplayRecorder::Instance().SetNextRunSeed(_o.replay->seed);
    auto& eng = engine::Engine::Get();
    // After the pointer dispatcher in the frame, as a finger's input is.
    engine::PointerDispatcher::Get();
    if (!eng.GetSystem<ReplayFrameInputs>()) eng.AddSystem<ReplayFrameInputs>();
  }
  const auto ball = static_cast<qb::CharacterID>(_o.ball);
  user.AddCharacter(ball, false);
  user.SelectBall(ball);
  qb::PlayController::SetStartBallCountOverride(_o.balls);
  _wallStart = std::chrono::steady_clock::now();
  _started = true;
  _phase = Phase::Menu;
  _menuStart = engine::Time::unscaledTime();
}

qb::PlayController* Autoplay::Controller() {
  if (!_pc) _pc = engine::GameObject::FindObjectOfType<qb::PlayController>();
  return _pc.get();
}

qb::BossBoard* Autoplay::Board() {
  if (!_board) _board = engine::GameObject::FindObjectOfType<qb::BossBoard>();
  return _board.get();
}

Autoplay::Status Autoplay::EnterBossThroughMenus() {
  const qb::BossData* stage = qb::BossDataManager::Instance().GetBossData(*_o.bossID);
  if (!stage) return Fail(NoBossStageMessage(_o.bossName, *_o.bossID));
  const auto series = qb::BossDataManager::SeriesOf(*stage);
  if (!series) return Fail(fmt::format("boss stage {} belongs to no series", stage->Name2()));
  auto press = [](engine::Component* c) {
    auto* b = c ? c->gameObject().GetComponent<engine::Button>() : nullptr;
    return b && b->Click();
  };
  if (engine::GameObject::FindObjectOfType<qb::BossStageController>()) {
    if (++_settleFrames < kSettleFrames) return Status::Running;
    for (auto* tile : engine::GameObject::FindObjectsOfType<qb::BossStageButton>()) {
      if (tile->BossID != *_o.bossID) continue;
      if (tile->locked()) break;
      if (!press(tile)) break;
      _bossByButtons = true;
      _pressedMode = true;
      return Status::Running;
    }
    return EnterBossStage();  // a stage still locked for this profile: straight in
  }
  if (_bossStep == 2) return Status::Running;  // the stage list is loading
  if (auto* pages = engine::GameObject::FindObjectOfType<qb::BossButtons>()) {
    if (++_settleFrames < kSettleFrames) return Status::Running;
    for (auto* card : engine::GameObject::FindObjectsOfType<qb::BossModeButton>()) {
      if (card->BossModeType != *series) continue;
      if (!card->looksOpen()) break;  // a series to buy: the bot spends nothing
      pages->ShowPage(qb::bossselect::PageOfSeries(*series));
      if (!press(card)) break;
      _bossStep = 2;
      _settleFrames = 0;
      return Status::Running;
    }
    return EnterBossStage();
  }
  if (_bossStep == 0) {
    if (!press(engine::GameObject::FindObjectOfType<qb::MainBossModeButton>()))
      return Fail("the main menu's boss button did not open the boss mode pages");
    _bossStep = 1;
    _settleFrames = 0;
  }
  return Status::Running;
}

Autoplay::Status Autoplay::EnterBossStage() {
  // The stage is handed to the play scene as a stage choice does, from the main menu.
  const qb::BossData* stage = qb::BossDataManager::Instance().GetBossData(*_o.bossID);
  if (!stage) return Fail(NoBossStageMessage(_o.bossName, *_o.bossID));
  const auto series = qb::BossDataManager::SeriesOf(*stage);
  if (!series) return Fail(fmt::format("boss stage {} belongs to no series", stage->Name2()));
  auto& hand = qb::TempDataManager::Instance();
  hand.PushData(qb::TempDataManager::Key::Mode, *series);
  hand.PushData(qb::TempDataManager::Key::BossID, *_o.bossID);
  qb::MessageManager::Instance().Clear();
  qb::GameSceneManager::Load(qb::SceneIndex::GameScene);
  _pressedMode = true;
  return Status::Running;
}

qb::InputController* Autoplay::Input() {
  if (!_input) _input = engine::GameObject::FindObjectOfType<qb::InputController>();
  return _input.get();
}

bool Autoplay::ReadyToAim() {
  auto* pc = Controller();
  auto* input = Input();
  return pc && input && pc->state() == qb::RunState::Aiming && input->inputEnable() && !input->touchDown() &&
         engine::Time::timeScale() > 0 && !engine::PointerDispatcher::Get().isPressing();
}

float Autoplay::AimLimit(float direction) {
  // The full aim towards one side: GetMaxDegree gives the signed limit of the aim rate, the aim angle is
  // limit × rate, so full right (rate +1) is the limit and full left (rate −1) its negation.
  auto* input = Input();
  const float limit = input ? input->GetMaxDegree(direction) : qb::InputController::MAX_DEGREE;
  return direction > 0 ? limit : -limit;
}

float Autoplay::ChooseBossAim() {
  namespace aim = bossaim;
  aim::Field field;
  field.left = -qb::layout::FIELD_HALF_WIDTH;
  field.right = qb::layout::FIELD_HALF_WIDTH;
  field.top = qb::layout::FIELD_TOP;
  field.bottom = qb::layout::BOTTOM_LINE_Y;
  const auto boxOf = [](engine::GameObject& o, const engine::BoxCollider2D& box, int brick) {
    const engine::Vec3 scale = o.transform().lossyScale();
    const engine::Vec2 size{box.size().x * std::fabs(scale.x), box.size().y * std::fabs(scale.y)};
    const float degrees = o.transform().rotation();
    const engine::Vec2 centre = o.transform().position().xy() + box.offset().Rotated(degrees);
    return aim::Box{centre, size * 0.5f, degrees, brick};
  };
  for (auto* o : Bricks()) {
    auto* brick = o->GetComponent<qb::BrickGage>();
    auto* box = o->GetComponent<engine::BoxCollider2D>();
    if (!brick || !box || !box->isActiveAndEnabled() || brick->IsRemove() || brick->CurrentHP() <= 0) continue;
    field.boxes.push_back(boxOf(*o, *box, static_cast<int>(field.brickPoints.size())));
    field.brickPoints.push_back(std::ceil(brick->CurrentHP()));
  }
  for (std::string_view tag : {qb::Tag::Obstacle, qb::Tag::Obstacle_Move}) {
    for (auto* o : engine::GameObject::FindGameObjectsWithTag(tag)) {
      if (auto* box = o->GetComponent<engine::BoxCollider2D>(); box && box->isActiveAndEnabled()) {
        field.boxes.push_back(boxOf(*o, *box, -1));
      } else if (auto* circle = o->GetComponent<engine::CircleCollider2D>(); circle && circle->isActiveAndEnabled()) {
        const engine::Vec3 scale = o->transform().lossyScale();
        field.pillars.push_back({o->transform().position().xy(), circle->radius() * std::fabs(scale.x)});
      }
    }
  }
  for (auto* o : engine::GameObject::FindGameObjectsWithTag(qb::Tag::Ball_Item)) {
    auto* item = o->GetComponent<qb::CharacterBossItem>();
    auto* circle = o->GetComponent<engine::CircleCollider2D>();
    if (!item || item->IsGot() || !circle || !circle->isActiveAndEnabled()) continue;
    field.pickups.push_back(
        {o->transform().position().xy(), circle->radius() * std::fabs(o->transform().lossyScale().x)});
  }
  const qb::BossData* stage = Board()->Stage();
  aim::Shot shot;
  shot.origin = Controller()->launchPoint().xy();
  shot.ballRadius = qb::layout::BALL_RADIUS;
  shot.balls = std::max(Controller()->ballCount(), 1);
  shot.pickupWorth = kPickupWorthPerBall * static_cast<float>(stage ? stage->PlusBallCount : 1);
  const float right = kLimitShare * AimLimit(+1), left = kLimitShare * AimLimit(-1);
  const float best = aim::BestAngle(field, shot, right, left, kBossAimStep);
  // A touch of the seed's noise, so that a stuck path is not repeated to the hundredth of a degree.
  return std::clamp(best + engine::Random().Range(-kBossAngleNoise, kBossAngleNoise), std::min(right, left),
                    std::max(right, left));
}

float Autoplay::ChooseAim() {
  if (_o.bossID && Board()) return ChooseBossAim();
  auto& rng = engine::Random();
  const engine::Vec3 launch = Controller()->launchPoint();
  float angle;
  const auto bricks = Bricks();
  if (bricks.empty()) {
    angle = rng.Range(-40.0f, 40.0f);
  } else {
    float lowest = bricks.front()->transform().position().y;
    for (auto* b : bricks) lowest = std::min(lowest, b->transform().position().y);
    std::vector<engine::Vec3> row;
    for (auto* b : bricks)
      if (b->transform().position().y < lowest + 0.1f) row.push_back(b->transform().position());
    const engine::Vec3 target = row[static_cast<std::size_t>(rng.Range(0, static_cast<int>(row.size())))];
    const float tx = target.x + rng.Range(-kTargetNoise, kTargetNoise);
    const float dx = tx - launch.x;
    const float dy = std::max(target.y - launch.y, 0.05f);
    angle = std::atan2(-dx, dy) * engine::kRad2Deg + rng.Range(-kAngleNoise, kAngleNoise);
  }
  if (angle < 0)
    angle = std::max(angle, kLimitShare * AimLimit(+1));
  else
    angle = std::min(angle, kLimitShare * AimLimit(-1));
  return angle;
}

engine::Vec2 Autoplay::PressPointFor(float angle) {
  // Offset drag: the press's x inside the band in the middle of the screen maps onto the aim rate.
  auto* input = Input();
  float rate = 0;
  if (angle < 0) rate = angle / input->GetMaxDegree(+1);
  if (angle > 0) rate = angle / input->GetMaxDegree(-1);
  rate = std::clamp(rate, -1.0f, 1.0f);
  const int w = engine::Screen::width();
  const float band = qb::InputController::OFFSET_BAND_RATE * static_cast<float>(w);
  const float edge = static_cast<float>(w / 2) - 0.5f * band;
  float x = edge + (rate + 1.0f) * 0.5f * band;
  // The same aim as last time would publish no new angle and the guide would shoot straight up.
  if (std::fabs(input->GetMaxDegree(rate) * rate - input->angle()) < 1e-3f) x += (x < w * 0.5f ? 1.0f : -1.0f);
  const engine::Vec3 launch = Controller()->launchPoint();
  float y = launch.y;
  if (auto* cam = engine::Camera::main()) y = cam->WorldToScreenPoint(launch).y;
  return {x, y - kPressBelowLaunch};
}

bool Autoplay::TapItem(qb::ItemID id) {
  if (!_items) _items = engine::GameObject::FindObjectOfType<qb::ItemController>();
  auto* items = _items.get();
  if (!items && id == qb::ItemID::ItemA) {
    // The normal mode's speed-up button (recorded as ItemA).
    auto* speed = engine::GameObject::FindObjectOfType<qb::SpeedShotButton>();
    auto* button = speed ? speed->ItemButton.get() : nullptr;
    if (!button || !button->IsInteractable() || !button->Click()) return false;
    ++_itemsUsed;
    return true;
  }
  if (!items) return false;
  qb::ItemSlot* slot = items->SlotOf(id);
  if (!slot || !slot->buttonEnable() || slot->nextTurnUse() || slot->gameOver() || slot->count() <= 0) return false;
  auto* button = slot->ItemIcon.get();
  if (!button || !button->Click()) return false;
  ++_itemsUsed;
  return true;
}

void Autoplay::UseItemsBeforeShot() {
  if (_o.mode != qb::ModeType::Item) return;
  const auto bricks = Bricks();
  float lowest = 1e9f;
  for (auto* b : bricks) lowest = std::min(lowest, b->transform().position().y);
  if (!bricks.empty() && lowest < kLineClearDangerY) TapItem(qb::ItemID::ItemB);
  if (engine::Random().Value() < kSweeperChance) TapItem(qb::ItemID::ItemC);
}

void Autoplay::UseItemsInFlight() {
  if (_o.mode != qb::ModeType::Item) return;
  const double t = engine::Time::time() - _flightStart;
  if (!_usedItemAInFlight && t > kSpeedUpAfter) {
    _usedItemAInFlight = true;
    TapItem(qb::ItemID::ItemA);
  }
  if (!_usedItemDInFlight && t > kRandomDirAfter) {
    _usedItemDInFlight = true;
    TapItem(qb::ItemID::ItemD);
  }
}

void Autoplay::ReportTurn() {
  if (_o.replay) return;
  auto* pc = Controller();
  const engine::Vec3 p = pc->launchPoint();
  _out << fmt::format("turn {}: score {} balls {} launch {:.2f} aim {:.2f} {}", _turns, pc->score(), pc->ballCount(),
                      p.x, _lastAim, qb::RunStateName(pc->state()))
       << "\n";
}

Autoplay::Status Autoplay::Fail(std::string message) {
  _error = "autoplay: " + std::move(message);
  return Status::Failed;
}

Autoplay::Status Autoplay::AtClearScreen() {
  auto* screen = engine::GameObject::FindObjectOfType<qb::UIGameClearBoss>();
  if (!screen || !screen->shown()) {
    if (engine::Time::unscaledTime() - _clearedAt > kGameOverScreenSeconds)
      return Fail("the clear screen did not open after the boss stage was cleared");
    return Status::Running;
  }
  if (_clearShownAt < 0) _clearShownAt = engine::Time::unscaledTime();
  if (engine::Time::unscaledTime() - _clearShownAt < kGameOverSettleSeconds) return Status::Running;
  return Status::Finished;
}

Autoplay::Status Autoplay::HandleLost() {
  // The real game-over screen: it discards the run save when it opens, and its continue button buys.
  auto* screen = engine::GameObject::FindObjectOfType<qb::UIGameOver>();
  if (!screen || !screen->shown()) {
    if (engine::Time::unscaledTime() - _lostAt > kGameOverScreenSeconds)
      return Fail("the game-over screen did not open after the run was lost");
    return Status::Running;
  }
  const int price = screen->continuePrice();
  if (!_o.continueAfterGameOver || !qb::UserManager::Instance().CheckDiamond(price)) {
    // Let its numbers finish counting up, so a screenshot taken at the end shows the final screen.
    if (_overShownAt < 0) _overShownAt = engine::Time::unscaledTime();
    if (engine::Time::unscaledTime() - _overShownAt < kGameOverSettleSeconds) return Status::Running;
    _gameOver = true;
    return Status::Finished;
  }
  const int before = screen->continueAccCount();
  screen->OnClickContinue();
  if (screen->continueAccCount() == before) return Fail("the game-over screen refused a continue it could pay");
  ++_continues;
  _overShownAt = -1;
  if (!_o.replay) _out << fmt::format("continue {}: paid {} diamonds", _continues, price) << "\n";
  _phase = Phase::WaitAim;
  _settleFrames = 0;
  return Status::Running;
}

Autoplay::Status Autoplay::InMenu() {
  // Through the start-up scenes as a player goes: a saved run resumes by itself in the game scene,
  // otherwise the main menu's mode button starts a new run (the tutorial, if it shows, is skipped).
  if (Controller()) {
    _phase = Phase::WaitAim;
    _settleFrames = 0;
    return Status::Running;
  }
  if (engine::Time::unscaledTime() - _menuStart > kMenuSeconds)
    return Fail("the game scene did not open from the start-up scenes and the main menu");
  if (auto* tutorial = engine::GameObject::FindObjectOfType<qb::TutorialController>()) {
    if (!_skippedTutorial) {
      _skippedTutorial = true;
      tutorial->OnClickSkip();
    }
    return Status::Running;
  }
  if (_pressedMode) return Status::Running;
  if (_o.bossID && !qb::BossDataManager::Instance().GetBossData(*_o.bossID))
    return Fail(NoBossStageMessage(_o.bossName, *_o.bossID));
  if (_o.bossID && _bossStep > 0) return EnterBossThroughMenus();
  engine::Component* mode = nullptr;
  if (_o.mode == qb::ModeType::Item) {
    auto* item = engine::GameObject::FindObjectOfType<qb::ItemModeButton>();
    if (item && !item->isOpen()) return Fail("the item mode is still locked on the main menu");
    mode = item;
  } else if (_o.mode == qb::ModeType::Daily) {
    mode = engine::GameObject::FindObjectOfType<qb::DailyModeButton>();
  } else {
    mode = engine::GameObject::FindObjectOfType<qb::NormalModeButton>();
  }
  if (!mode) {
    _settleFrames = 0;
    return Status::Running;
  }
  auto* button = mode->gameObject().GetComponent<engine::Button>();
  if (!button || !button->IsInteractable() || ++_settleFrames < kSettleFrames) return Status::Running;
  if (_o.bossID) return EnterBossThroughMenus();
  if (button->Click()) _pressedMode = true;
  return Status::Running;
}

Autoplay::Status Autoplay::BeforeFrame() {
  if (_finished) return Status::Finished;
  // A notice that only informs (OK alone, such as "progress cannot be saved") is read and closed, as a
  // player would; the run goes on behind it.
  if (auto* popups = qb::PopupManager::Instance()) {
    for (engine::GameObject* p : popups->OpenPopups()) {
      auto* notice = p->GetComponent<qb::NoticePopup>();
      if (notice && notice->buttonType() == qb::NoticePopup::ButtonType::OK) {
        notice->OnClickOK();
        break;
      }
    }
  }
  if (_phase == Phase::Menu) return InMenu();  // no play controller yet
  auto* pc = Controller();
  if (!pc) return Fail("the game scene closed during the run");
  // A cleared boss stage ends the bot at its clear screen, once the screen's numbers and stars have landed.
  if (_phase != Phase::Cleared && pc->bossClearing()) {
    ++_turns;
    ReportTurn();
    _phase = Phase::Cleared;
    _clearedAt = engine::Time::unscaledTime();
  }

  if (_keyToRelease) {
    engine::Input::Global().InjectKeyUp(*_keyToRelease);
    _keyToRelease.reset();
  }
  if (_o.replay && !_frameInputError.empty()) return Diverged(std::exchange(_frameInputError, {}));
  // Items may come up to the moment the game-over screen stops game time.
  if (_o.replay && _phase != Phase::Cleared)
    if (const auto item = ReplayTickedItem()) return *item;
  const Status st = Play();
  // A recorded item goes at its tick whatever the bot is doing, once the phase has taken in the last frame
  // (a volley it saw leave moves the playback on to the input after it).
  if (st == Status::Running && _o.replay && _phase != Phase::Menu && _phase != Phase::Cleared)
    if (const auto item = ReplayTickedItem()) return *item;
  return st;
}

Autoplay::Status Autoplay::Play() {
  auto* pc = Controller();
  auto& in = engine::Input::Global();
  switch (_phase) {
    case Phase::Menu:
      return InMenu();
    case Phase::WaitAim: {
      if (pc->state() == qb::RunState::Lost) {
        _phase = Phase::Lost;
        _lostAt = engine::Time::unscaledTime();
        return Status::Running;
      }
      if (!ReadyToAim()) {
        _settleFrames = 0;
        return Status::Running;
      }
      // A recorded tick says when to fire; without one the bot lets the board settle first, as it plays.
      if (_o.replay && NextTick() >= 0) return ReplayAtRest();
      if (++_settleFrames < kSettleFrames) return Status::Running;
      if (_o.replay) return ReplayAtRest();
      UseItemsBeforeShot();
      if (!ReadyToAim()) return Status::Running;  // an item emptied the board: a new row is on its way
      _lastAim = ChooseAim();
      const engine::Vec2 p = PressPointFor(_lastAim);
      _volleysAtPress = pc->volleys();
      in.InjectTouchDown(kFinger, p);
      _phase = Phase::Pressed;
      return Status::Running;
    }
    case Phase::Pressed: {
      if (_replayShot) {
        // The release goes in the frame the recorded one did.
        const long tick = NextTick();
        const long due = qb::ReplayRecorder::Instance().Tick() + StepsNextFrame();
        if (tick >= 0 && due < tick) return Status::Running;
        if (tick >= 0 && due > tick)
          return Diverged(
              fmt::format("input {} was fired at step {}, the playback could fire it at step {} at the "
                          "earliest",
                          _event + 1, tick, due));
      }
      in.InjectTouchUp(kFinger, in.TouchCount() > 0 ? in.GetTouch(0).position : engine::Vec2{});
      // A recorded release goes in the coming frame: what was recorded after it in that frame is next.
      if (_replayShot && NextTick() >= 0) {
        ++_event;
        _replayShotTaken = true;
      }
      _phase = Phase::Released;
      return Status::Running;
    }
    case Phase::Released: {
      if (pc->volleys() > _volleysAtPress) {
        if (_replayShot) {
          _replayShot = false;
          if (!std::exchange(_replayShotTaken, false)) ++_event;
          // Cut short in this volley: its save is written, the rest of it never flew.
          if (ResumeMarkNext(true)) {
            RestartFromSave();
            return Status::Running;
          }
        }
        _phase = Phase::Flying;
        _pressAttempts = 0;
        _flightStart = engine::Time::time();
        _usedItemAInFlight = _usedItemDInFlight = false;
        return Status::Running;
      }
      qb::ReplayRecorder::Instance().DropQueuedShot();
      if (std::exchange(_replayShotTaken, false))
        return Diverged(fmt::format("input {}: its release fired no volley", _event));
      if (++_pressAttempts > kMaxPressAttempts) return Fail("the game refused every aim");
      _phase = Phase::WaitAim;
      _settleFrames = 0;
      return Status::Running;
    }
    case Phase::Flying: {
      const qb::RunState s = pc->state();
      if (s == qb::RunState::Aiming || s == qb::RunState::Lost) {
        ++_turns;
        ReportTurn();
        if (s == qb::RunState::Lost) {
          _phase = Phase::Lost;
          _lostAt = engine::Time::unscaledTime();
          return Status::Running;
        }
        _phase = Phase::WaitAim;
        _settleFrames = 0;
        if (_o.turns > 0 && _turns >= _o.turns) return Status::Finished;
        return Status::Running;
      }
      if (engine::Time::time() - _flightStart > _o.stuckSeconds)
        return Fail(fmt::format(
            "volley {} did not end within {} game seconds ({} balls still counted, {} "
            "pick-ups falling, {} queued)",
            _turns + 1, _o.stuckSeconds, pc->shotBallCheckCount(), pc->getBallItemCheckCount(), pc->queuedBalls()));
      if (_o.replay)
        ReplayInFlight();
      else
        UseItemsInFlight();
      return Status::Running;
    }
    case Phase::Cleared:
      return AtClearScreen();
    case Phase::Lost: {
      if (_o.turns > 0 && _turns >= _o.turns) {
        _gameOver = true;
        // Stopping before the game-over screen opens: a lost run must not come back at the next launch.
        qb::CurrentRun::Instance().Discard();
        return Status::Finished;
      }
      if (_o.replay) {
        _o.continueAfterGameOver = ReplayContinueNext();
        const int before = _continues;
        const Status st = HandleLost();
        if (_continues > before) ++_event;
        if (st == Status::Finished && _o.outcome) {
          _o.outcome->ended = _event >= _o.replay->events.size();
          if (!_o.outcome->ended) _o.outcome->diverged = "the run was lost before its last recorded input";
        }
        return st;
      }
      return HandleLost();
    }
  }
  return Status::Running;
}

bool Autoplay::ResumeMarkNext(bool pending) {
  const auto& ev = _o.replay->events;
  return _event < ev.size() && ev[_event].kind == qb::ReplayEvent::Kind::Resume && ev[_event].pending == pending;
}

void Autoplay::RestartFromSave() {
  // As the start-up scene does when a saved run is on disk; nothing of the scene in play is kept.
  ++_event;
  auto& runs = qb::StageSaveManager::Instance();
  runs.Load();
  if (runs.HasLastPlayedData() && runs.Data())
    qb::TempDataManager::Instance().PushData(qb::TempDataManager::Key::Mode, runs.Data()->ModeType);
  qb::MessageManager::Instance().Clear();
  qb::GameSceneManager::Load(qb::SceneIndex::GameScene);
  _pc = {};
  _input = {};
  _items = {};
  _phase = Phase::Menu;
  _pressedMode = true;
  _menuStart = engine::Time::unscaledTime();
}

Autoplay::Status Autoplay::Diverged(std::string why) {
  if (_o.outcome) _o.outcome->diverged = std::move(why);
  return Status::Finished;
}

Autoplay::Status Autoplay::ReplayAtRest() {
  if (ResumeMarkNext(false)) {
    RestartFromSave();
    return Status::Running;
  }
  const auto& ev = _o.replay->events;
  auto* pc = Controller();
  if (_event >= ev.size()) {
    if (_o.outcome) _o.outcome->ended = true;
    return Status::Finished;
  }
  // Items used while aiming go in the same frame as the press that follows them, as the bot plays.
  if (_event < ev.size() && ev[_event].kind == qb::ReplayEvent::Kind::Item && ev[_event].tick >= 0)
    return Status::Running;  // played at its tick (ReplayTickedItem)
  while (_event < ev.size() && ev[_event].kind == qb::ReplayEvent::Kind::Item && ev[_event].step < 0 &&
         ev[_event].tick < 0) {
    const qb::ReplayEvent& item = ev[_event];
    if (item.turn != pc->turn())
      return Diverged(
          fmt::format("input {} was recorded at turn {}, the run is at turn {}", _event + 1, item.turn, pc->turn()));
    if (!TapItem(item.item))
      return Diverged(fmt::format("input {}: {} could not be used", _event + 1, qb::ToName(item.item)));
    ++_event;
  }
  if (_event >= ev.size() || !ReadyToAim()) return Status::Running;  // an item emptied the board
  const qb::ReplayEvent& e = ev[_event];
  if (e.turn != pc->turn())
    return Diverged(
        fmt::format("input {} was recorded at turn {}, the run is at turn {}", _event + 1, e.turn, pc->turn()));
  switch (e.kind) {
    case qb::ReplayEvent::Kind::Item:
      return Diverged(fmt::format("input {}: an item in flight, but no volley is flying", _event + 1));
    case qb::ReplayEvent::Kind::Shot:
      if (e.score >= 0 && e.score != pc->score())
        return Diverged(fmt::format("input {} was recorded at score {}, the run has {} at turn {}", _event + 1, e.score,
                                    pc->score(), pc->turn()));
      if (e.tick >= 0) {
        // Pressed now, released (Phase::Pressed) in the frame of the recorded release: at least one frame on.
        const long earliest = qb::ReplayRecorder::Instance().Tick() + 2;
        if (earliest > e.tick)
          return Diverged(fmt::format("input {} was fired at step {}, the playback could aim from step {} on",
                                      _event + 1, e.tick, earliest));
      }
      {
        // Pressed and released as the bot aims, so the volley leaves at the same moment of the frame; the
        // release fires the recorded angles.
        _lastAim = std::clamp(e.angles.front(), kLimitShare * AimLimit(+1), kLimitShare * AimLimit(-1));
        _volleysAtPress = pc->volleys();
        qb::ReplayRecorder::Instance().QueueShot(e.angles);
        _replayShot = true;
        engine::Input::Global().InjectTouchDown(kFinger, PressPointFor(_lastAim));
        _phase = Phase::Pressed;
        return Status::Running;
      }
    default:
      return Diverged(fmt::format("input {}: a continue while the run is not lost", _event + 1));
  }
}

long Autoplay::NextTick() const {
  const auto& ev = _o.replay->events;
  return _event < ev.size() ? ev[_event].tick : -1;
}

std::optional<Autoplay::Status> Autoplay::ReplayTickedItem() {
  const auto& ev = _o.replay->events;
  if (_event >= ev.size() || ev[_event].tick < 0) return std::nullopt;
  const qb::ReplayEvent& e = ev[_event];
  if (e.kind != qb::ReplayEvent::Kind::Item && e.kind != qb::ReplayEvent::Kind::Recall) return std::nullopt;
  auto* pc = Controller();
  // Between frames it goes now, before the next frame's step; inside a frame, in the next frame's.
  const bool gap = e.at == qb::ReplayEvent::At::Gap;
  const long due = qb::ReplayRecorder::Instance().Tick() + (gap ? 0 : StepsNextFrame());
  if (due < e.tick || !pc) return std::nullopt;
  const std::size_t input = _event + 1;
  const bool recall = e.kind == qb::ReplayEvent::Kind::Recall;
  const std::string what = recall ? std::string("the recall") : std::string(qb::ToName(e.item));
  if (due > e.tick)
    return Diverged(
        fmt::format("input {} ({}) was used at step {}, the run is past it at step {}", input, what, e.tick, due));
  // Inside a frame the turn may still move before the input comes (a turn start or a game over earlier
  // in that frame); the tick alone places it then.
  if (gap && e.turn != pc->turn())
    return Diverged(fmt::format("input {} was recorded at turn {}, the run is at turn {}", input, e.turn, pc->turn()));
  const qb::ItemID item = e.item;
  ++_event;
  const auto use = [this, recall, item] { return recall ? PressRecall() : TapItem(item); };
  switch (e.at) {
    case qb::ReplayEvent::At::Gap:
      if (!use()) return Diverged(fmt::format("input {}: {} could not be used", input, what));
      break;
    case qb::ReplayEvent::At::Pointer:
      engine::Engine::Get().GetSystem<ReplayFrameInputs>()->early = [this, use, input, what] {
        if (!use()) _frameInputError = fmt::format("input {}: {} could not be used", input, what);
      };
      break;
    case qb::ReplayEvent::At::Key:
      // Pressed as the player pressed it: the play field's keys act in the components' updates.
      if (!recall && (item != qb::ItemID::ItemA || _o.mode == qb::ModeType::Item))
        return Diverged(fmt::format("input {}: no key of the play field uses {}", input, what));
      engine::Input::Global().InjectKeyDown(recall ? engine::Key::R : engine::Key::F);
      _keyToRelease = recall ? engine::Key::R : engine::Key::F;
      break;
  }
  return std::nullopt;
}

bool Autoplay::PressRecall() {
  auto* recall = engine::GameObject::FindObjectOfType<qb::BallResetButton>();
  auto* button = recall ? recall->gameObject().GetComponent<engine::Button>() : nullptr;
  return button && button->IsInteractable() && button->Click();
}

void Autoplay::ReplayInFlight() {
  const auto& ev = _o.replay->events;
  if (_event >= ev.size()) return;
  const qb::ReplayEvent& e = ev[_event];
  if (e.kind != qb::ReplayEvent::Kind::Item || e.step < 0 || e.tick >= 0) return;
  if (qb::ReplayRecorder::Instance().StepsSinceFire() < e.step) return;
  if (TapItem(e.item)) ++_event;
}

bool Autoplay::ReplayContinueNext() {
  const auto& ev = _o.replay->events;
  return _event < ev.size() && ev[_event].kind == qb::ReplayEvent::Kind::Continue;
}

void Autoplay::Finish() {
  if (_finished) return;
  _finished = true;
  auto* pc = Controller();
  const double wall =
      _started ? std::chrono::duration<double>(std::chrono::steady_clock::now() - _wallStart).count() : 0.0;
  const auto round3 = [](double v) { return std::round(v * 1000.0) / 1000.0; };
  nlohmann::ordered_json j;
  j["turns"] = _turns;
  j["score"] = pc ? pc->score() : 0;
  j["balls"] = pc ? pc->ballCount() : 0;
  j["gameOver"] = _gameOver;
  j["simSeconds"] = round3(engine::Time::unscaledTime());
  j["wallSeconds"] = round3(wall);
  if (_o.bossID) {
    const qb::BossData* stage = qb::BossDataManager::Instance().GetBossData(*_o.bossID);
    auto* board = Board();
    const bool cleared = board && board->Cleared();
    j["boss"] = stage ? stage->Name2() : std::string();
    j["cleared"] = cleared;
    j["bossScore"] = pc ? pc->bossScore() : 0;
    j["stars"] = cleared && stage ? stage->StarCount(board->TurnsPlayed()) : 0;
    j["entered"] = _bossByButtons ? "stage list" : "direct";
  }
  if (_o.outcome) {
    _o.outcome->score = pc ? pc->score() : 0;
    _o.outcome->turn = pc ? pc->turn() : 0;
  }
  if (!_o.replay) {
    _out << j.dump() << "\n";
    _out.flush();
  }
  qb::PlayController::SetStartBallCountOverride(std::nullopt);
}

}  // namespace app
