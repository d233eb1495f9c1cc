#pragma once
// An orthographic camera looking along +z. Pixel coordinates have their origin at the bottom left.
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/field_table.h"

namespace vel {

struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0, 0, 1};
};

class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the view height in world units
  float depth = 0;             // cameras draw in rising depth
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  bool clear = true;
  uint32_t cullingMask = 0xffffffffu;

  static void Fields(FieldTable<Camera>& t);

  // The camera tagged "MainCamera", else the first enabled one; null when none.
  static Camera* Main();
  static const std::vector<Camera*>& All();

  // Width ÷ height of the screen (Screen::Width / Height).
  float Aspect() const;
  // The world rectangle the camera sees.
  Rect ViewRect() const;
  // Pixels (origin bottom left; z = distance in front of the camera) to world and back.
  Vector3 ScreenToWorldPoint(Vector3 pixel) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Ray ScreenPointToRay(Vector2 pixel) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
};

}  // namespace vel
