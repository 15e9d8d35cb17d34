/*
 * Turns run messages into changes of the overlay. Awake picks one of two layouts from the
 * hand-over data and subscribes the handlers; after that everything happens in response to a
 * message. A normal loss is paid and a boss loss is saved at once, then each waits in a sequence
 * before the game-over screen appears, while a boss clear opens its screen without waiting.
 * _gameOver links the handlers: the end-of-run messages set it, the two continue messages clear
 * it, and the pause handler and the boss sequence read it.
 */
#include "gameplay/hud/PlayUIController.h"

#include <optional>
#include <string>
#include <vector>

#include "boss/BossDataManager.h"
#include "core/GameTypes.h"
#include "core/PopupManager.h"
#include "core/TempDataManager.h"
#include "engine/Engine.h"
#include "engine/platform/Logging.h"
#include "engine/scene/GameObject.h"
#include "gameplay/hud/HudBanners.h"
#include "gameplay/hud/PlayUIButtons.h"
#include "gameplay/screens/UIGameClearBoss.h"
#include "gameplay/screens/UIGameOver.h"
#include "profile/Catalogues.h"
#include "profile/UserManager.h"
#include "run/CurrentRun.h"
#include "services/g_Utile.h"
#include "ui/shared/BuyPopup.h"
#include "ui/shared/ItemReward.h"
#include "ui/shared/RandomItem.h"

namespace qb {

void PlayUIController::Awake() {
  if (auto* b = BestScoreDirection.get()) b->gameObject().SetActive(false);
  if (auto* s = ShotClearDirection.get()) s->gameObject().SetActive(false);
  const std::any mode = TempDataManager::Instance().GetData(TempDataManager::Key::Mode);
  // A missing Mode selects the normal layout, while a stored value of another type would make
  // any_cast throw. No other method writes _itemLayout, so the choice holds for the life of the
  // component.
  _itemLayout = mode.has_value() && std::any_cast<ModeType>(mode) == ModeType::Item;
  engine::SetActive(ItemMode, _itemLayout);
  engine::SetActive(NormalMode, !_itemLayout);
  engine::SetActive(UIShadow, false);

  auto& bus = MessageManager::Instance();
  bus.Subscribe<MessageID::Play_Score_New_Record>(this, &PlayUIController::MessagePlayScoreNewRecord);
  bus.Subscribe<MessageID::Play_Pause>(this, &PlayUIController::MessagePlayPause);
  bus.Subscribe<MessageID::Play_GameOver>(this, &PlayUIController::MessagePlayGameOver);
  bus.Subscribe<MessageID::Play_Continue>(this, &PlayUIController::MessagePlayContinue);
  bus.Subscribe<MessageID::Play_Item_Buy>(this, &PlayUIController::MessagePlayItemBuy);
  bus.Subscribe<MessageID::Play_Boss_ShotClearDirenction>(this, &PlayUIController::MessagePlayBossShotClearDirenction);
  bus.Subscribe<MessageID::Play_Boss_GameClear>(this, &PlayUIController::MessagePlayBossGameClear);
  bus.Subscribe<MessageID::Play_Boss_GameOver>(this, &PlayUIController::MessagePlayBossGameOver);
  bus.Subscribe<MessageID::Play_Boss_Continue>(this, &PlayUIController::MessagePlayBossContinue);
  bus.Subscribe<MessageID::Play_Touch_Down>(this, &PlayUIController::MessagePlayTouchDown);
  bus.Subscribe<MessageID::Play_Touch_Up>(this, &PlayUIController::MessagePlayTouchUp);
  // A cancelled touch shares the handler of a lifted one, otherwise the shade would stay up after
  // it.
  bus.Subscribe<MessageID::Play_Touch_Cancel>(this, &PlayUIController::MessagePlayTouchUp);
  bus.Subscribe<MessageID::Play_UI_Activity>(this, &PlayUIController::MessagePlayUIActivity);
}

engine::ObjectId PlayUIController::activeLayout() const { return _itemLayout ? ItemMode : NormalMode; }

void PlayUIController::MessagePlayScoreNewRecord(MessageSender) {
  if (auto* b = BestScoreDirection.get()) b->Show();
}

void PlayUIController::MessagePlayPause(MessageSender) {
  if (_gameOver) return;
  auto* popups = PopupManager::Instance();
  // A repeated message while the window is open changes nothing, so the window is not asked for
  // twice.
  if (!popups || popups->IsOpenedPopup(PopupManager::Popup::Pause)) return;
  popups->ShowPopup(PopupManager::Popup::Pause);
}

void PlayUIController::MessagePlayGameOver(MessageSender, const std::vector<int>& args) {
  const auto& values = args;
  // The sender has to supply score, best and turn in this order. at() throws on a shorter list,
  // and it does so before any state has changed.
  const int score = values.at(0);
  const int best = values.at(1);
  const int turn = values.at(2);
  _gameOver = true;
  engine::log::Info("---- MessagePlayGameOver Score {}", score);
  // Paid in the same write that marks this run save as over: a start before the save is gone won't pay again.
  // A long run's prize is drawn now and kept pending in that write; the game-over screen hands it out.
  std::optional<ItemID> prize;
  // Despite its name the threshold is compared with the turn count, not with the score. The draw
  // can return null, and the prize then stays empty just as it does for a shorter run.
  if (turn >= ItemReward::REWARD_CHECK_SCORE)
    if (const ItemData* item = RandomItem::GetItem()) prize = item->ItemID;
  CurrentRun::Instance().PayDragonBalls(score, prize);
  // The payment above is made before the sequence starts, so it does not depend on the delay
  // running to its end.
  StartSequence(ShowGameOverLater(score, best, turn));
}

engine::Sequence PlayUIController::ShowGameOverLater(int score, int best, int turn) {
  co_await engine::WaitSeconds(GAME_OVER_DELAY);
  // A daily run's practice replays a board already seen that day: it goes on no leaderboard (the day's
  // attempt is the run that counts, on the boards and in the daily records).
  const RunValues& run = CurrentRun::Instance().values();
  const bool practice = run.mode == ModeType::Daily && run.dailyPractice;
  // Practice turns the hub pointer into null, so this one test skips all three reports both for
  // practice and when there is no hub. The game-over screen below is shown either way.
  if (auto* hub = practice ? nullptr : g_Utile::ins()) {
    const std::any mode = TempDataManager::Instance().GetData(TempDataManager::Key::Mode);
    // The whole run first, for leaderboards that keep runs; then the two values every board takes.
    hub->_AddLeaderboardRun(score, turn, mode.has_value() ? std::any_cast<ModeType>(mode) : ModeType::Normal,
                            _runReported);
    // Set after the call, so the first end of the run passes false and an end after a continue
    // passes true. The best turn and best score are sent each time.
    _runReported = true;
    hub->_AddLeaderboardData(g_Utile::LeaderboardBestTurn, turn);
    hub->_AddLeaderboardData(g_Utile::LeaderboardBestScore, score);
  }
  if (auto* screen = GameOver.get()) {
    screen->SetScore(score, best, turn);
    screen->Show();
  }
}

// Lets Play_Pause open its window again. _runReported is kept, because a continued run is still
// the same run for the leaderboards.
void PlayUIController::MessagePlayContinue(MessageSender) { _gameOver = false; }

void PlayUIController::MessagePlayItemBuy(MessageSender, const ItemData* args) {
  const ItemData* item = args;
  auto* popups = PopupManager::Instance();
  engine::GameObject* popup = popups ? popups->ShowPopup(PopupManager::Popup::BuyPopup) : nullptr;
  // A missing popup manager and a window that did not open both arrive here as a null popup.
  if (!popup || !item) return;
  if (auto* buy = popup->GetComponent<BuyPopup>())
    buy->BuyItem(*item, "Textures/Icons/" + item->IconName);
  else
    engine::log::Error("PlayUIController: the buy window has no BuyPopup");
}

void PlayUIController::MessagePlayBossShotClearDirenction(MessageSender, int args) {
  if (auto* s = ShotClearDirection.get()) s->SetShotCount(args);
}

void PlayUIController::MessagePlayBossGameClear(MessageSender, const BossClearResult& result) {
  _gameOver = true;
  std::string rewardName;
  std::string rewardIcon;
  // The reward is a variant that can hold something other than an item, or a null item pointer. In
  // both cases the name and icon stay empty and the clear screen still opens.
  if (const auto* const* item = std::get_if<const ItemData*>(&result.reward); item && *item) {
    rewardName = (*item)->Name();
    rewardIcon = "Textures/Icons/" + (*item)->IconName;
  }
  const std::any boss = TempDataManager::Instance().GetData(TempDataManager::Key::BossID);
  // Without a BossID the id falls back to 0. When no stage is found for the id, only the name
  // passed to SetInfo becomes empty.
  const int bossID = boss.has_value() ? std::any_cast<int>(boss) : 0;
  const BossData* stage = BossDataManager::Instance().GetBossData(bossID);
  auto* screen = GameClearBoss.get();
  if (!screen) return;
  screen->Show();
  screen->SetInfo(stage ? stage->Name2() : std::string(), result.seconds, result.score,
                  PlayUIButtons::NextBossID(bossID), result.volleys, rewardName, rewardIcon);
}

void PlayUIController::MessagePlayBossGameOver(MessageSender, std::int64_t score) {
  _gameOver = true;
  // A lost run counts as an attempt at the stage.
  const std::any boss = TempDataManager::Instance().GetData(TempDataManager::Key::BossID);
  if (boss.has_value()) {
    auto& user = UserManager::Instance();
    // Recorded and saved before the delay starts, so the attempt counts even if the player
    // continues before the screen appears.
    user.ClearBoss(std::any_cast<int>(boss), 0, 0, score);
    user.SaveData();
  }
  StartSequence(ShowBossGameOverLater(score));
}

engine::Sequence PlayUIController::ShowBossGameOverLater(std::int64_t score) {
  co_await engine::WaitSeconds(GAME_OVER_DELAY);
  // A continue 1 s after the loss clears the flag, so when the 2.3 s are up the sequence ends here
  // instead of covering the resumed run.
  if (!_gameOver) co_return;  // continued meanwhile
  auto* screen = GameOver.get();
  if (!screen) co_return;
  const std::any boss = TempDataManager::Instance().GetData(TempDataManager::Key::BossID);
  // Looked up after the wait, when MessagePlayBossGameOver has already entered this attempt in the
  // profile.
  const std::int64_t best = boss.has_value() ? UserManager::Instance().GetBossScore(std::any_cast<int>(boss)) : 0;
  screen->SetBossScore(score, best, CurrentRun::Instance().turn());
  screen->Show();
}

void PlayUIController::MessagePlayBossContinue(MessageSender) { _gameOver = false; }

void PlayUIController::MessagePlayTouchDown(MessageSender) { engine::SetActive(UIShadow, true); }
void PlayUIController::MessagePlayTouchUp(MessageSender) { engine::SetActive(UIShadow, false); }

// Only the value 1 shows the layout; any other value hides it. Going through activeLayout() keeps
// the layout that Awake switched off from being brought up.
void PlayUIController::MessagePlayUIActivity(MessageSender, int args) { engine::SetActive(activeLayout(), args == 1); }

}  // namespace qb
