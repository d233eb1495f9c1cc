#pragma once
namespace vel {
// The text components the scene and template loaders may name: the two renderers, the UI text's
// effects and canvas, and the two views.
void RegisterTextComponents();
}  // namespace vel
