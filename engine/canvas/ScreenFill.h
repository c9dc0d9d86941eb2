#pragma once
// Stretches its element over the whole screen, also where a Fit canvas leaves side bands outside
// its root: the veil of a pop-up or a fade to black covers the 3D view to the window's edges.
//
//   RectTransform* veil = NewUiObject("Dim", panel)->GetComponent<RectTransform>();
//   veil->gameObject()->AddComponent<ScreenFill>();
//
// The canvas system sets the element's anchors to its parent's edges and its offsets to the
// screen's edges, in the directions it fills, whenever it fits the canvases to the screen, so hit tests and
// drawing agree. The parent may be scaled but not turned.

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace hs {

class ScreenFill final : public ComponentT<ScreenFill> {
 public:
  // The directions it covers; the other keeps the element's own layout (a strip along the bottom
  // that spans the window's width).
  bool fillWidth = true;
  bool fillHeight = true;

  // Sets the element's offsets so it covers a screen of `screenSize` pixels.
  void Fit(Vector2 screenSize);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace hs
