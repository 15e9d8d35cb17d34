// The shipped boss files: a stage record ("Datas/BossInfo") and a stage layout ("Datas/Boss"). Both read
// or are refused; what reads writes back the same, and a layout is validated and, when sound, resolved
// into placements as the board builder does. The first byte picks the file kind.
#include "FuzzSupport.h"
#include "boss/BossData.h"
#include "boss/BossLayout.h"
#include "boss/BossStageData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto body = fuzz::AsText(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    const auto stage = qb::BossData::FromJson(body);
    if (!stage) return 0;
    (void)stage->BossID();
    (void)stage->Name();
    (void)stage->ObjectName();
    (void)stage->LinkStage();
    for (int turn = -1; turn <= stage->Turn + 1 && turn < 200; ++turn) (void)stage->StarCount(turn);
    const auto again = qb::BossData::FromJson(stage->ToJson());
    fuzz::Check(again && again->ToJson() == stage->ToJson(), "a stage record changed when written and read again");
    return 0;
  }
  const auto layout = qb::BossStageData::FromJson(body);
  if (!layout) return 0;
  const auto again = qb::BossStageData::FromJson(layout->ToJson());
  fuzz::Check(again && again->ToJson() == layout->ToJson(), "a stage layout changed when written and read again");
  const bool sound = qb::bosslayout::ValidateLayout(*layout).empty();
  qb::BossData stage;
  stage.Type = "A";
  stage.Number = 1;
  stage.HP = 100;
  const auto placements = qb::bosslayout::ResolvePlacements(*layout, stage);
  fuzz::Check(placements.has_value() == sound, "placements do not agree with the layout check");
  return 0;
}
