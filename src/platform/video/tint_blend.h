#pragma once
// A tinted picture blended over the target as SDL's software renderer blends it, without SDL's
// slow general loop. SDL multiplies each texel by the tint (colour and alpha, each times the tint's
// over 255), then its colours by its alpha, and blends: target = texel + (255 - alpha) × target / 255,
// in integers. The first two steps depend on the texel alone, so a copy made once holds them
// (TintedTexel), and drawing is the last step only, on a table: the same pixels, several times faster.
#include <cstdint>

#include "platform/base/math.h"

namespace vel {

// A texel (RGBA) tinted and premultiplied, packed as the target's pixels are (alpha, red, green, blue
// from the top byte down).
uint32_t TintedTexel(uint8_t r, uint8_t g, uint8_t b, uint8_t a, Color32 tint);

// Blends w × h premultiplied pixels (rows `fromPitch` pixels apart) over target pixels (rows
// `toPitch` bytes apart) packed the same way. `targetAlpha`: the target keeps an alpha channel
// (otherwise its top byte is left zero, as SDL leaves it).
void BlendTinted(const uint32_t* from, int fromPitch, uint8_t* to, int toPitch, int w, int h,
                 bool targetAlpha);

}  // namespace vel
