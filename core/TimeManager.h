#pragma once
// Stops and restarts game time by reference count: every popup that must stop play calls Pause when it
// appears and Resume when it goes, so time runs again only when the last of them has closed. It drives
// the engine's global time scale (0 freezes physics, scaled timers, scaled tweens and sequences).
#include <cstdint>

namespace qb {

class TimeManager {
 public:
  static TimeManager& Instance();
  /// Count 0, time not stopped (tests; the engine's own time scale is reset with the engine).
  static void ResetForTests();

  void Pause();
  /// Lowers the count; at 0 (never below) time runs again.
  void Resume();
  /// Sets the time scale directly; a positive value clears the stopped flag but not the count.
  void SetTimeScale(float value);
  /// Count 0 and time running, whatever was open.
  void ResumeForce();
  bool IsTimeStop() const { return _timeStop; }
  std::int32_t reference() const { return _reference; }

 private:
  TimeManager() = default;
  std::int32_t _reference = 0;
  bool _timeStop = false;
};

}  // namespace qb
