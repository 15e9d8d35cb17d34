#pragma once
// The high-contrast look, an options switch kept in the settings store: bricks take the shade ladder of
// BrickShades.h (their strength read as lightness), brick numbers a thicker outline, and no text is laid
// out smaller than kMinimumFontSize. Off, everything looks as it always has.
#include <string_view>

namespace qb::HighContrast {

inline constexpr std::string_view Key = "HighContrast";  // int 1 = on
/// Canvas units (the 1080-wide screen): the smallest size small print is raised to.
inline constexpr float kMinimumFontSize = 36;

/// The switch as last applied (Apply reads it from the store; Set changes it).
bool On();
/// Stores the switch and applies it at once.
void Set(bool on);
/// Reads the stored switch (a value other than 0 or 1 reads as off) and applies it.
void Apply();

}  // namespace qb::HighContrast
