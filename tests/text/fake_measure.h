#pragma once
// A layout with round numbers for the fitting passes: every character is `advance` wide (soft
// hyphens and newlines take no room), lines are `lineHeight` apart, lines break after spaces and
// soft hyphens and at newlines, and a word wider than the box breaks between characters.
#include <string>
#include <vector>

#include "text/ui_text_passes.h"

namespace vel {

class FakeMeasure : public UiTextMeasure {
 public:
  float advance = 25;
  float lineHeight = 60;
  bool wrap = true;
  int measurements = 0;

  struct Layout {
    std::vector<int> lineOfChar;
    std::vector<float> lineWidth;  // without trailing spaces
  };

  Layout Lay(std::u16string_view text, Vector2 box) const {
    Layout l;
    l.lineWidth.push_back(0);
    float x = 0;     // pen of the current line
    float inkX = 0;  // width without trailing spaces
    size_t i = 0;
    auto width = [&](char16_t c) { return c == u'\u00AD' || c == u'\n' ? 0.0f : advance; };
    while (i < text.size()) {
      // One segment: up to and including the next break opportunity.
      size_t end = i;
      while (end < text.size() && text[end] != u' ' && text[end] != u'\u00AD' && text[end] != u'\n') ++end;
      const bool hardBreak = end < text.size() && text[end] == u'\n';
      if (end < text.size()) ++end;
      float segInk = 0;
      for (size_t k = i; k < end; ++k) {
        if (text[k] != u' ') segInk += width(text[k]);
      }
      if (wrap && x > 0 && x + segInk > box.x) {
        l.lineWidth.push_back(0);
        x = inkX = 0;
      }
      for (size_t k = i; k < end; ++k) {
        if (wrap && x > 0 && text[k] != u' ' && x + width(text[k]) > box.x && segInk > box.x) {
          l.lineWidth.push_back(0);
          x = inkX = 0;
        }
        l.lineOfChar.push_back(static_cast<int>(l.lineWidth.size()) - 1);
        x += width(text[k]);
        if (text[k] != u' ') inkX = x;
        l.lineWidth.back() = inkX;
      }
      if (hardBreak) {
        l.lineWidth.push_back(0);
        x = inkX = 0;
      }
      i = end;
    }
    return l;
  }

  float PreferredWidth(std::u16string_view text, Vector2 box) override {
    ++measurements;
    float w = 0;
    for (float lw : Lay(text, box).lineWidth) w = std::max(w, lw);
    return w;
  }
  float PreferredHeight(std::u16string_view text, Vector2 box) override {
    ++measurements;
    return lineHeight * static_cast<float>(Lay(text, box).lineWidth.size());
  }
  std::vector<float> CharacterLineY(std::u16string_view text, Vector2 box) override {
    std::vector<float> y;
    for (int line : Lay(text, box).lineOfChar) y.push_back(-lineHeight * static_cast<float>(line));
    return y;
  }
  bool WrapsLines() const override { return wrap; }
};

}  // namespace vel
