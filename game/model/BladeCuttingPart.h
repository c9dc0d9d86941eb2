#pragma once
// The blade-shaped insert of the mold. The answer line runs around its outline; when carving is
// done it is thrown out of the mold so that the cavity is open for pouring.
//
//   cuttingPart->CastAway();   // once: collider off, a rigid body and one impulse up and back;
//                              // once it has fallen out of sight it is switched off

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace hs {

class Collider;
class MeshRenderer;

class BladeCuttingPart final : public ComponentT<BladeCuttingPart> {
 public:
  Ref<MeshRenderer> meshRend;
  bool isCastAwayed = false;

  Collider* ThisCol() const;

  // Content preparation: the renderer, a mesh collider and the cutting-part layer.
  void BakeBladeCuttingPart();
  void InitializeBladeCuttingPart() { isCastAwayed = false; }
  // Removes the collider and throws the part with an impulse of (0, 10, -10); gravity carries it
  // away, and once it has fallen kGoneDepth below where it was thrown the object is switched off.
  // A second call changes nothing.
  void CastAway();

  static constexpr float kGoneDepth = 20.f;

  void VisitRefs(RefVisitor& v) override { v(meshRend); }

 private:
  Routine PutAwayWhenGoneRoutine(float thrownFromY);
};

}  // namespace hs
