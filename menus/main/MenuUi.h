#pragma once
// Building blocks shared by the start-up screens, the main menu and the tutorial: UI objects placed on a
// canvas, pictures, labels, buttons in the game's look, localised texts by key, and the "coming soon"
// notice shown by buttons whose screen is not in the game yet.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Picture;
}  // namespace engine

namespace qb::menu_ui {

// The menus' palette.
inline constexpr engine::Color kTextLight{0.97f, 0.96f, 0.92f, 1};
inline constexpr engine::Color kTextSoft{0.78f, 0.82f, 0.93f, 1};
inline constexpr engine::Color kTextDark{0.11f, 0.10f, 0.22f, 1};
inline constexpr engine::Color kGold{1.0f, 0.82f, 0.33f, 1};
inline constexpr engine::Color kShadow{0.02f, 0.03f, 0.10f, 0.55f};

/// A UI object under `parent`, anchored at the parent's centre (canvas units, y up).
engine::GameObject* Node(std::string name, engine::GameObject* parent, engine::Vec2 position = {},
                         engine::Vec2 size = {100, 100});
/// A picture by resource path without "Textures/" ("UI/Panel"); keeps its aspect unless `stretch`.
engine::Picture* Image(std::string name, engine::GameObject* parent, std::string_view sprite, engine::Vec2 position,
                       engine::Vec2 size, bool stretch = false);
/// A 9-slice picture (borders in the sprite's pixels).
engine::Picture* Sliced(std::string name, engine::GameObject* parent, std::string_view sprite, engine::Vec2 position,
                        engine::Vec2 size, float border);
/// A screen-filling plain colour that takes every touch (nothing behind it can be pressed).
engine::Picture* Blocker(std::string name, engine::GameObject* parent, engine::Color color);
engine::Label* Text(std::string name, engine::GameObject* parent, std::string text, engine::Vec2 position,
                    engine::Vec2 size, float fontSize, engine::Color color = kTextLight,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool bold = false);
/// A label with a soft drop shadow behind it (a sibling drawn first that follows the label's text).
engine::Label* ShadowText(std::string name, engine::GameObject* parent, std::string text, engine::Vec2 position,
                          engine::Vec2 size, float fontSize, engine::Color color = kTextLight,
                          engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool bold = true);
/// Best fit between the two sizes for a label, and for its shadow when it has one.
void FitText(engine::Label* label, float minSize, float maxSize);
/// A pill button on a 9-slice "UI/Button_<colour>" (Gold, Blue, Green, Red, Grey) with a caption.
engine::Button* PillButton(std::string name, engine::GameObject* parent, std::string_view colour, engine::Vec2 position,
                           engine::Vec2 size, std::string caption, float fontSize, std::function<void()> onClick);
/// A round "UI/Button_Round_<colour>" (Gold, Blue, Red) with a white "UI/Icon_<icon>" glyph.
engine::Button* RoundButton(std::string name, engine::GameObject* parent, std::string_view colour,
                            std::string_view icon, engine::Vec2 position, float diameter,
                            std::function<void()> onClick);

/// Whether a scene of that name can be loaded (so a screen added later takes over by itself).
bool SceneAvailable(std::string_view sceneName);
/// Whether the platform shows its own leaderboard and achievement screens (a real game-services backend).
bool PlatformListsAvailable();
/// The OK notice saying the feature is on its way ("ComingSoon").
void ShowComingSoon();

/// Keeps labels in the current language: each binding is a label and the key of its text. Runs when the
/// component is enabled and whenever SetTexts is called (after a language change).
class MenuTexts : public engine::Component {
 public:
  struct Binding {
    engine::ObjectId label;
    std::string key;
    std::string fallback;
  };
  std::vector<Binding> bindings;
  void Bind(engine::Label* label, std::string key, std::string fallback = {});
  void SetTexts();
  void OnEnable() override { SetTexts(); }
};

/// On a shadow label drawn just before its source label: follows the source's text and shows only while
/// the source is shown.
class LabelShadow : public engine::Component {
 public:
  engine::ObjectId source;
  void LateUpdate() override;
};

}  // namespace qb::menu_ui
