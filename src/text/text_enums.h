#pragma once
// Placement, wrapping and style settings shared by both text views.
namespace vel {

// Nine points of a box.
enum class AnchorPoint {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

enum class HorizontalWrap { Wrap = 0, Overflow = 1 };
enum class VerticalWrap { Truncate = 0, Overflow = 1 };
enum class TextStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

}  // namespace vel
