/*
 * Holds builder functions for the two loading overlays and registers them by path; registering
 * stores the builder, and the objects are made when it is called with a parent. FullScreen
 * supplies the touch-blocking layer for both, and Box adds the ball that is handed to
 * LoadingPopup.
 */
#include "core/CoreTemplates.h"

#include <string>

#include "core/LoadingPopup.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/io/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"

namespace qb {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kBall{1.0f, 0.78f, 0.22f, 1};

GameObject* FullScreen(const std::string& name, GameObject* parent, Color color) {
  auto* go = GameObject::Create(name, parent);
  engine::RectTransform::Of(*go).Stretch();
  auto* pic = go->AddComponent<engine::Picture>();
  pic->SetColor(color);
  pic->raycastTarget = true;  // nothing behind an overlay can be touched
  return go;
}

GameObject* Box(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Color color) {
  auto* go = GameObject::Create(name, parent);
  engine::RectTransform::Of(*go).Place({0.5f, 0.5f}, pos, size);
  go->AddComponent<engine::Picture>()->SetColor(color);
  return go;
}

GameObject* BuildLoading(GameObject* parent) {
  auto* root = FullScreen(std::string(PopupManager::LoadingName), parent, {0, 0, 0, 0.45f});
  auto* ball = Box("Ball", root, {0, LoadingPopup::kLowY}, {72, 72}, kBall);
  // Art for the ball is optional; without it the ball is a plain coloured square.
  constexpr const char* kBallSprite = "Textures/Popup/Loading_Ball";
  if (engine::Resources::Exists(kBallSprite, {".svg", ".png"}))
    ball->GetComponent<engine::Picture>()->SetSprite(kBallSprite);
  // The popup is given the ball's id, not a pointer, so the ball has to be created before this
  // line.
  root->AddComponent<LoadingPopup>()->ball = ball->id();
  return root;
}

GameObject* BuildEmptyLoading(GameObject* parent) {
  // Alpha 0 makes it invisible, yet the raycastTarget set in FullScreen still lets it take
  // touches.
  return FullScreen(std::string(PopupManager::EmptyLoadingName), parent, {0, 0, 0, 0});
}

void RegisterIfMissing(const std::string& path, engine::PrefabRegistry::Builder builder) {
  auto& prefabs = engine::Engine::Get().prefabs();
  // A screen's own builder must be registered before this runs to be kept; repeated calls change
  // nothing.
  if (!prefabs.Has(path)) prefabs.Register(path, std::move(builder));
}

}  // namespace

void RegisterCoreTemplates() {
  // The path here and the object name in the builder come from the same PopupManager constant, so
  // the two stay in step.
  RegisterIfMissing(PopupManager::TemplatePath(PopupManager::LoadingName), BuildLoading);
  RegisterIfMissing(PopupManager::TemplatePath(PopupManager::EmptyLoadingName), BuildEmptyLoading);
  SoundManager::RegisterTemplates();
}

}  // namespace qb
