/*
 * Reads and sets a sliced sprite's size in local units, converting to the pixels its dimensions
 * are stored in.
 */
#include "menu/menu_sprites.h"

#include "platform/video/sprite.h"

namespace vel::MenuSprites {
namespace {

float PixelsPerUnit(const SlicedSprite& sprite) {
  sprite.LocalBounds();  // resolves the collection
  const SpriteCollection* c = sprite.Collection();
  return c && c->pixelsPerUnit > 0 ? c->pixelsPerUnit : 16;
}

}  // namespace

Vector2 Size(const SlicedSprite& sprite) {
  const Rect b = sprite.LocalBounds();
  return {b.width, b.height};
}

void SetSize(SlicedSprite& sprite, Vector2 size) {
  // At 16 pixels per unit, 10 by 5 becomes 160 by 80.
  sprite.dimensions = size * PixelsPerUnit(sprite);
  sprite.Rebuild();
}

}  // namespace vel::MenuSprites
