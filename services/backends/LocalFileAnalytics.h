#pragma once
// Analytics on the desktop: nothing leaves the machine. While the player has switched analytics on in
// the options (settings key "AnalyticsOnOff", 1 on; off by default), every event is appended as one JSON
// line to "analytics.jsonl" in the data directory:
//   {"time":"2026-12-25T17:45:03","category":"메인","action":"공유하기","label":"스크린 샷","value":0}
// (local time). Switched off, events are dropped. Main thread.
#include <filesystem>
#include <string_view>

#include "services/backends/AnalyticsServices.h"

namespace qb {

class LocalFileAnalytics final : public ISessionAnalytics {
 public:
  static constexpr std::string_view kFileName = "analytics.jsonl";
  static constexpr std::string_view kSwitchKey = "AnalyticsOnOff";

  /// Whether the player has switched analytics on.
  static bool Enabled();
  static void SetEnabled(bool on);

  /// `file` empty: kFileName in the data directory, resolved at every event.
  explicit LocalFileAnalytics(std::filesystem::path file = {}) : _file(std::move(file)) {}

  int Initialize(std::string_view, std::string_view, std::string_view) override { return 0; }
  void SessionStart() override {}
  void SessionEnd() override {}
  /// True also when switched off (nothing is refused; nothing is kept).
  bool Event(std::string_view type, std::string_view category, std::string_view action, std::string_view label,
             std::int64_t value) override;

 private:
  std::filesystem::path _file;
};

}  // namespace qb
