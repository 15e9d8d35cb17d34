#pragma once
// Runs the game: picks the backends (window or headless), registers the content, loads the first scene
// and drives the frame loop until the player quits, the script ends or the headless time runs out.
#include <functional>
#include <string>

#include "app/Options.h"
#include "app/ScriptPlayer.h"

namespace engine {
class Renderer;
}

namespace app {

struct Content {
  /// Registers scenes and templates in the current engine.
  std::function<void()> registerAll;
  std::string firstScene;
  /// Draws a whole frame (begin to end; the scene renderer); nullptr clears the screen only.
  std::function<void(engine::Renderer&)> draw;
  /// click / messageCount for scripts; screenshot and dump are the host's own.
  ScriptPlayer::Hooks hooks;
};

/// Returns the process exit status: 0 done, 1 runtime failure (script error, no display), 2 bad input.
int RunGame(const Options& options, const Content& content);

}  // namespace app
