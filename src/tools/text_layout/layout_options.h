#pragma once
// The layout tool's command line.
#include <optional>
#include <string>

#include "platform/base/math.h"
#include "text/text_enums.h"

namespace vel {

struct LayoutOptions {
  bool stm = false;             // --view stm: the rich-text mesh view, else the UI view
  bool noto = false;            // the Noto Sans templates instead of the DejaVu Sans ones
  std::u16string text;          // after escapes, key look-up and soft hyphens
  Vector2 container{600, 200};  // parent units
  float fontMin = 15;
  float fontMax = 50;
  std::optional<float> fontSize;  // a fixed size instead of the search
  AnchorPoint alignment = AnchorPoint::MiddleCenter;
  Vector2 pivot{0.5f, 0.5f};
  Color color = Color::White();
  Color background{0.12f, 0.16f, 0.23f, 1};
  float scale = 1;  // picture pixels per parent unit
  int margin = 16;  // picture pixels around the container
  std::string png;
  std::string json;  // "" or "-": standard output
};

// Parses argv into `out`. Returns -1 to go on, or an exit code (0 after --help, 2 on bad arguments).
int ParseLayoutOptions(int argc, char** argv, LayoutOptions& out);

// "\n", "\t", "\\" and "\uXXXX" turned into their characters; anything else after a backslash stays.
std::u16string DecodeEscapes(std::u16string_view text);

// A soft hyphen at every dictionary hyphenation point of every word.
std::u16string InsertSoftHyphens(std::u16string_view text);

}  // namespace vel
