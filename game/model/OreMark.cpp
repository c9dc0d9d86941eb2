/*
 * Overwrites the mark's world pose each late update, cancelling the tumble it would inherit as a
 * child.
 */
#include "game/model/OreMark.h"

#include "engine/core/GameObject.h"

namespace hs {

void OreMark::LateUpdate() {
  Transform* t = transform();
  const Transform* piece = t->parent();
  if (!piece) return;
  t->SetPositionAndRotation(piece->position() + Vector3(0.f, lift, 0.f), Quaternion(1.f, 0.f, 0.f, 0.f));
}

}  // namespace hs
