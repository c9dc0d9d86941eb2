#pragma once
// Makes a liquid surface slosh when its container moves or turns: the movement of each frame adds
// wobble (at most MaxWobble per frame and axis), which swings at WobbleSpeed cycles per second and
// dies down at the rate Recovery. The shader reads "_WobbleX" and "_WobbleZ".
//
//   auto* slosh = liquidObject->AddComponent<NatureLiquid>();   // on the liquid's renderer object
//   slosh->MaxWobble = 0.01f;

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace hs {

class Renderer;

class NatureLiquid final : public ComponentT<NatureLiquid> {
 public:
  Ref<Renderer> liquidRender;  // taken from this object when first enabled
  Vector3 lastPos{0.f};
  Vector3 velocity{0.f};
  Vector3 lastRot{0.f};          // Euler degrees
  Vector3 angularVelocity{0.f};  // Euler degrees per frame, not per second
  float MaxWobble = 0.01f;
  float WobbleSpeed = 1.f;  // cycles per second
  float Recovery = 1.f;
  float wobbleAmountX = 0.f, wobbleAmountZ = 0.f;
  float wobbleAmountToAddX = 0.f, wobbleAmountToAddZ = 0.f;
  float pulse = 0.f;
  float time = 0.5f;

  void OnEnable() override;
  void Update() override;

  void VisitRefs(RefVisitor& v) override { v(liquidRender); }

 private:
  bool started_ = false;
};

}  // namespace hs
