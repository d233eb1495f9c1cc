#pragma once
// The layout tool's work: a text view made as the game makes it, laid out, reported and drawn.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/base/math.h"
#include "tools/text_layout/layout_options.h"

namespace vel {

class GameObject;
class IBrellinText;
class World;

// A view from the template the options name, under `parent`, set up the way the game sets up an
// auto-sized text (container, size range, colour, alignment, pivot, text) or a fixed-size one.
// Null (with a warning) when the template is missing.
IBrellinText* CreateLayoutView(GameObject* parent, const LayoutOptions& options);

// The container in the parent's space, placed by the pivot around the view's position.
Rect ContainerRect(IBrellinText& view, const LayoutOptions& options);

// Sizes, texts, lines and characters of the laid-out view, in the parent's units. Ends with the view's
// explicit-line-break query, which the rich-text view answers by changing its text, so call it last.
nlohmann::json LayoutReport(IBrellinText& view, const LayoutOptions& options);

// Draws the world headless into a picture just big enough for the container and its margin, and saves
// it; false (with a warning) when no picture could be made or saved.
bool RenderLayoutPng(World& world, IBrellinText& view, const LayoutOptions& options);

}  // namespace vel
