#pragma once
// Geometry built on the CPU each frame in world space: line and trail ribbons and particle quads.
// The render system hands it to the backend with the material that draws it.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"

namespace hs {

struct DynamicVertex {
  Vector3 position;
  Vector2 uv;
  Color color;
};

struct DynamicMesh {
  std::vector<DynamicVertex> vertices;
  std::vector<uint32_t> indices;  // triangles
  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

struct RibbonPoint {
  Vector3 position;
  float width;
  Color color;
};

// A strip through the points that turns its flat side to `viewPosition`; u runs 0..1 along the
// length, v is 0 on one edge and 1 on the other. Needs two points or more.
void AppendRibbon(const std::vector<RibbonPoint>& points, const Vector3& viewPosition, DynamicMesh& out);

}  // namespace hs
