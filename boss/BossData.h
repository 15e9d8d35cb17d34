#pragma once
// One boss stage record as shipped in "Datas/BossInfo" (one JSON file per stage):
//   {"Type": "A", "Number": 7, "HP": 120, "StartBallCount": 12, "PlusBallCount": 1, "Turn": 20}
// The ids, names and the unlock link are worked out from Type and Number, never stored.
#include <optional>
#include <string>
#include <string_view>

namespace qb {

struct BossData {
  static constexpr int MAX_STAGE_NUMBER = 100;
  static constexpr int MAX_HP = 1'000'000;
  static constexpr int MAX_START_BALLS = 400;  // the most balls a volley holds
  static constexpr int MAX_TURNS = 1000;

  std::string Type;  // series letter "A".."J"; "Boss" + Type is a key of the base-id table
  int Number = 0;    // stage number in its series, 1..100
  int HP = 0;        // hit points of the stage's boss brick (see data/Datas/Boss/README.md)
  int StartBallCount = 0;
  int PlusBallCount = 0;  // balls a ball pick-up adds (see data/Datas/Boss/README.md)
  int Turn = 0;           // turn limit, also the base of the star rating

  /// Base id of the series (1000 when the series is unknown) + Number, e.g. 1007 for A-7.
  int BossID() const;
  std::string Name() const;        // "A-Boss[07]"
  std::string Name2() const;       // "A-07"
  std::string IconName() const;    // "BossA_007"
  std::string ObjectName() const;  // "BossA_007", also the name of the stage's layout file
  /// The stage before this one in its series, or 0 for a first stage.
  int LinkStage() const;

  /// 0 to 3 stars for a clear in `clearTurn` turns (0 = not cleared gives 0). With m = Turn - clearTurn
  /// turns to spare: m >= floor(0.9 Turn) gives 3, >= floor(0.6 Turn) 2, >= floor(0.3 Turn) 1.
  int StarCount(int clearTurn) const;

  /// Parses one stage file. The numbers must all be there and in range (Number 1..MAX_STAGE_NUMBER, HP
  /// 1..MAX_HP, StartBallCount 1..MAX_START_BALLS, PlusBallCount 0..MAX_START_BALLS, Turn 1..MAX_TURNS);
  /// a missing Type stays empty. Anything else, or text that is not one JSON object, gives nullopt and the
  /// reason in `error`.
  static std::optional<BossData> FromJson(std::string_view text, std::string* error = nullptr);
  /// The file form, members in the order above.
  std::string ToJson() const;
};

}  // namespace qb
