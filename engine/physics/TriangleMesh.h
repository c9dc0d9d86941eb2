#pragma once
// The triangles a MeshCollider is built from: positions in the object's local space and three
// indices per triangle. The front of triangle (a, b, c) is the side cross(b - a, c - a) points to
// (clockwise seen from the front in our left-handed frame); a closed mesh has its fronts outside.
// Rays only report fronts. A renderer mesh feeds a collider by filling one of these; the collider
// keeps it through the shared pointer, so the data must not change while a collider uses it
// (build a new TriangleMesh and call MeshCollider::SetMesh instead).
//
//   auto tris = std::make_shared<TriangleMesh>();
//   tris->positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
//   tris->indices = {0, 1, 2};
//   object->AddComponent<MeshCollider>()->SetMesh(tris);

#include <cstdint>
#include <vector>

#include "engine/math/MathTypes.h"

namespace hs {

struct TriangleMesh {
  std::vector<Vector3> positions;
  std::vector<uint32_t> indices;  // three per triangle

  size_t triangleCount() const { return indices.size() / 3; }
  // Every index names a position and the count is a multiple of three.
  bool IsValid() const {
    if (indices.size() % 3 != 0) return false;
    for (uint32_t i : indices)
      if (i >= positions.size()) return false;
    return true;
  }
};

}  // namespace hs
