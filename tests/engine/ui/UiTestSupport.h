#pragma once
// Fixture and scene-building helpers for the UI tests.
#include <string>

#include "FakeRenderer.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineTest.h"

namespace ui_test {

class UiTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Input::Global().Reset();
    engine::UiSystem::Get().SetRenderer(&renderer);
  }
  void TearDown() override {
    engine::Input::Global().Reset();
    EngineTest::TearDown();
  }

  /// A root overlay canvas.
  engine::GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    auto* go = engine::GameObject::Create(name);
    go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return go;
  }
  /// A child with a RectTransform anchored at `anchor` of its parent.
  engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent, engine::Vec2 pos, engine::Vec2 size,
                               engine::Vec2 anchor = {0.5f, 0.5f}) {
    auto* go = engine::GameObject::Create(name, parent);
    engine::RectTransform::Of(*go).Place(anchor, pos, size);
    return go;
  }
  /// A press, a move and a release of the first finger, one frame each (positions bottom-left).
  void Down(engine::Vec2 p) {
    engine::Input::Global().BeginFrame();
    engine::Input::Global().InjectTouchDown(1, p);
    eng().RunFrame(0.02);
  }
  void MoveTo(engine::Vec2 p) {
    engine::Input::Global().BeginFrame();
    engine::Input::Global().InjectTouchMove(1, p);
    eng().RunFrame(0.02);
  }
  void Up(engine::Vec2 p) {
    engine::Input::Global().BeginFrame();
    engine::Input::Global().InjectTouchUp(1, p);
    eng().RunFrame(0.02);
  }
  void Idle(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine::Input::Global().BeginFrame();
      eng().RunFrame(0.02);
    }
  }
  void Tap(engine::Vec2 p) {
    Down(p);
    Up(p);
  }

  FakeRenderer renderer;
};

}  // namespace ui_test
