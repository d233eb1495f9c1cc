#pragma once
namespace vel {
// TileMap.
void RegisterTiledComponents();
}  // namespace vel
