#pragma once
// A display beside the sorting plate: a fill bar that rises as its half of the plate is sorted,
// with a model of its ore on top. Its renderer's shader reads "_FillPerone", "_CompleteColor" and
// "_InCompleteColor".
//
//   display->InitializeSortingDisplayer(oreTemplate, oreColour, red);
//   display->fillComplete = 0.5f;     // the bar closes 1/8 of the gap each frame

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace hs {

class Ore;

class SortingDisplayer final : public ComponentT<SortingDisplayer> {
 public:
  float fillComplete = 0.f;  // 0..1, the fill the bar eases towards

  // Puts a plain model of the ore on top (no physics) and colours the bar.
  void InitializeSortingDisplayer(const Ore* oreTemplate, const Color& completeColor,
                                  const Color& incompleteColor);
  void Update() override;
};

}  // namespace hs
