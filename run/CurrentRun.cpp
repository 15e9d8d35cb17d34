#include "run/CurrentRun.h"

#include <algorithm>
#include <memory>

#include "profile/UserManager.h"
#include "run/DailyDate.h"
#include "run/DailyRecords.h"
#include "run/RunPayments.h"
#include "run/StageSaveManager.h"

namespace qb {
namespace {

std::unique_ptr<CurrentRun>& CurrentRunSlot() {
  static std::unique_ptr<CurrentRun> instance;
  return instance;
}

StageSaveManager& Record() { return StageSaveManager::Instance(); }

}  // namespace

CurrentRun& CurrentRun::Instance() {
  auto& slot = CurrentRunSlot();
  if (!slot) slot.reset(new CurrentRun());
  return *slot;
}

void CurrentRun::Restart() {
  _values = RunValues{};
  runpay::RestartFishCount();
}

// ---- the turn cycle ----------------------------------------------------------------------------------

bool CurrentRun::AddTurn(bool save) {
  ++_values.turn;
  // Each of the two endless modes keeps its own best turn; boss runs keep none here.
  auto& user = UserManager::Instance();
  bool changed = false;
  if (_values.mode == ModeType::Normal && user.NormalModeBestTurn() < _values.turn) {
    user.SetNormalModeBestTurn(_values.turn);
    changed = true;
  } else if (_values.mode == ModeType::Item && user.ItemModeBestTurn() < _values.turn) {
    user.SetItemModeBestTurn(_values.turn);
    changed = true;
  }
  if (changed && save) user.SaveScoreData();
  return changed;
}

int CurrentRun::ModeBestScore() const {
  auto& user = UserManager::Instance();
  if (_values.mode == ModeType::Normal) return user.NormalModeBestScore();
  if (_values.mode == ModeType::Item) return user.ItemModeBestScore();
  // The daily run's best is the day's attempt (this run, when it is the attempt).
  if (_values.mode == ModeType::Daily) {
    const auto day = DailyRecords::Instance().Find(_values.dailyDate);
    const int kept = day ? day->score : 0;
    return _values.dailyPractice ? kept : std::max(kept, _values.score);
  }
  return 0;
}

bool CurrentRun::AddScorePoint() {
  ++_values.score;
  // Boss runs keep their own score; a daily run has one attempt, so no record to beat.
  if (_values.bestScoreBeaten || _values.score < 2 || IsBossMode(_values.mode) || _values.mode == ModeType::Daily)
    return false;
  if (ModeBestScore() >= _values.score) return false;
  _values.bestScoreBeaten = true;
  Record().SetNormalNewRecord(true);
  return true;
}

bool CurrentRun::KeepBestScore(bool save) {
  auto& user = UserManager::Instance();
  bool changed = false;
  if (_values.mode == ModeType::Normal && user.NormalModeBestScore() < _values.score) {
    user.SetNormalModeBestScore(_values.score);
    changed = true;
  } else if (_values.mode == ModeType::Item && user.ItemModeBestScore() < _values.score) {
    user.SetItemModeBestScore(_values.score);
    changed = true;
  }
  if (changed && save) user.SaveScoreData();
  return changed;
}

// ---- the run save ------------------------------------------------------------------------------------

void CurrentRun::BeginNewRun(ModeType mode) {
  runpay::ForgetPaidFish();
  _values.dailyDate.clear();
  _values.dailyPractice = false;
  if (mode == ModeType::Daily) {
    _values.dailyDate = daily::Today();
    _values.dailyPractice = !DailyRecords::Instance().StartRun(_values.dailyDate);
  }
  BeginRecord(mode);
}

void CurrentRun::BeginRecord(ModeType mode) {
  Record().SetMode(mode);
  Record().SetDaily(_values.dailyDate, _values.dailyPractice);
}

std::string CurrentRun::BoardDate() const {
  const auto& r = Record();
  if (r.HasLastPlayedData())
    if (const NormalSaveData* n = r.NormalData(); n && n->ModeType == ModeType::Daily) return n->DailyDate;
  return _values.dailyDate.empty() ? daily::Today() : _values.dailyDate;
}

void CurrentRun::RecordStart() {
  auto& r = Record();
  r.SetCharacterStartPosition({_values.launchPoint.x, _values.launchPoint.y});
  r.SetCharacterCount(_values.ballCount);
  // The first volley is fired before any turn start has saved turn and score; a run cut short in it
  // must come back at turn 1, not 0.
  r.SetTurn(_values.turn);
  r.SetScore(_values.score);
}

const SaveData* CurrentRun::Resume() {
  const SaveData* data = Record().Data();
  if (!data) return nullptr;
  _values.mode = data->ModeType;
  _values.score = static_cast<int>(data->Score) - 1;
  _values.turn = data->Turn - 1;
  _values.launchPoint.x = data->StartPositionX;
  _values.launchPoint.y = data->StartPositionY;
  if (const auto* normal = dynamic_cast<const NormalSaveData*>(data)) {
    _values.bestScoreBeaten = normal->CheckNewRecord;
    _values.dailyDate = normal->DailyDate;
    _values.dailyPractice = normal->DailyPractice;
  }
  _values.bonusBallValue = data->CharacterBonusValue;
  return data;
}

void CurrentRun::RecordVolley(std::span<const float> angles) {
  Record().SetFire(true);
  Record().SetShotDir(angles);
}

void CurrentRun::RecordTurn() {
  auto& r = Record();
  r.SetCharacterBonusCount(_values.bonusBallValue);
  r.SetCharacterCount(_values.ballCount);
  r.SetCharacterStartPosition({_values.launchPoint.x, _values.launchPoint.y});
  r.SetFire(false);
  r.SetScore(_values.score);
  r.SetTurn(_values.turn);
}

void CurrentRun::RecordContinue(std::int64_t score) {
  auto& r = Record();
  r.SetCharacterBonusCount(_values.bonusBallValue);
  r.SetCharacterCount(_values.ballCount);
  r.SetCharacterStartPosition({_values.launchPoint.x, _values.launchPoint.y});
  r.SetFire(false);
  r.SetScore(score);
  // The continue starts a fresh record; without these a run cut short before its next turn would come
  // back with its turn counter and new-record notice lost.
  r.SetTurn(_values.turn);
  r.SetNormalNewRecord(_values.bestScoreBeaten);
}

void CurrentRun::RecordLaunchPoint() {
  Record().SetCharacterStartPosition({_values.launchPoint.x, _values.launchPoint.y});
}

bool CurrentRun::Save() { return Record().Save(); }

void CurrentRun::Discard() {
  if (_values.mode == ModeType::Daily && !_values.dailyPractice && daily::IsDate(_values.dailyDate)) {
    auto& days = DailyRecords::Instance();
    days.KeepResult(_values.dailyDate, _values.score, _values.turn);
    days.KeepReplay(_values.dailyDate);
  }
  Record().Reset();
}

bool CurrentRun::PayDragonBalls(int score, std::optional<ItemID> prize) {
  return runpay::PayEndedRun(static_cast<float>(std::max(score, 0)), prize);
}

std::optional<ItemID> CurrentRun::CollectPrize() { return runpay::CollectPrize(); }

void CurrentRun::PayFish(int size, engine::GameObject* container) { runpay::PayRunFish(_values.turn, size, container); }

std::uint64_t CurrentRun::AllClearSeed() const { return runpay::AllClearSeed(_values.turn); }

void CurrentRun::PayAllClear(int dragonBalls, int diamonds) {
  runpay::PayAllClear(_values.turn, dragonBalls, diamonds);
}

bool CurrentRun::TakeContinuePrice(int price) {
  auto& user = UserManager::Instance();
  if (!user.CheckDiamond(price)) return false;
  // Journal, wallet, then (by the caller) the continued run: the journal goes with that run save, and a
  // start that finds it finishes or undoes the purchase.
  runpay::BeginContinue(user.Diamond(), price);
  user.UseDiamond(price);
  user.SaveData();
  return true;
}

}  // namespace qb
