/*
 * Adds TileMap to the shared ComponentRegistry, where component types are looked up.
 */
#include "platform/tiled/register_components.h"

#include "platform/core/component_registry.h"
#include "platform/tiled/tile_map.h"

namespace vel {

void RegisterTiledComponents() { ComponentRegistry::Instance().Add<TileMap>(); }

}  // namespace vel
