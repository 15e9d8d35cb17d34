#pragma once
// Templates the core provides, registered in the current engine's prefab registry (each only when its
// path is not registered yet, so a screen may supply its own look):
//   "Prefabs/Popups/Loading"       Loading/Ball, dims the screen and blocks touches
//   "Prefabs/Popups/EmptyLoading"  an invisible overlay that only blocks touches
//   "Prefabs/AudioSource"          the pooled one-shot player of SoundManager
// The application calls this when it registers its content; PopupManager::Init calls it too. The notice
// window's template comes from the widget kit (ui/NoticeWindow.h), which draws every window alike.
namespace qb {

void RegisterCoreTemplates();

}  // namespace qb
