#pragma once
// A rectangle of whole pixels (x right, y down).

namespace vel {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

}  // namespace vel
