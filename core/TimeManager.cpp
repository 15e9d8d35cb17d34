/*
 * Keeps a count of pause requests in one shared instance and sets the engine's time scale to 0 or
 * 1 to match.
 */
#include "core/TimeManager.h"

#include <memory>

#include "engine/time/Time.h"

namespace qb {

namespace {
std::unique_ptr<TimeManager>& TimeSlot() {
  static std::unique_ptr<TimeManager> instance;
  return instance;
}
}  // namespace

TimeManager& TimeManager::Instance() {
  auto& slot = TimeSlot();
  if (!slot) slot.reset(new TimeManager());
  return *slot;
}

void TimeManager::ResetForTests() { TimeSlot().reset(new TimeManager()); }

void TimeManager::Pause() {
  ++_reference;
  engine::Time::SetTimeScale(0);
  _timeStop = true;
}

void TimeManager::Resume() {
  // Two Pauses need two Resumes. One Resume too many gives -1, which is set back to 0, so the next
  // Pause still counts as 1.
  --_reference;
  if (_reference > 0) return;
  _reference = 0;
  engine::Time::SetTimeScale(1);
  _timeStop = false;
}

void TimeManager::SetTimeScale(float value) {
  engine::Time::SetTimeScale(value);
  if (value > 0) _timeStop = false;
}

void TimeManager::ResumeForce() {
  _reference = 0;
  engine::Time::SetTimeScale(1);
  _timeStop = false;
}

}  // namespace qb
