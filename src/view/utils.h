#pragma once
// Builders over the sprite toolkit: view masks around a rectangular view (content scrolling inside
// is cut at the view's edges) and sliced sprites made from sprite-collection templates.
#include <array>
#include <string>

#include "core/m_ctrl.h"
#include "platform/base/math.h"
#include "platform/video/sprite.h"

namespace vel {

class GameObject;
class Transform;
class ViewMask;

class Utils : public MCtrl {
 public:
  static constexpr const char* kMaskTemplate = "Prefabs/Common/ViewMask";
  static constexpr const char* kDefaultMaskName = "ViewMask";
  static constexpr const char* kTopMaskName = "ViewMaskTop";
  static constexpr const char* kBottomMaskName = "ViewMaskBottom";
  static constexpr const char* kLeftMaskName = "ViewMaskLeft";
  static constexpr const char* kRightMaskName = "ViewMaskRight";
  static constexpr const char* kCollectionsFolder = "Prefabs/Collections/";
  static constexpr const char* kDefaultCollection = "Prefabs/Collections/VelmiraCollection";

  // One mask from the mask template, named `name` (the default name when empty), under `parentTrf`,
  // at local position `lpos`; its box collider (which also stops pointer input) on when `is3dProtect`.
  static ViewMask* AddMaskForView(const std::string& name, Transform* parentTrf, Vector2 size, Vector3 lpos,
                                  float maskDepth, SpriteAnchor anchor, bool is3dProtect);
  // Masks above and below a view of `viewSize` (centred on the parent, or hanging below it when
  // `isUpper`), each reaching one unit past the screen's edge. Returns [top, bottom].
  static std::array<ViewMask*, 2> AddVerticalMaskForView(Transform* parentTrf, Vector2 viewSize,
                                                         float maskDepth, Transform*& maskBotTrf,
                                                         bool isUpper, Transform* parentBaseTrf,
                                                         bool isBotProtect, bool isTopProtect);
  // Masks left and right of a view of `viewSize` centred on the parent.
  static void AddHorizontalMaskForView(Transform* parentTrf, Vector2 viewSize, float maskDepth,
                                       bool isLeftProtect, bool isRightProtect);

  // The template path a collection name stands for.
  static std::string CollectionPath(const std::string& collectionName);
  // A sliced sprite from a collection template, `size` wide (its height divided by the sprite's
  // aspect when `originalProportion`); null (with a warning) when the template cannot be loaded.
  static GameObject* CreateSpriteFromCollection(const std::string& objName, Transform* parentTrf,
                                                Vector2 size, const std::string& collectionName,
                                                const std::string& spriteName, float border,
                                                SpriteAnchor anchor, bool originalProportion,
                                                bool isCollider3d);
};

}  // namespace vel
