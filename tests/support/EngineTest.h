#pragma once
// Fixture for anything that touches the engine: a fresh world per test and helpers to step it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Random.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Input::Global().Reset();
    engine::Random().Seed(engine::Rng::kDefaultSeed);
  }
  void TearDown() override {
    engine::Engine::Reset();
    engine::Input::Global().Reset();
  }

  engine::Engine& eng() { return engine::Engine::Get(); }
  /// Runs `n` frames of `dt` seconds.
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) eng().RunFrame(dt);
  }
  /// Steps until the predicate holds, at most maxFrames; returns whether it held.
  bool RunUntil(const std::function<bool()>& predicate, int maxFrames = 10000, double dt = 0.02) {
    for (int i = 0; i < maxFrames; ++i) {
      if (predicate()) return true;
      eng().RunFrame(dt);
    }
    return predicate();
  }
};

}  // namespace testing_support
