/*
 * Collects the game's state into one JSON object and writes it to a file. Subsystems register
 * callbacks by name, and these run when the dump is built, so the values are those of that moment.
 */
#include "app/StateDump.h"

#include "engine/Engine.h"
#include "engine/io/Files.h"

namespace app {

std::map<std::string, StateDump::Section>& StateDump::Sections() {
  // Created on first use, so sections can be registered from any point in start-up.
  static std::map<std::string, Section> sections;
  return sections;
}

void StateDump::SetSection(const std::string& name, Section section) { Sections()[name] = std::move(section); }

void StateDump::ClearSections() { Sections().clear(); }

nlohmann::json StateDump::Build() {
  nlohmann::json j = nlohmann::json::object();
  auto* scene = engine::Engine::Get().scenes().activeScene();
  j["scene"] = scene ? scene->name() : "";
  j["popups"] = nlohmann::json::array();
  j["timeScale"] = engine::Time::timeScale();
  // Runs after the built-in members are set, so a section of the same name replaces them, such as
  // the empty popups list.
  for (auto& [name, section] : Sections()) j[name] = section();
  return j;
}

bool StateDump::Write(const std::string& file, std::string& error) {
  const std::string text = Build().dump(2) + "\n";
  std::string reason;
  if (!engine::Files::WriteOutput(file, text, &reason)) {
    error = "cannot write state dump to " + file + ": " + reason;
    return false;
  }
  return true;
}

}  // namespace app
