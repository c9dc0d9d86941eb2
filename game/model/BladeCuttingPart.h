#pragma once
// The blade-shaped insert of the mold. The answer line runs around its outline; when carving is
// done it is thrown out of the mold so that the cavity is open for pouring.
//
//   cuttingPart->CastAway();   // once: collider off, a rigid body and one impulse up and back

#include "engine/core/Component.h"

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
  // away. A second call changes nothing.
  void CastAway();

  void VisitRefs(RefVisitor& v) override { v(meshRend); }
};

}  // namespace hs
