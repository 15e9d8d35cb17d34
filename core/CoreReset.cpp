/*
 * Resets five core classes one by one and the singleton bookkeeping last; a new class with
 * process-wide state needs its own call here.
 */
#include "core/CoreReset.h"

#include "core/MessageManager.h"
#include "core/SaveFailureNotice.h"
#include "core/Singleton.h"
#include "core/TempDataManager.h"
#include "core/TextManager.h"
#include "core/TimeManager.h"

namespace qb {

void ResetCoreForTests() {
  MessageManager::ResetForTests();
  TempDataManager::ResetForTests();
  TimeManager::ResetForTests();
  TextManager::ResetForTests();
  SaveFailureNotice::ResetForTests();
  ResetSingletonsForTests();
}

}  // namespace qb
