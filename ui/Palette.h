#pragma once
// The colours of the game's windows and buttons, one set for every screen.
#include "engine/ui/UiTypes.h"

namespace qb::ui {

inline constexpr engine::Color kText = engine::Color::Hex(0xf7f7fb);      // light text on dark panels
inline constexpr engine::Color kTextSoft = engine::Color::Hex(0xc8d6f8);  // body text, hints
inline constexpr engine::Color kTextDim = engine::Color::Hex(0xb8c4e8);   // side notes, timers
inline constexpr engine::Color kCaption = engine::Color::Hex(0x8fd8ff);   // small captions over numbers
inline constexpr engine::Color kWhite = engine::Color::Hex(0xffffff);     // numbers that must read at once
inline constexpr engine::Color kGold = engine::Color::Hex(0xffd166);      // prices, records, titles
inline constexpr engine::Color kInk = engine::Color::Hex(0x4a2800);       // text on gold plates and faces
inline constexpr engine::Color kShadow{0.02f, 0.03f, 0.10f, 0.55f};       // drop shadow under big titles
/// Behind a window over the menus, and over the board (lighter: the run stays readable).
inline constexpr engine::Color kDim{0.02f, 0.03f, 0.09f, 0.72f};
inline constexpr engine::Color kDimOverPlay{0.02f, 0.03f, 0.08f, 0.55f};

}  // namespace qb::ui
