#pragma once
// The pictures of the widget kit (resource paths, "Textures/..."). Screens name their own art beside
// their code; what every window shares is here.
#include <string>
#include <string_view>

namespace qb::ui {

/// The faces of the glossy buttons.
enum class Face { Gold, Blue, Green, Red, Grey };

namespace art {
inline constexpr const char* Panel = "Textures/UI/Panel";
inline constexpr const char* PanelInner = "Textures/UI/Panel_Inner";
inline constexpr const char* PanelHeader = "Textures/UI/Panel_Header";
inline constexpr const char* Plate = "Textures/HUD/Plate";
inline constexpr const char* Row = "Textures/UI/Row";
inline constexpr const char* TabOn = "Textures/UI/Tab_On";
inline constexpr const char* TabOff = "Textures/UI/Tab_Off";
inline constexpr const char* BadgeNew = "Textures/UI/Badge_New";
inline constexpr const char* SymbolDiamond = "Textures/UI/Symbol_Diamond";
inline constexpr const char* SymbolBadge = "Textures/UI/Symbol_Badge";
inline constexpr const char* SymbolStar = "Textures/UI/Symbol_Star";
inline constexpr const char* Rays = "Textures/Popup/RandomBox_Rays";

/// "Textures/UI/Button_<face>": the wide 9-slice face.
std::string WideFace(Face face);
/// "Textures/UI/Button_Round_<face>" (Gold, Blue and Red exist; Green and Grey fall back to Blue).
std::string RoundFace(Face face);
/// "Textures/UI/Icon_<name>": a white glyph ("Close", "Home", "Play", ...).
std::string Icon(std::string_view name);
}  // namespace art

}  // namespace qb::ui
