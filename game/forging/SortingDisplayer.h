#pragma once
// A display beside the sorting plate: a fill bar that rises as its half of the plate is sorted,
// with a model of its ore on top. Its renderer's shader reads "_FillPerone", "_CompleteColor" and
// "_InCompleteColor".
//
//   display->InitializeSortingDisplayer(oreTemplate, oreColour, red);
//   display->fillComplete = 0.5f;     // the bar closes kFillFollow of the gap each frame

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"

namespace hs {

class Ore;

class SortingDisplayer final : public ComponentT<SortingDisplayer> {
 public:
  static constexpr float kFillFollow = 0.125f;  // of the gap to fillComplete, every frame
  // The ore model stands kModelLift over the display at kModelScale times the template's scale.
  static constexpr Vector3 kModelLift{0.f, 0.2f, 0.f};
  static constexpr float kModelScale = 1.5f;
  static constexpr float kBarShade = 0.8f;  // the bar's colours against the ore's, on all four channels

  float fillComplete = 0.f;  // 0..1, the fill the bar eases towards

  // Puts a plain model of the ore on top (no physics) and colours the bar.
  void InitializeSortingDisplayer(const Ore* oreTemplate, const Color& completeColor,
                                  const Color& incompleteColor);
  void Update() override;
};

}  // namespace hs
