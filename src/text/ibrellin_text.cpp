/*
 * Sets up a text through its own setters, with either one font size or a range to fit.
 */
#include "text/ibrellin_text.h"

namespace vel {

void IBrellinText::Init(Vector2 textContainerSize, float fontSize, Color color, std::u16string_view /*text*/,
                        AnchorPoint alignment, Vector2 pivot) {
  SetTextContainerSize(textContainerSize);
  FontSize(fontSize);
  SetColor(color);
  SetAlignment(alignment);
  SetPivot(pivot);
}

void IBrellinText::Init(Vector2 textContainerSize, float fontSizeMin, float fontSizeMax, Color color,
                        std::u16string_view text, AnchorPoint alignment, Vector2 pivot) {
  SetTextContainerSize(textContainerSize);
  // The larger size goes first here, the reverse of Init's parameter order.
  FontSize(fontSizeMax, fontSizeMin);
  SetColor(color);
  SetAlignment(alignment);
  SetPivot(pivot);
  // Comes last, when box, size range and placement are already set.
  SetText(text);
}

}  // namespace vel
