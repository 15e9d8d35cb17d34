#pragma once
// A small scene that exercises the platform layer (not game content): text in Korean and English,
// pictures with fills, a button, a paged scroll view and a ball bouncing in a box.
#include <string>

namespace app {

inline constexpr const char* kDemoScene = "DemoScene";
/// Registers the demo scene with the current engine.
void RegisterDemoScene();

}  // namespace app
