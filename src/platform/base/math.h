#pragma once
// Vectors, rotations, colours and boxes shared by the engine and the game.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vel {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;

inline const Quaternion kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

// The same bits as kIdentityRotation.
inline bool IsExactIdentity(const Quaternion& q) {
  return std::memcmp(&q, &kIdentityRotation, sizeof q) == 0;
}

// Finite and not a negative zero: the identity rotation gives such a value back unchanged.
inline bool KeptByIdentity(float f) {
  const uint32_t b = std::bit_cast<uint32_t>(f);
  return (b & 0x7f800000u) != 0x7f800000u && b != 0x80000000u;
}

// q * v. Most objects are never turned, and the exact identity gives back a finite vector without
// negative zeros bit for bit, so that case skips the arithmetic (and stays small enough to inline).
Vector3 RotateTurned(const Quaternion& q, Vector3 v);  // q * v
inline Vector3 Rotate(const Quaternion& q, Vector3 v) {
  if (IsExactIdentity(q) && KeptByIdentity(v.x) && KeptByIdentity(v.y) && KeptByIdentity(v.z)) return v;
  return RotateTurned(q, v);
}

// RGBA, each channel 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// RGBA, each channel 0..255.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Color32&) const = default;
};

// An axis-aligned rectangle: x, y of its lower left corner, then its size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// An axis-aligned 3D box given by its two corners.
struct Aabb {
  Vector3 min{0.0f};
  Vector3 max{0.0f};
  Vector3 Center() const { return (min + max) * 0.5f; }
  Vector3 Size() const { return max - min; }
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
  static Aabb FromCenterSize(Vector3 c, Vector3 s) { return {c - s * 0.5f, c + s * 0.5f}; }
};

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

}  // namespace vel
