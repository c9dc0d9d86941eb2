#pragma once
// The mold block of a sword set: the blade's outline is carved into it and the metal poured into
// its cavity. Its renderer draws two materials, the cavity faces first and the outside second.

#include "engine/core/Component.h"

namespace hs {

class Collider;
class MeshRenderer;

class BladeMold final : public ComponentT<BladeMold> {
 public:
  Ref<MeshRenderer> meshRend;  // its bounds and position guide carving and pouring
  Ref<Collider> col;

  // Content preparation: the renderer and a fresh mesh collider.
  void BakeBladeMold();
  // Level start: on the mold layer, collider on.
  void InitializeBladeMold();

  void VisitRefs(RefVisitor& v) override { v(meshRend, col); }
};

}  // namespace hs
