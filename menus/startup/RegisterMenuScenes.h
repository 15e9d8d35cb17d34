#pragma once
// Registers, in the current engine, the scenes of the start-up flow and the main menu — "LogoScene",
// "LoadingScene", "AgreeScene", "MainScene" — and the tutorial template. Engine::Reset drops them:
// register again afterwards, as with the play scene.
//
// Start-up: LogoScene (about 1.1 s) -> AgreeScene when a Korean player has not accepted the terms yet
// -> LoadingScene -> GameScene (a run to resume, or the fishing port's start button) or MainScene.
namespace qb {

void RegisterMenuScenes();

}  // namespace qb
