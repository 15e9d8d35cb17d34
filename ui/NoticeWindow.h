#pragma once
// The notice window in the kit's look, and the templates the kit provides (registered in the current
// engine's prefab registry, each only while its path is free):
//   "Prefabs/Popups/NoticePopup"   NoticePopup/Window/{Badge, Text, Yes, No, OK}
// Yes, No and OK are icon buttons (each an "Icon" and a "Label").
namespace engine {
class GameObject;
}

namespace qb::ui {

engine::GameObject* BuildNoticeWindow(engine::GameObject* parent);
void RegisterUiTemplates();

/// The OK notice saying that an outside service (leaderboards, achievements, the cloud window) is not
/// available in this version of the game ("ServiceUnavailable").
void ShowServiceUnavailable();

}  // namespace qb::ui
