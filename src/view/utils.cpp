/*
 * Makes masks and sliced sprites by instantiating a template in the parent's world and then
 * adjusting the copy. The vertical and horizontal builders work out sizes and offsets and leave
 * the making to AddMaskForView. Their masks are anchored by one edge and grow away from it, so
 * position, size and anchor must be changed together. A template that cannot be made gives null.
 */
#include "view/utils.h"

#include <cmath>

#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/video/view_mask.h"

namespace vel {
namespace {

// Falls back to the current world when the parent is null or belongs to none. The result can still
// be null, so both callers test it.
World* WorldOf(Transform* t) {
  if (t && t->gameObject()->world()) return t->gameObject()->world();
  return World::Current();
}

}  // namespace

ViewMask* Utils::AddMaskForView(const std::string& name, Transform* parentTrf, Vector2 size, Vector3 lpos,
                                float maskDepth, SpriteAnchor anchor, bool is3dProtect) {
  World* world = WorldOf(parentTrf);
  GameObject* go = world ? world->Instantiate(kMaskTemplate) : nullptr;
  if (!go) return nullptr;
  go->name = name.empty() ? kDefaultMaskName : name;
  go->transform()->SetParent(parentTrf, true);
  ViewMask* mask = go->GetComponent<ViewMask>();
  if (!mask) mask = go->AddComponent<ViewMask>();
  mask->size = size;
  mask->depth = maskDepth;
  mask->anchor = anchor;
  // Set after SetParent, so that lpos counts in the new parent's space. Rebuild follows once size,
  // depth and anchor have their final values.
  go->transform()->SetLocalPosition(lpos);
  mask->Rebuild();
  if (auto* box = go->GetComponent<BoxCollider>()) box->SetEnabled(is3dProtect);
  return mask;
}

std::array<ViewMask*, 2> Utils::AddVerticalMaskForView(Transform* parentTrf, Vector2 viewSize,
                                                       float maskDepth, Transform*& maskBotTrf, bool isUpper,
                                                       Transform* parentBaseTrf, bool isBotProtect,
                                                       bool isTopProtect) {
  // Cleared first, so the caller never keeps a stale pointer when the bottom mask is not made.
  maskBotTrf = nullptr;
  if (!parentTrf) return {nullptr, nullptr};
  Vector3 p = parentTrf->Position();
  float b = parentBaseTrf ? parentBaseTrf->InverseTransformPoint(p).y : p.y;
  float hu = ScreenHeightUnSafe;
  // c is the view's top edge above the parent. With hu 1000, b 100 and a centred view 400 high, c
  // is 200 and the top mask is 500 - 300 + 1 = 201 high, covering 300 to 501.
  float c = isUpper ? 0 : viewSize.y / 2;
  ViewMask* top = AddMaskForView(kTopMaskName, parentTrf, {viewSize.x, hu / 2 - (c + b) + 1}, {0, c, 0},
                                 maskDepth, SpriteAnchor::LowerCenter, isTopProtect);
  // e is the view's bottom edge below the parent. With the same numbers e is 200 and the mask is
  // 401 high, from -100 down to -501; with isUpper, e is 400 and the height 201.
  float e = isUpper ? viewSize.y : viewSize.y / 2;
  ViewMask* bottom = AddMaskForView(kBottomMaskName, parentTrf, {viewSize.x, b - e + hu / 2 + 1}, {0, -e, 0},
                                    maskDepth, SpriteAnchor::UpperCenter, isBotProtect);
  if (bottom) maskBotTrf = bottom->transform();
  return {top, bottom};
}

void Utils::AddHorizontalMaskForView(Transform* parentTrf, Vector2 viewSize, float maskDepth,
                                     bool isLeftProtect, bool isRightProtect) {
  if (!parentTrf) return;
  // With the parent at 0, w 1000 and a view 600 wide, v is 300 and each mask is 200 wide: the left
  // one covers -500 to -300, the right one 300 to 500.
  float X = parentTrf->Position().x, x = parentTrf->LocalPosition().x, v = viewSize.x / 2, w = ScreenWidth;
  AddMaskForView(kLeftMaskName, parentTrf, {std::abs(w / 2 - std::abs(X - v)), viewSize.y},
                 {-w / 2 - x, 0, -1}, maskDepth, SpriteAnchor::MiddleLeft, isLeftProtect);
  AddMaskForView(kRightMaskName, parentTrf, {std::abs(w / 2 - std::abs(v + X)), viewSize.y},
                 {w / 2 - x, 0, -1}, maskDepth, SpriteAnchor::MiddleRight, isRightProtect);
}

std::string Utils::CollectionPath(const std::string& collectionName) {
  if (collectionName.empty()) return kDefaultCollection;
  // "Wood" becomes "Prefabs/Collections/Wood"; a name with "Prefabs/" anywhere in it is taken as a
  // full path.
  if (collectionName.find("Prefabs/") == std::string::npos) return kCollectionsFolder + collectionName;
  return collectionName;
}

GameObject* Utils::CreateSpriteFromCollection(const std::string& objName, Transform* parentTrf, Vector2 size,
                                              const std::string& collectionName,
                                              const std::string& spriteName, float border,
                                              SpriteAnchor anchor, bool originalProportion,
                                              bool isCollider3d) {
  std::string path = CollectionPath(collectionName);
  World* world = WorldOf(parentTrf);
  GameObject* go = nullptr;
  if (world && !Resources::Resolve(path, {".json"}).empty()) go = world->Instantiate(path);
  if (!go) {
    Log::Warning("! No collection by path = " + path);
    return nullptr;
  }
  Vector2 dims{size.x, size.y};
  if (auto* sprite = go->GetComponent<SlicedSprite>()) {
    if (!spriteName.empty()) sprite->SetSprite(spriteName);
    float a = 1;
    // A sprite of 200 by 100 gives a = 2, so a size of 100 by 100 becomes 100 by 50. The sprite's
    // own proportion comes out only when size is square.
    if (originalProportion)
      if (const SpriteDef* d = sprite->Def(); d && d->h > 0) a = static_cast<float>(d->w) / d->h;
    dims = {size.x, size.y / a};
    sprite->dimensions = dims;
    float k = border != 0 ? Clamp01(border) : 0;
    sprite->SetBorders(k, k, k, k);
    sprite->anchor = anchor;
    sprite->Rebuild();
    // The collider covers what is drawn: the sprite's rectangle in the object's units.
    Rect r = sprite->LocalBounds();
    // The anchor can put the rectangle off the object's origin, so the centre is taken from the
    // bounds: x -50, y 0, 100 by 40 gives (0, 20).
    Vector3 center{r.x + r.width / 2, r.y + r.height / 2, 0}, boxSize{r.width, r.height, 0};
    if (isCollider3d) {
      auto box = std::make_unique<BoxCollider>();
      box->center = center;
      box->size = boxSize;
      go->Attach(std::move(box));
    } else if (auto* box = go->GetComponent<BoxCollider>()) {
      box->center = center;
      box->size = boxSize;
      box->Refresh();
      box->SetEnabled(false);
    }
  }
  go->name = objName;
  if (parentTrf) go->transform()->SetParent(parentTrf, true);
  return go;
}

}  // namespace vel
