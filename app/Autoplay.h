#pragma once
// The autoplay bot (`--autoplay`): plays runs of the real game scene through the real input. Each turn
// it aims at the lowest bricks (with a little noise from the seeded RNG) by pressing and releasing a
// finger on the touch area; in the item mode it uses the items it holds; after a game over it buys a
// continue when asked to and the wallet allows it (as the game-over screen's continue does).
//
// Host side, per run:
//   Autoplay bot(options, std::cout);
//   content.registerAll();            // RegisterPlay() among it
//   bot.Prepare();                    // profile ball, start-ball override
//   LoadScene(content.firstScene);    // the start-up scenes, as a player starts the game
//   each frame: input.BeginFrame(); if (bot.BeforeFrame() != Running) stop; engine.RunFrame(...);
//   bot.Finish();                     // prints the summary line
// It prints one progress line per turn and, last, one JSON line
//   {"turns":…,"score":…,"balls":…,"gameOver":…,"simSeconds":…,"wallSeconds":…}
// With --boss it plays that stage, entered from the main menu, until it is cleared or its turns are used up;
// the summary then also holds "boss" (the stage's name), "cleared", "bossScore" and "stars".
// The same seed and flags give the same output, wallSeconds aside.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "core/GameTypes.h"
#include "engine/input/Input.h"
#include "engine/math/Vec.h"
#include "engine/ui/ComponentRef.h"

namespace qb {
struct Replay;
class BossBoard;
class InputController;
class ItemController;
class PlayController;
}  // namespace qb

namespace app {

/// The most balls a run may start with (--balls): a volley of that many ends in reasonable time.
inline constexpr int kMaxAutoplayBalls = 1000;

/// Where a replay's playback ended.
struct ReplayOutcome {
  int score = 0;
  int turn = 0;
  bool ended = false;    // every input was played and the run came to rest
  std::string diverged;  // why an input could not be played as recorded
};

struct AutoplayOptions {
  bool enabled = false;                      // --autoplay
  qb::ModeType mode = qb::ModeType::Normal;  // --mode normal|item|daily
  int ball = 1;                              // --ball 1..14 (CharacterID)
  std::optional<int> balls;                  // --balls N: a new run starts with N balls
  int turns = 0;                             // --turns N: stop after N turns; 0 = until the run is lost
  bool continueAfterGameOver = false;        // --continue
  std::optional<int> bossID;                 // --boss STAGE: a run of that boss stage instead
  std::string bossName;                      // STAGE as written on the command line
  /// A volley that takes longer than this (game seconds) counts as stuck and ends the bot with an error.
  double stuckSeconds = 900;
  /// Plays these inputs back instead of choosing its own (`--replay`, `--verify`); the result goes to
  /// `outcome`. Mode, ball and start balls then come from the replay.
  std::shared_ptr<const qb::Replay> replay;
  std::shared_ptr<ReplayOutcome> outcome;
};

/// "normal" or "item" (any case); nullopt otherwise.
std::optional<qb::ModeType> AutoplayModeFromName(std::string_view name);
/// The boss id of a stage name such as "A-01", "c-7" or "J-100" (series A to J, stage 1 to 100); nullopt
/// otherwise. Whether the catalogue has the stage is checked when the bot starts.
std::optional<int> AutoplayBossFromName(std::string_view name);
/// Why `--boss` cannot play the stage of `bossID`, naming it as it was written (`name`, or the id's own
/// name when empty) and the stages the catalogue has: "the game has no boss stage A-99 (the stages are
/// A-01 to A-30 ... J-01 to J-30)".
std::string NoBossStageMessage(std::string_view name, int bossID);
/// Checks the ranges; false with a one-line reason.
bool ValidateAutoplayOptions(const AutoplayOptions& options, std::string& error);

class Autoplay {
 public:
  enum class Status { Running, Finished, Failed };

  Autoplay(AutoplayOptions options, std::ostream& out);

  /// Before the first scene loads: selects the ball (owning it if needed) and sets the start-ball
  /// override for a new run. A saved run is resumed as it was saved.
  void Prepare();
  /// Once per frame, after the input's BeginFrame and before the engine runs the frame.
  Status BeforeFrame();
  /// Prints the summary line (once).
  void Finish();

  int turns() const { return _turns; }
  bool gameOver() const { return _gameOver; }
  int continues() const { return _continues; }
  const std::string& error() const { return _error; }
  /// The angle of the last aimed shot (degrees, counter-clockwise from straight up).
  float lastAim() const { return _lastAim; }
  int itemsUsed() const { return _itemsUsed; }

 private:
  enum class Phase { Menu, WaitAim, Pressed, Released, Flying, Lost, Cleared };

  /// One frame of the phase the bot is in (BeforeFrame's body).
  Status Play();
  qb::PlayController* Controller();
  qb::BossBoard* Board();
  Status EnterBossStage();
  /// From the main menu to the stage as a player goes: the boss button, the series' page, the stage's tile;
  /// straight in (EnterBossStage) where those are closed to the player.
  Status EnterBossThroughMenus();
  qb::InputController* Input();
  bool ReadyToAim();
  float ChooseAim();
  /// On a boss board: the angle that plays out best against the board as it stands (app/BossAim.h).
  float ChooseBossAim();
  float AimLimit(float direction);
  engine::Vec2 PressPointFor(float angle);
  void UseItemsBeforeShot();
  void UseItemsInFlight();
  bool TapItem(qb::ItemID id);
  void ReportTurn();
  Status HandleLost();
  Status AtClearScreen();
  Status InMenu();
  Status Fail(std::string message);
  /// Replay playback: the next recorded input at rest, in flight and after a game over.
  Status ReplayAtRest();
  void ReplayInFlight();
  bool ReplayContinueNext();
  /// A resume mark next: the game comes back from its run save, as a game started after a kill does.
  bool ResumeMarkNext(bool pending);
  void RestartFromSave();
  Status Diverged(std::string why);
  /// The next recorded input's tick (-1: none recorded, or no input left).
  long NextTick() const;
  /// A recorded item or recall with a tick, played when its frame comes; a status when the playback must stop.
  std::optional<Status> ReplayTickedItem();
  bool PressRecall();

  AutoplayOptions _o;
  std::ostream& _out;
  engine::ComponentRef<qb::PlayController> _pc;
  engine::ComponentRef<qb::BossBoard> _board;
  engine::ComponentRef<qb::InputController> _input;
  engine::ComponentRef<qb::ItemController> _items;
  Phase _phase = Phase::Menu;
  double _menuStart = 0;
  bool _pressedMode = false;
  int _bossStep = 0;            // 0 main menu, 1 series pages open, 2 series entered
  bool _bossByButtons = false;  // the stage's own tile started it
  bool _skippedTutorial = false;
  int _settleFrames = 0;
  int _volleysAtPress = 0;
  int _pressAttempts = 0;
  double _flightStart = 0;
  double _lostAt = 0;
  double _clearedAt = -1;     // the boss stage's last brick broke (unscaled time)
  double _clearShownAt = -1;  // its clear screen opened
  double _overShownAt = -1;
  bool _usedItemAInFlight = false;
  bool _usedItemDInFlight = false;
  std::size_t _event = 0;                    // next recorded input (replay playback)
  bool _replayShot = false;                  // the press fires the next recorded volley
  std::string _frameInputError;              // an input played inside a frame could not be played
  bool _replayShotTaken = false;             // the recorded release is injected and the playback has moved past it
  std::optional<engine::Key> _keyToRelease;  // a play-field key pressed for a recorded input
  int _turns = 0;
  int _continues = 0;
  int _itemsUsed = 0;
  bool _gameOver = false;
  bool _finished = false;
  float _lastAim = 0;
  std::string _error;
  std::chrono::steady_clock::time_point _wallStart;
  bool _started = false;
};

}  // namespace app
