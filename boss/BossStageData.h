#pragma once
// A hand-made boss stage layout as shipped in "Datas/Boss/<ObjectName>". The members and their types are
// the file format; what they denote (slot units, object names, animation meaning) is the layout
// vocabulary in boss/BossLayout.h and data/Datas/Boss/README.md.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

struct BossStageData {
  static constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;

  struct Object {
    std::string Name;
    std::vector<int> PositionIndexes;
    std::vector<int> ScaleIndexes;
  };
  struct MoveAnimation {
    int Index = 0;
    std::vector<float> Value;
    float Duration = 0;
  };
  struct RotateAnimation {
    int Index = 0;
    float Duration = 0;
  };

  std::vector<float> Positions;
  std::vector<float> Scales;
  std::vector<Object> Objects;
  std::vector<MoveAnimation> MoveAnimations;
  std::vector<RotateAnimation> RotateAnimations;

  /// Parses one layout file. Missing members stay empty; anything of the wrong type gives nullopt and the
  /// reason in `error`. Whether the content makes sense is BossLayout's job (ValidateLayout).
  static std::optional<BossStageData> FromJson(std::string_view text, std::string* error = nullptr);
  /// The file form, members in the order above.
  std::string ToJson() const;
};

}  // namespace qb
