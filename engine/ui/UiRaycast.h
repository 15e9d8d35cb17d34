#pragma once
// UI ray cast at a screen point (logical pixels, bottom-left origin): the UI objects under it,
// TOPMOST FIRST — overlay canvases by descending sorting order, then within a canvas later-drawn
// objects first, then world-space canvases. An object is hit when it has an enabled Graphic with
// raycastTarget (Picture by default, Label only when asked), an enabled Button or ScrollView, lies
// inside the clipping of its scroll views and masks, is active, and no CanvasGroup above blocks ray
// casts.
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

class GameObject;
struct UiHitItem;

std::vector<GameObject*> RaycastUi(Vec2 screenPoint);
/// The topmost hit, or null.
GameObject* RaycastUiTop(Vec2 screenPoint);
/// Whether one entry of a display list's hit list lies under the point.
bool UiHitContains(const UiHitItem& hit, Vec2 screenPoint);
/// Whether any UI element is under the point (the game's IsPointerOverUIObject).
inline bool IsPointerOverUi(Vec2 screenPoint) { return RaycastUiTop(screenPoint) != nullptr; }

}  // namespace engine
