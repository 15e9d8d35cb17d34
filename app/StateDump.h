#pragma once
// The state dump written by `--dump-state FILE` and the script's `dump FILE`: one JSON object with
// "scene", "popups" (open popup names, oldest first) and "timeScale"; game subsystems add sections.
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

class StateDump {
 public:
  using Section = std::function<nlohmann::json()>;
  /// Adds or replaces a top-level member computed at dump time ("popups" may be replaced too).
  static void SetSection(const std::string& name, Section section);
  static void ClearSections();
  static nlohmann::json Build();
  /// Writes atomically; false with `error` set on failure.
  static bool Write(const std::string& file, std::string& error);

 private:
  static std::map<std::string, Section>& Sections();
};

}  // namespace app
