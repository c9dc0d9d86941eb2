#include "engine/render/Ribbon.h"

namespace hs {

void AppendRibbon(const std::vector<RibbonPoint>& points, const Vector3& viewPosition, DynamicMesh& out) {
  const size_t n = points.size();
  if (n < 2) return;
  float total = 0.f;
  for (size_t i = 1; i < n; ++i) total += glm::length(points[i].position - points[i - 1].position);
  const uint32_t base = static_cast<uint32_t>(out.vertices.size());
  float along = 0.f;
  Vector3 lastSide(1, 0, 0);
  for (size_t i = 0; i < n; ++i) {
    const Vector3& p = points[i].position;
    if (i > 0) along += glm::length(p - points[i - 1].position);
    const Vector3 tangent = points[i < n - 1 ? i + 1 : i].position - points[i > 0 ? i - 1 : i].position;
    Vector3 side = glm::cross(tangent, viewPosition - p);
    const float length = glm::length(side);
    // Where the line points at the viewer the side is undefined; keep the previous one.
    side = length > 1e-8f ? side / length : lastSide;
    lastSide = side;
    const Vector3 offset = side * (points[i].width * 0.5f);
    const float u = total > 0.f ? along / total : 0.f;
    out.vertices.push_back({p - offset, {u, 0.f}, points[i].color});
    out.vertices.push_back({p + offset, {u, 1.f}, points[i].color});
  }
  for (uint32_t i = 0; i + 1 < n; ++i) {
    const uint32_t a = base + i * 2;
    // Both windings: a ribbon is seen from either side.
    out.indices.insert(out.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
}

}  // namespace hs
