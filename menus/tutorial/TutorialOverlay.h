#pragma once
// The tutorial overlay: 11 illustrated pages on a horizontal strip, paged by swiping or with the arrows,
// closed with Skip or by stepping past the last page. Built from the template TEMPLATE_PATH:
//
//   Tutorial                  TutorialController; a dim that takes every touch
//     Title                   "How to Play"
//     SkipButton              skip
//     Pages                   the strip (local x = -1080 x page)
//       Page_00 … Page_10     TutorialPage each: Picture, Title, Text
//     LeftButton              previous page (hidden on the first page)
//     RightButton             next page; on the last one it finishes
//
// Finishing starts a normal run when the hand-over store holds a mode (the normal-mode button stored
// Normal before opening it); callers that only want to show the help (options, fishing port) pop the
// mode first, and finishing then just closes the overlay.
#include <string_view>

namespace engine {
class GameObject;
}

namespace qb {

inline constexpr std::string_view TUTORIAL_TEMPLATE_PATH = "Prefabs/Tutorial";

/// Registers the template in the current engine unless it is registered (again after Engine::Reset).
void RegisterTutorialTemplate();

/// Creates the overlay as the last (topmost) child of `parent` — by default the object tagged
/// "MainCanvas" — at local position zero, unrotated, scale 1. nullptr without a parent or canvas.
engine::GameObject* CreateTutorialOverlay(engine::GameObject* parent = nullptr);

}  // namespace qb
