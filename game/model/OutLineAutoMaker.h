#pragma once
// The development variant of the outline tracer: walks the outline of whatever its first ray (from
// its own position along +z, default raycast layers) hits, and leaves the polyline, in world
// space, as its own child. No start marker, no temporary collider, no reference kept.
//
//   probe->transform()->SetPosition({0, 0.05f, -3});
//   probe->AddComponent<OutLineAutoMaker>()->Test();

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/Collision.h"

namespace hs {

class Material;

class OutLineAutoMaker final : public ComponentT<OutLineAutoMaker> {
 public:
  int raycastRollCount = 70;
  int raycastRollDetailCount = 30;
  float raycastRollRadius = 0.02f;
  float lineWidth = 0.05f;
  std::shared_ptr<Material> defaultMat;

  // Nothing is made when the first ray misses.
  void Test();
  bool RaycastRoll(const Vector3& startPos, const Vector3& normalDirect, float radius, RaycastHit& hit) const;
};

}  // namespace hs
