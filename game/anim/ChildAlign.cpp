/*
 * Places the current children once per call: with alignPos.x at 0.3, child 0 sits at 0 and child 2
 * at 0.6.
 */
#include "game/anim/ChildAlign.h"

#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

namespace hs {

void ChildAlign::Align() {
  const Quaternion rotation = Euler(rot);
  for (int i = 0; i < transform()->childCount(); ++i) {
    Transform* child = transform()->GetChild(i);
    child->SetLocalPosition(alignPos * static_cast<float>(i));
    child->SetLocalRotation(rotation);
  }
}

}  // namespace hs
