/*
 * Works out tinted, premultiplied texels and lays them over target rows in whole numbers.
 * TintedTexel leaves no colour above its alpha, and BlendTinted depends on that: texel plus kept
 * target is at most alpha + (255 - alpha) = 255, so no channel needs clamping or spills into the
 * next.
 */
#include "platform/video/tint_blend.h"

#include <array>
#include <cstring>

namespace vel {
namespace {

// x × y / 255, rounded down as SDL rounds it.
const std::array<uint8_t, 256 * 256>& Times() {
  static const auto table = [] {
    std::array<uint8_t, 256 * 256> t{};
    // Filled on the first call only; row x holds the products of x, so one row serves a whole
    // pixel.
    for (int x = 0; x < 256; ++x)
      for (int y = 0; y < 256; ++y) t[x * 256 + y] = static_cast<uint8_t>(x * y / 255);
    return t;
  }();
  return table;
}

}  // namespace

uint32_t TintedTexel(uint8_t r, uint8_t g, uint8_t b, uint8_t a, Color32 tint) {
  uint32_t cr = r * tint.r / 255, cg = g * tint.g / 255, cb = b * tint.b / 255, ca = a * tint.a / 255;
  if (ca < 255) {
    cr = cr * ca / 255;
    cg = cg * ca / 255;
    cb = cb * ca / 255;
  }
  return (ca << 24) | (cr << 16) | (cg << 8) | cb;
}

void BlendTinted(const uint32_t* from, int fromPitch, uint8_t* to, int toPitch, int w, int h,
                 bool targetAlpha) {
  const uint8_t* times = Times().data();
  for (int y = 0; y < h; ++y) {
    const uint32_t* s = from + static_cast<size_t>(y) * fromPitch;
    uint32_t* d = reinterpret_cast<uint32_t*>(to + static_cast<size_t>(y) * toPitch);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = s[x];
      const uint32_t a = p >> 24;
      if (a == 0) continue;  // nothing changes
      const uint32_t q = d[x];
      // Alpha 128 picks row 127, where a target value of 200 keeps 127 × 200 / 255 = 99.
      const uint8_t* keep = times + (255 - a) * 256;
      const uint32_t r = ((p >> 16) & 0xff) + keep[(q >> 16) & 0xff];
      const uint32_t g = ((p >> 8) & 0xff) + keep[(q >> 8) & 0xff];
      const uint32_t b = (p & 0xff) + keep[q & 0xff];
      const uint32_t da = targetAlpha ? a + keep[q >> 24] : 0;
      d[x] = (da << 24) | (r << 16) | (g << 8) | b;
    }
  }
}

}  // namespace vel
