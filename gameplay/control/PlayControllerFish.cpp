// The fish a run earns: a small fish every fifth turn, a milestone bonus every fiftieth, and a random
// reward when the board is cleared. The fish box, the offer panel and the banners are drawn by the play
// screen; this file keeps the counts and adds the creatures.
#include <fmt/format.h>

#include "core/TextManager.h"
#include "core/TimeManager.h"
#include "engine/Engine.h"
#include "engine/platform/Logging.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "gameplay/control/PlayController.h"
#include "run/CurrentRun.h"
#include "services/g_Utile.h"

namespace qb {

namespace {

/// Seconds between creatures added one by one.
constexpr double kFishStepDelay = 0.06;

std::string Text(TextID id) { return TextManager::Instance().GetText(id); }

}  // namespace

// The flag is stored even when no button object is set, so the state is kept with or without a
// button on screen.
void PlayController::ButtonLock(bool interactive) {
  _rewardButtonInteractive = interactive;
  if (auto* b = adsButtonObj.get()) b->SetInteractable(interactive);
}

// The third argument tells the panel why it is called: false here for opening or closing the
// offer, true from GetReward when the offer has been taken.
void PlayController::CheckTurnAdd(bool show) {
  if (fishOffer) fishOffer(show, _rewardFishCount, false);
}

// Without a hub nothing happens and time keeps running. Otherwise this controller is registered
// with the hub before the ad is asked for, and game time stands still until GetReward sets the
// scale back to 1.
void PlayController::OpenRewardAds() {
  g_Utile* hub = g_Utile::ins();
  if (!hub) return;
  hub->SetPCInstance(this);
  hub->_RewardSt = 4;
  hub->ShowRewardedAd();
  TimeManager::Instance().SetTimeScale(0);
}

void PlayController::GetReward() {
  TimeManager::Instance().SetTimeScale(1);
  // The panel is told first, while the counts still hold what is about to be paid; the loop below
  // empties them.
  if (fishOffer) fishOffer(false, _rewardFishCount, true);
  for (int size = 0; size < 3; ++size) {
    int& count = _rewardFishCount[static_cast<std::size_t>(size)];
    // Counts down through the reference, so the stored offer ends at zero and a second call pays
    // nothing until the next milestone fills it again.
    for (; count > 0; --count) AddFish(size);
  }
  UpDateCount();
}

void PlayController::UpDateCount() {
  if (fishCountsChanged) fishCountsChanged();
}

void PlayController::AddFish(int size) {
  CurrentRun::Instance().PayFish(size, engine::Engine::Get().Resolve(FishGrub));
  UpDateCount();
}

// The pause between two passes of TurnAddFish. Each pass that leaves fish over starts this again,
// so the fish arrive in steps instead of all in one frame.
engine::Sequence PlayController::DelayedTurnAddFish() {
  co_await engine::WaitSeconds(kFishStepDelay);
  TurnAddFish();
}

engine::Sequence PlayController::DelayedAddFishItem() {
  co_await engine::WaitSeconds(kFishStepDelay);
  AddFishItem();
}

// Works from the turn number alone. Turn 55 pays one small fish; turn 100 pays one small fish,
// opens an offer of {1, 2, 1} and starts the free bonus of two fish of size 1 and one of size 2.
void PlayController::GetFish() {
  const int t = _run.turn;
  if (t % 5 == 0) {
    if (showTip) showTip();
    AddFish(0);
  }
  const bool milestone = t % 50 == 0;
  if (milestone) {
    _rewardFishCount = {1, t / 50, t / 100};
    CheckTurnAdd(true);
  }
  // An offer not taken is withdrawn ten turns after its milestone: the one from turn 50 closes at
  // turn 60, the one from turn 100 at turn 110.
  if (t > 50 && t % 50 == 10) CheckTurnAdd(false);
  // Index 0 is not filled, because the small fish of a milestone turn has already been paid by the
  // every-fifth-turn branch above.
  _getFishCount[1] = t / 50;
  _getFishCount[2] = t / 100;
  if (milestone) StartSequence(DelayedTurnAddFish());
  UpDateCount();
}

// Adds at most one fish of each size per pass. With {0, 2, 1} left, the first pass adds sizes 1
// and 2, the second adds the last fish of size 1, and no third pass is started.
void PlayController::TurnAddFish() {
  bool more = false;
  for (int size = 0; size < 3; ++size) {
    int& left = _getFishCount[static_cast<std::size_t>(size)];
    if (left > 0) {
      AddFish(size);
      --left;
    }
    more = more || left > 0;
  }
  if (more) StartSequence(DelayedTurnAddFish());
}

// Pays one fish of the all-clear reward per call and queues the next until the count reaches zero.
// The check at the top makes a call with nothing left harmless.
void PlayController::AddFishItem() {
  if (_plusFishCount <= 0) return;
  AddFish(_plusFishID);
  UpDateCount();
  --_plusFishCount;
  if (_plusFishCount > 0) StartSequence(DelayedAddFishItem());
}

void PlayController::AllClearItemGet() {
  const int t = _run.turn;
  // Drawn from the saved run, so that the turn played again after a kill draws (and pays) the same.
  auto& run = CurrentRun::Instance();
  // The order of the draws is part of the result: first the kind of reward, then its amount. An
  // extra or moved draw would change what a replayed turn pays.
  engine::Rng rng(run.AllClearSeed());
  const int r = rng.Range(0, 100);
  const std::string allClear = "All Clear " + Text(TextID::Inagme02);
  int fish = 0, fishSize = 0;
  int dragonBalls = 0;
  int diamonds = 0;
  std::string notice;
  const auto fishText = [&](int n, const char* gap) {
    return fmt::format("{}\n<size=32>{}</size> <color=orange><size=30>{}{}</size></color>{}", allClear,
                       Text(TextID::FIshingPortButton04), n, gap, Text(TextID::Inagme01));
  };
  const auto dragonText = [&](int n) {
    return fmt::format("{}\n<size=32>Dragon Ball</size> <color=orange><size=30>{}</size></color>{}", allClear, n,
                       Text(TextID::Inagme03));
  };
  if (t < 50) {
    if (r < 30) {
      fish = rng.Range(1, 6);
      notice = fishText(fish, "");
    } else if (r < 60) {
      dragonBalls = rng.Range(500, 1000);
      notice = dragonText(dragonBalls);
    } else {
      diamonds = 1;
      notice = allClear + "\n<size=32>Diamond</size> <color=orange><size=30> 1</size></color>" + Text(TextID::Inagme03);
    }
  } else {
    if (r < 25) {
      fish = rng.Range(5, 11);
      notice = fishText(fish, " ");
    } else if (r < 50) {
      fish = 1;
      fishSize = 1;
      notice = allClear + "\n<size=32>" + Text(TextID::FIshingPortButton05) +
               "</size> <color=orange><size=30>1 </size></color>" + Text(TextID::Inagme01);
    } else if (r < 75) {
      dragonBalls = rng.Range(10000, 30000);
      notice = dragonText(dragonBalls);
    } else {
      diamonds = 2;  // shown without a text
    }
  }
  // Dragon balls and diamonds are paid at once in a single call, with zeros when the draw gave
  // fish; the fish follow one by one through AddFishItem.
  run.PayAllClear(dragonBalls, diamonds);
  if (fish > 0) {
    _plusFishCount = fish;
    _plusFishID = fishSize;
    StartSequence(DelayedAddFishItem());
  }
  UpDateCount();
  _lastAllClearNotice = notice;
  if (showAllClearNotice) showAllClearNotice(notice);
  engine::log::Debug("PlayController: all clear at turn {}: {}", t, notice);
}

}  // namespace qb
