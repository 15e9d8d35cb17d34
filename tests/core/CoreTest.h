#pragma once
// Fixture for the core's tests: a fresh engine, fresh core managers, a settings store in a scratch
// folder, a recording null audio backend and clean input — per test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "core/Constants.h"
#include "core/CoreReset.h"
#include "core/MessageManager.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/NullAudio.h"
#include "engine/input/Input.h"
#include "engine/io/DataDirectory.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "support/EngineTest.h"

namespace core_test {

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qb-core-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path Write(const std::string& rel, const std::string& content) const {
    const auto p = path_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }

 private:
  std::filesystem::path path_;
};

/// Sets an environment variable for the life of the object (nullptr: unset), then restores it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_.c_str(), old_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

/// Also a bus owner, so a test may subscribe callables for its own length.
class CoreTest : public testing_support::EngineTest, public qb::MessageSubscriber {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::DataDirectory::SetOverride(data_.Path());
    engine::SettingsStore::ResetForTests();
    qb::ResetCoreForTests();
    engine::Input::Global().Reset();
    audio = &static_cast<engine::NullAudio&>(engine::InstallAudio(std::make_unique<engine::NullAudio>()));
  }
  void TearDown() override {
    EngineTest::TearDown();
    qb::ResetCoreForTests();
    engine::Input::Global().Reset();
    engine::InstallAudio(nullptr);
    engine::SettingsStore::ResetForTests();
    engine::DataDirectory::SetOverride({});
    engine::Resources::SetRoot({});
  }

  /// As if the application was closed and started again: the data folder (and so the settings) stays.
  void RestartApplication() {
    engine::Engine::Reset();
    qb::ResetCoreForTests();
    engine::SettingsStore::ResetForTests();
    engine::Input::Global().Reset();
    audio = &static_cast<engine::NullAudio&>(engine::InstallAudio(std::make_unique<engine::NullAudio>()));
  }

  /// One frame as the application runs it: input first, then the engine, then the audio clock.
  void Frame(double dt = 0.02) {
    eng().RunFrame(dt);
    engine::Audio().Update(static_cast<float>(eng().time().unscaledDeltaTime));
    engine::Input::Global().BeginFrame();
  }
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  void PressBack() {
    engine::Input::Global().InjectKeyDown(engine::Key::Back);
    Frame();
    engine::Input::Global().InjectKeyUp(engine::Key::Back);
  }

  /// The scene's main canvas, as every screen has one.
  engine::GameObject* MakeMainCanvas() {
    auto* canvas = engine::GameObject::Create("MainCanvas");
    canvas->SetTag(std::string(qb::Tag::MainCanvas));
    canvas->AddComponent<engine::Canvas>();
    return canvas;
  }

  ScratchDir data_;
  engine::NullAudio* audio = nullptr;
};

}  // namespace core_test
