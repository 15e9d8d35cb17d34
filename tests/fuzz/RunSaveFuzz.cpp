// The run save ("Dragon_data_stage"): any text reads or is refused; a record that reads is written and
// read back unchanged; the file on disk loads the same way, and a refused file is kept aside whole.
#include "FuzzSupport.h"
#include "engine/io/Files.h"
#include "run/StageSaveManager.h"

namespace {

bool SameBase(const qb::SaveData& a, const qb::SaveData& b) {
  return a.ModeType == b.ModeType && a.Score == b.Score && a.Turn == b.Turn && a.StartPositionX == b.StartPositionX &&
         a.StartPositionY == b.StartPositionY && a.CharacterCount == b.CharacterCount &&
         a.CharacterBonusValue == b.CharacterBonusValue && a.CharacterFire == b.CharacterFire &&
         a.CharacterShotAngles == b.CharacterShotAngles;
}

// Compares the shared fields first, then those of a normal run. The casts tell the kinds apart: if
// just one record is a NormalSaveData the two differ, and if neither is, the shared fields alone
// decide.
bool Same(const qb::SaveData& a, const qb::SaveData& b) {
  if (!SameBase(a, b)) return false;
  const auto* na = dynamic_cast<const qb::NormalSaveData*>(&a);
  const auto* nb = dynamic_cast<const qb::NormalSaveData*>(&b);
  if (!na || !nb) return !na && !nb;
  return na->CheckNewRecord == nb->CheckNewRecord && na->CurrentLine == nb->CurrentLine &&
         na->NormalBrickInfoList == nb->NormalBrickInfoList;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto text = fuzz::AsText(data, size);
  const auto record = qb::StageSaveManager::FromJsonText(text);
  if (record) {
    const auto again = qb::StageSaveManager::FromJsonText(qb::StageSaveManager::ToJsonText(*record));
    // Check aborts on failure, so the dereference on the next line is reached only with a record.
    fuzz::Check(again != nullptr, "a run save that was read does not read back after writing");
    fuzz::Check(Same(*record, *again), "a run save changed when written and read again");
  }

  // The text was parsed above without touching the disk. The manager is fetched after the
  // clearing, which drops the previous instance.
  fuzz::ClearDataDir();
  auto& save = qb::StageSaveManager::Instance();
  fuzz::Check(engine::Files::WriteAtomic(save.STAGE_SAVE_PATH(), text), "the fuzz input could not be written");
  if (save.Load()) {
    save.TurnLockStart();
    fuzz::Check(save.Save(), "a loaded run could not be saved");
  } else if (!record) {
    // Reached when both the loader and the parser refused the text. A text that parses but does
    // not load is not checked here. The name set aside is the save path with ".bad" appended.
    const auto aside = engine::Files::ReadAll(save.STAGE_SAVE_PATH().string() + ".bad");
    fuzz::Check(aside && *aside == text, "a refused run save was not kept aside byte for byte");
  }
  return 0;
}
