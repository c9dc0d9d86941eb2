#include "engine/render/TrailRenderer.h"

#include "engine/core/Transform.h"

namespace hs {

void TrailRenderer::Sample(double now) {
  while (!points_.empty() && now - points_.front().birth > time) points_.pop_front();
  if (!emitting) return;
  const Vector3 position = transform()->position();
  // The last point is the head: it follows the object until the object is minVertexDistance
  // away from the point before it, then it stays and a new head starts.
  if (points_.size() >= 2 &&
      glm::length(position - points_[points_.size() - 2].position) < minVertexDistance) {
    points_.back() = {position, now};
    return;
  }
  points_.push_back({position, now});
}

Bounds TrailRenderer::bounds() const {
  if (points_.empty()) return Bounds(transform()->position(), Vector3(0.f));
  Bounds b(points_.front().position, Vector3(0.f));
  for (const Point& p : points_) b.Encapsulate(p.position);
  b.Expand(std::max(startWidth, endWidth) * widthMultiplier);
  return b;
}

void TrailRenderer::BuildGeometry(const Vector3& viewPosition, double now, DynamicMesh& out) const {
  if (points_.size() < 2 || time <= 0.f) return;
  std::vector<RibbonPoint> ribbon;
  ribbon.reserve(points_.size());
  for (const Point& p : points_) {
    // Age 0 is the head (start), age `time` the tail (end).
    const float t = Clamp01(static_cast<float>((now - p.birth) / time));
    ribbon.push_back({p.position, LerpUnclamped(startWidth, endWidth, t) * widthMultiplier,
                      Color::Lerp(startColor, endColor, t)});
  }
  AppendRibbon(ribbon, viewPosition, out);
}

}  // namespace hs
