#pragma once
// The window that shows a picture of the play screen and offers to share it on the social network
// (popup "ScreenShotSharePopup"). Its visible part `UI` stays hidden until the picture has been taken.
//
// The picture is kept here and handed to SNSManager as it is; the window itself shows a frame where the
// picture goes, because pictures on screen come from resource files.
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "services/backends/Share.h"

namespace qb {

class ScreenShotSharePopup : public engine::Component {
 public:
  static constexpr const char* SHARED_TEXT = "Shared successfully to your facebook album.";
  static constexpr const char* FAILED_TEXT = "Failed to upload screenshot.";

  engine::ObjectId UI;
  engine::ObjectId ScreenShot;

  /// A file to keep beside a shared picture (the replay of a daily run), or nullopt. The play scene sets it.
  using AttachmentSource = std::function<std::optional<std::filesystem::path>()>;
  static void SetAttachmentSource(AttachmentSource source);
  /// Copies the attachment, when there is one, beside `picture` as "<its name>.replay.json"; the copy's
  /// path, or nullopt when there was nothing to copy or the copy failed (logged).
  static std::optional<std::filesystem::path> KeepAttachment(const std::filesystem::path& picture);

  const ScreenPicture& Picture() const { return _picture; }
  bool IsPictureTaken() const { return _taken; }

  void Awake() override;
  void Start() override;

  void OnClickYes();
  void OnClickNo();

 private:
  engine::Sequence TakePicture();
  void Close();

  ScreenPicture _picture;
  bool _taken = false;
};

/// Registers the services' templates ("Prefabs/Popups/ScreenShotSharePopup") in the current engine,
/// each only if its path is still free.
void RegisterServiceTemplates();

}  // namespace qb
