#pragma once
// Easing curves for tweens: map the linear progress t of a pass (0..1) to the eased progress.
// Every curve starts exactly at 0 and ends exactly at 1; the Back curves overshoot in between
// (OutBack rises above 1 before settling, InBack dips below 0 first).
#include <optional>
#include <string_view>

namespace engine {

enum class EaseType {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InBounce,
  OutBounce,
};

/// What a new tween uses until SetEase is called (the same default as the tween engine the game was
/// designed against).
inline constexpr EaseType kDefaultEase = EaseType::OutQuad;

/// Overshoot of the Back curves (about 10 % past the end value).
inline constexpr float kBackOvershoot = 1.70158f;

/// Eased progress for t; t is clamped to 0..1.
float Ease(EaseType type, float t);

/// "OutBack" and so on; nullopt for an unknown name.
std::optional<EaseType> EaseFromName(std::string_view name);
std::string_view EaseName(EaseType type);

}  // namespace engine
