#pragma once
// The options screen's desktop tab: music and effects volume (in tenths), fullscreen and the window
// size, the high-contrast look, and the cloud folder (where the save and load window keeps its copies). Volumes go
// through the sound manager, the window through engine::WindowControl (the host carries the request out and remembers
// the window); every value is kept in the settings store (DesktopSettings.h). Without a window (headless) the choices
// are stored for the next windowed start.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "engine/ui/ComponentRef.h"
#include "engine/ui/TextField.h"

namespace qb {

class DesktopOptions : public engine::Component {
 public:
  /// The parts of the tab (set by the scene builder).
  engine::ObjectId MusicGauge, MusicValue, EffectsGauge, EffectsValue;  // fill pictures and "80%" texts
  engine::ObjectId FullscreenToggle;                                    // Toggle_On / Toggle_Off picture
  engine::ObjectId WindowSizeValue;                                     // "540 x 960"
  engine::ObjectId HighContrastToggle;                                  // Toggle_On / Toggle_Off picture
  engine::ComponentRef<engine::TextField> CloudFolderField;             // the stored folder, as typed

  /// One step (a tenth) up (+1) or down (-1).
  void OnClickMusic(int steps);
  void OnClickEffects(int steps);
  void OnClickFullscreen();
  /// The next of the offered window sizes (after the largest, the smallest again).
  void OnClickWindowSize();
  /// The high-contrast look on or off, at once (HighContrast.h).
  void OnClickHighContrast();
  /// Stores the field's folder as the cloud folder (an empty field: the default one) and says where the
  /// copies go now; a path that names something other than a folder is refused and nothing changes.
  void OnClickCloudFolder();

  bool fullscreen() const;
  /// The window's size, or the stored one without a window (540 x 960 when none is stored).
  std::pair<int, int> windowSize() const;

  void OnEnable() override { Show(); }
  void Start() override;
  void Update() override;

 private:
  void Show();
  std::string _shown;  // what the tab shows now, to redraw only on a change
};

/// "540 × 960".
std::string WindowSizeText(int width, int height);

}  // namespace qb
