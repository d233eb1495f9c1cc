#pragma once
// Easing curves: map a tween's linear progress 0..1 onto the progress of its value.
namespace vel {

enum class Ease { Linear, OutQuad, InOutQuad, InOutSine };

// What a tween uses when no ease is set: fast start, soft landing.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// `t` is clamped to 0..1; 0 gives exactly 0 and 1 gives exactly 1 for every curve.
float EaseValue(Ease ease, float t);

}  // namespace vel
