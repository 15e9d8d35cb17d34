#include "core/CoreTemplates.h"

#include <string>

#include "core/LoadingPopup.h"
#include "core/NoticePopup.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/Engine.h"
#include "engine/io/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"

namespace qb {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kDim{0, 0, 0, 0.6f};
constexpr Color kWindow{0.13f, 0.15f, 0.24f, 1};
constexpr Color kText{0.96f, 0.96f, 0.98f, 1};
constexpr Color kYes{0.29f, 0.70f, 0.45f, 1};
constexpr Color kNo{0.86f, 0.36f, 0.36f, 1};
constexpr Color kOK{0.30f, 0.56f, 0.92f, 1};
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

engine::Label* Caption(GameObject* parent, const std::string& text, float size) {
  auto* go = GameObject::Create("Text", parent);
  engine::RectTransform::Of(*go).Stretch(20, 10, 20, 10);
  auto* label = go->AddComponent<engine::Label>(text, size);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetColor(kText);
  return label;
}

std::string ButtonText(const char* key, const char* fallback) {
  std::string text;
  if (TextManager::Instance().TryGetText(key, text) && !text.empty()) return text;
  return fallback;
}

GameObject* BuildNotice(GameObject* parent) {
  auto* root = FullScreen("NoticePopup", parent, kDim);
  auto* notice = root->AddComponent<NoticePopup>();
  auto* window = Box("Window", root, {0, 0}, {880, 640}, kWindow);

  auto* textObj = GameObject::Create("Text", window);
  engine::RectTransform::Of(*textObj).Place({0.5f, 0.5f}, {0, 90}, {780, 360});
  auto* label = textObj->AddComponent<engine::Label>("", 48);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetColor(kText);
  notice->Text = textObj->id();

  auto button = [&](const char* name, Vec2 pos, Color color, const char* key, const char* fallback,
                    void (NoticePopup::*handler)()) {
    auto* go = Box(name, window, pos, {320, 130}, color);
    auto* b = go->AddComponent<engine::Button>();
    b->onClick.AddListener([notice, handler] { (notice->*handler)(); });
    Caption(go, ButtonText(key, fallback), 46);
    return go->id();
  };
  notice->Yes = button("Yes", {-200, -200}, kYes, "PopupYes", "Yes", &NoticePopup::OnClickYes);
  notice->No = button("No", {200, -200}, kNo, "PopupNo", "No", &NoticePopup::OnClickNo);
  notice->OK = button("OK", {0, -200}, kOK, "PopupOK", "OK", &NoticePopup::OnClickOK);
  return root;
}

GameObject* BuildLoading(GameObject* parent) {
  auto* root = FullScreen(std::string(PopupManager::LoadingName), parent, {0, 0, 0, 0.45f});
  auto* ball = Box("Ball", root, {0, LoadingPopup::kLowY}, {72, 72}, kBall);
  // Art for the ball is optional; without it the ball is a plain coloured square.
  constexpr const char* kBallSprite = "Textures/Popup/Loading_Ball";
  if (engine::Resources::Exists(kBallSprite, {".svg", ".png"}))
    ball->GetComponent<engine::Picture>()->SetSprite(kBallSprite);
  root->AddComponent<LoadingPopup>()->ball = ball->id();
  return root;
}

GameObject* BuildEmptyLoading(GameObject* parent) {
  return FullScreen(std::string(PopupManager::EmptyLoadingName), parent, {0, 0, 0, 0});
}

void RegisterIfMissing(const std::string& path, engine::PrefabRegistry::Builder builder) {
  auto& prefabs = engine::Engine::Get().prefabs();
  if (!prefabs.Has(path)) prefabs.Register(path, std::move(builder));
}

}  // namespace

void RegisterCoreTemplates() {
  RegisterIfMissing(PopupManager::TemplatePath(PopupManager::Popup::NoticePopup), BuildNotice);
  RegisterIfMissing(PopupManager::TemplatePath(PopupManager::LoadingName), BuildLoading);
  RegisterIfMissing(PopupManager::TemplatePath(PopupManager::EmptyLoadingName), BuildEmptyLoading);
  SoundManager::RegisterTemplates();
}

}  // namespace qb
