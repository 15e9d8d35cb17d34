#pragma once
// What the player does with the creatures, on the port screen and in the play screen's fish box: merging
// ten living fish into the next size, evolving a little dragon, feeding, buying food with Dragon Balls,
// reviving and clearing dead creatures, and a dragon's level-up. Each rule changes PortInfo's records
// and saves them at once; the screens play the sounds, effects and texts around it. Main thread only.
#include <functional>

#include "fishport/PortInfo.h"

namespace engine {
class GameObject;
}

namespace qb::port {

/// Living fish of one size needed for a merge, and large fish for a dragon's level-up.
inline constexpr int MERGE_COUNT = 10;
/// A merge or evolution adds a little dragon or a dragon only while fewer than this many are held.
inline constexpr int MAX_DRAGONS = 50;
/// A little dragon whose FishLv is above this can become a dragon; it levels no further than one above.
inline constexpr int EVOLVE_LEVEL = 13;
/// Dragon Balls per unit of food, kinds 0..4.
inline constexpr int FOOD_PRICE[5] = {1000, 2000, 3000, 4000, 5000};
inline constexpr int REVIVE_ONE_PRICE = 20000;
inline constexpr int REVIVE_FISH_PRICE = 20000;
inline constexpr int REVIVE_ALL_PRICE = 90000;
inline constexpr int CLEAN_PRICE = 10000;
/// Only a creature with less than this much time left gains time when fed.
inline constexpr int FEED_LIMIT_HOURS = 50;
inline constexpr int FEED_HOURS = 15;
/// Any revival gives this much time from now.
inline constexpr int REVIVE_HOURS = 10;

/// The record of a kind at a position, or null.
FishRecord RecordAt(int kind, int number);
/// Living records of a kind at the last recount.
int Living(int kind);
/// Little dragons past EVOLVE_LEVEL, dead ones included (the fourth merge slot's count).
int EvolvableCount();

/// Takes the frontmost MERGE_COUNT living records of a kind away (their scene objects destroyed); dead
/// ones stay where they are. False, changing nothing, when fewer are living. Does not save.
bool TakeAwayTen(int kind);

enum class MergeResult {
  None,      // the slot's condition does not hold: nothing changed
  Merged,    // ten fish became one of the next size
  NewDragon  // a little dragon or a dragon was added: the dragon view gains a row
};
/// Slot 0 small to medium, 1 medium to large, 2 large to little dragon, 3 little dragon to dragon
/// (which also brings a new little dragon). Recounts first; new creatures are built under `tank`.
MergeResult ChangeFish(int slot, engine::GameObject* tank);

enum class FeedResult { NoFood, NothingToFeed, Fed };
/// Feeds every living fish of a size (0..2) with one unit of that size's food. `onFed` is called for
/// each living fish, whether or not it gained time.
FeedResult FeedFish(int size, const std::function<void(const FishRecord&)>& onFed = {});
/// Feeds the little dragon or dragon at (kind, number): NoFood without food of its kind; NothingToFeed
/// when it is dead or has FEED_LIMIT_HOURS or more left (no food used).
FeedResult FeedDragon(int kind, int number);

/// One unit of food for a kind (0..4) if the balance holds its price.
bool BuyFood(int kind);

/// Charges REVIVE_ONE_PRICE and revives the little dragon or dragon at (kind, number); false, charging
/// nothing, when the balance is short or there is no such record.
bool ReviveOne(int kind, int number);
enum class ReviveResult { TooPoor, NothingDead, Revived };
/// Every fish of sizes 0..2 (living ones too) gets REVIVE_HOURS from now, for REVIVE_FISH_PRICE.
ReviveResult ReviveAllFish();
/// Every record of every kind gets REVIVE_HOURS from now, for REVIVE_ALL_PRICE.
ReviveResult ReviveEverything();
/// Removes the dead fish of sizes 0..2 (dead dragons stay). Returns how many went.
int ClearDeadFish();
/// Charges CLEAN_PRICE (whether or not a fish is dead) and clears; false when the balance is short.
bool PayAndClearDeadFish();

enum class LevelUpResult { AtMaxLevel, TooFewFish, LevelledUp };
/// Ten living large fish raise the creature at (kind, number) by one level (a little dragon stops above
/// EVOLVE_LEVEL). The dragon's body grows a segment.
LevelUpResult LevelUp(int kind, int number);

/// "Lv : N" (FishLv - 4), or "MaxLv" for a little dragon past EVOLVE_LEVEL.
std::string LevelText(int kind, const FishData& record);
/// Whole hours (not wrapped at 24), two-digit minutes and seconds left: "H : MM : SS"; "00 : 00 : 00"
/// once the deadline has passed.
std::string TimeLeftText(engine::DateTime deadline, engine::DateTime now);

}  // namespace qb::port
