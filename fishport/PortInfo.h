#pragma once
// The fishing port's data: every creature record by kind, the food stock, the Dragon Ball balance
// (GamePoint) and the fish-box switch. A process-wide singleton component (PortInfo::ins()).
//
// The records are one encrypted text in the settings store ("saveFish"); every change saves at once.
// A stored text that cannot be decrypted or read is moved aside to "saveFish.bad" (".bad1", ...) with a
// logged error and the port starts empty in memory; it is never overwritten. Main thread only.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "engine/math/Vec.h"
#include "fishport/FishData.h"
#include "fishport/FishSaveText.h"

namespace qb {

class PortInfo : public Single<PortInfo> {
 public:
  static constexpr int KIND_COUNT = 6;  // five creature kinds and one list that stays empty
  static constexpr const char* FISH_SAVE_DATA = "saveFish";
  static constexpr const char* FISH_ONOFF = "FishgameShowOnOff";
  static constexpr const char* GAMEPOINT = "gamePointSave";
  static constexpr int LIFE_HOURS = 18;  // a new creature's time to its first meal
  static constexpr int REMINDER_LEAD_MINUTES = 180;

  /// The outside operations that creating a record needs. Unset ones are logged at debug level.
  struct Services {
    /// A hunger reminder (id, title, text, minutes from now); a new one replaces a pending one of that id.
    std::function<void(int id, const std::string& title, const std::string& text, int delayMinutes)> scheduleReminder;
    std::function<void(const std::string& achievement)> unlockAchievement;
    /// Asks the food-timer display of the main screens to recompute its soonest deadline, if it exists.
    std::function<void()> refreshFoodTimer;
  };
  static void SetServices(Services services);

  /// The password of the save encryption (a build setting; never log it).
  static std::string_view AmHo_KeyCode();
  static std::optional<std::string> _Encoding_Procces(std::string_view text);
  static std::optional<std::string> _Decoding_Procces(std::string_view text, std::string* error = nullptr);

  // --- records
  fishsave::Lists FishList;                                // index = kind; list order = order of addition
  std::array<int, 7> DieTime{-1, -1, -1, -1, -1, -1, -1};  // living record with the earliest deadline (at load)
  std::array<int, 7> NoDieFishCount{};                     // living records per kind
  std::vector<engine::ObjectId> DLU_Button;                // the dragon panel's level-up rows on the port screen
  int CreateNumber = 0;                                    // look of the next new fish: 0, 1, 2, 3, 0, ...

  /// DieTime to -1, then LoadingFish.
  void Init();
  /// Rebuilds the lists, the living counts, DieTime and every DeleteCheck from the store. With no stored
  /// record: empty lists, saved at once.
  void LoadingFish();
  /// Writes every record to "saveFish". False (logged) if it could not be stored.
  bool saveingFish();
  /// DeleteCheck of every record from its deadline, and the living counts; DieTime is left alone.
  void NoDieFishReCount();
  /// True once LoadingFish has run in this process.
  bool IsLoaded() const { return _loaded; }

  // --- scene objects and new records
  void ShowFishObjects(engine::GameObject* container);
  /// A new fish of size 0, 1 or 2; any other size does nothing.
  void Fish_Create(int size, engine::GameObject* container);
  /// Fish_Create, storing the setting `key` = `text` in the write that keeps the new fish.
  void Fish_CreateWith(int size, engine::GameObject* container, std::string_view key, std::string_view text);
  void NoDragon_Create(engine::GameObject* container);
  void Dragon_Create(engine::GameObject* container);
  /// Developer variants (test panel): the new record is already dead, no reminder, no achievement.
  void Die_Fish_Create(int size, engine::GameObject* container);
  void Die_NoDragon_Create(engine::GameObject* container);
  void Die_Dragon_Create(engine::GameObject* container);

  /// (Re)schedules the hunger reminder of a kind (0..4) for REMINDER_LEAD_MINUTES before `deadline`.
  void ScheduleHungerReminder(int kind, engine::DateTime deadline) const;

  /// atan2(target.y - from.y, target.x - from.x) in degrees, minus 90.
  static float LookAt2D(engine::Vec2 target, engine::Vec2 from);

  // --- values kept in the settings store (read and written on every access)
  int FishShow() const;
  void SetFishShow(int value);
  /// The Dragon Ball balance. Stored as the float's shortest decimal text in one locale-independent
  /// form ("1234.5"); an unreadable or negative stored value is moved aside and reads as 0.
  float GamePoint() const;
  /// False (logged, nothing stored) for a value that is negative or not finite.
  bool SetGamePoint(float value);
  /// SetGamePoint, storing the settings `also` (key, text) in the same write (all are stored or none).
  bool SetGamePointWith(float value, const std::vector<std::pair<std::string_view, std::string_view>>& also);
  int Food_ItemGet(int index) const;
  void Food_ItemSet(int index, int value);

  /// GamePoint text form, exposed for the dump and tests.
  static std::string GamePointText(float value);
  static std::optional<float> ParseGamePoint(std::string_view text);

  /// The stored records without touching anything (no save, nothing moved aside): nullopt when there
  /// is no record or it cannot be read.
  static std::optional<fishsave::Lists> PeekStoredRecords();

 private:
  enum class Lifetime { Fresh, AlreadyDead };
  FishRecord NewRecord(int fishId, int level, Lifetime lifetime) const;
  struct ExtraSetting {
    std::string_view key, text;
  };
  void CreateFish(int size, engine::GameObject* container, Lifetime lifetime, const ExtraSetting* extra = nullptr);
  bool SaveFishRecords(const ExtraSetting* extra);
  void CreateDragon(FishKind kind, engine::GameObject* container, Lifetime lifetime);
  engine::GameObject* BuildFishObject(const FishData& record, float scale, engine::GameObject* container);
  engine::GameObject* BuildDragonObject(FishKind kind, const FishRecord& record, float scale,
                                        engine::GameObject* container);
  void ScheduleReminder(int id, const std::string& title, const std::string& text, engine::DateTime deadline) const;
  void Unlock(const std::string& achievement) const;
  static bool MoveAside(const char* key, const std::string& value);

  bool _loaded = false;
  bool _saveBlocked = false;  // the unreadable stored text could not be moved aside
};

}  // namespace qb
