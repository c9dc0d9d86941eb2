#pragma once
// The haptic ticks made visible: with no haptic device to feel them (a desktop), each tick shows
// as a faint ring that swells and fades at the pointer, while the pointer pulse setting is on.
//
// Sits on a HUD element that fills the screen; `ring` is its child, anchored at the centre.

#include "engine/canvas/Image.h"
#include "engine/core/Component.h"

namespace hs {

class PointerPulse final : public ComponentT<PointerPulse> {
 public:
  static constexpr float kSeconds = 0.28f;
  static constexpr float kStartAlpha = 0.55f;

  Ref<Image> ring;

  void Start() override;
  void Update() override;

  void VisitRefs(RefVisitor& v) override { v(ring); }

 private:
  int seenTicks_ = 0;
  float age_ = -1.f;
};

}  // namespace hs
