#pragma once
// Puts every process-wide manager of the core back to its state at process start. For tests, after
// engine::Engine::Reset() (which destroys the singleton components themselves).
namespace qb {

void ResetCoreForTests();

}  // namespace qb
