/*
 * Stores a polyline and turns it into ribbon geometry for a given view position. WorldPositions
 * brings the points into world space, and both bounds and BuildGeometry start from it, so they
 * agree on where the line is. Nothing is cached: each call works from the current points and
 * transform.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace hs {

void LineRenderer::SetPositionCount(int count) {
  // A negative count clears the line.
  positions_.resize(static_cast<size_t>(count < 0 ? 0 : count), Vector3(0.f));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer ", name(), ": position index ", index, " outside 0..", positionCount() - 1);
    return;
  }
  positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3(0.f);
  return positions_[static_cast<size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions_;
  std::vector<Vector3> out;
  out.reserve(positions_.size());
  const Matrix4& m = transform()->localToWorldMatrix();
  for (const Vector3& p : positions_) out.push_back(Vector3(m * Vector4(p, 1.f)));
  return out;
}

Bounds LineRenderer::bounds() const {
  const std::vector<Vector3> points = WorldPositions();
  if (points.empty()) return Bounds(transform()->position(), Vector3(0.f));
  // Starts at the first point, so the box does not stretch to the world origin.
  Bounds b(points[0], Vector3(0.f));
  for (const Vector3& p : points) b.Encapsulate(p);
  b.Expand(std::max(startWidth, endWidth) * widthMultiplier);
  return b;
}

void LineRenderer::BuildGeometry(const Vector3& viewPosition, DynamicMesh& out) const {
  std::vector<Vector3> points = WorldPositions();
  if (points.size() < 2) return;
  // Repeating the first point closes the ring, and the end width and colour are reached back
  // there.
  if (loop) points.push_back(points.front());
  std::vector<RibbonPoint> ribbon;
  ribbon.reserve(points.size());
  // At least 1, given the early return. Three points get t 0, 0.5 and 1; looped, they become four
  // with steps of a third.
  const float last = static_cast<float>(points.size() - 1);
  for (size_t i = 0; i < points.size(); ++i) {
    const float t = static_cast<float>(i) / last;
    ribbon.push_back({points[i], LerpUnclamped(startWidth, endWidth, t) * widthMultiplier,
                      Color::Lerp(startColor, endColor, t)});
  }
  AppendRibbon(ribbon, viewPosition, out);
}

}  // namespace hs
