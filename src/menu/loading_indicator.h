#pragma once
// A horizontal progress bar: a sliced frame with a sliced fill whose width shows a percentage,
// optionally animated. Made from the template "Prefabs/Common/LoadingIndicator" (normal mode: the
// bar's origin is its left end) or "...Simple" (simple mode: centred on its origin, the fill at the
// frame's left end). Sizes are in the parent's units; a sliced sprite's dimensions here are its shown
// size before its own scale.
#include "core/m_ctrl.h"
#include "platform/core/field_table.h"

namespace vel {

class SlicedSprite;

class LoadingIndicator : public MCtrl {
 public:
  static constexpr const char* kTemplate = "Prefabs/Common/LoadingIndicator";
  static constexpr const char* kSimpleSuffix = "Simple";
  static constexpr float kAnimSeconds = 0.3f;

  Ref<SlicedSprite> borderSpr;
  Ref<SlicedSprite> indicatorSpr;
  float indPerBrdCoef = 0.8f;  // fill scale / frame scale
  Vector2 _size{0, 0};
  bool simpleMode = false;
  float iPercentLast = 0;  // the last value applied, after clamping
  int partsCount = 1;

  static void Fields(FieldTable<LoadingIndicator>&) {}

  int GetSetPartsCount() const { return partsCount; }
  void SetSetPartsCount(int value) { partsCount = value; }

  // A bar from the mode's template under `parentTrf`; null when the template is missing (the
  // loader warns); a template without its sliced sprites warns and gives an empty bar.
  static LoadingIndicator* CreateNewObj(Transform* parentTrf, Vector2 size, Vector3 lPos, Color indColor,
                                        Color brdColor, bool simpleMode);
  void BuildBar(Vector2 size, Vector3 lPos, Color indColor, Color brdColor, bool simpleMode);
  void UpdateWidth(float width);
  // Below 2 the fill hides; from 2 on it shows the value clamped to 7 … 100.
  void SetProgress(float iPercent, bool withAnim);
  // SetProgress(100 / partsCount × part, truncated to a whole number).
  void SetProgressInPart(int part, bool withAnim);

  void OnDestroy() override;
};

}  // namespace vel
