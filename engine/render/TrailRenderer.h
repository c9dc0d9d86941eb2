#pragma once
// A ribbon left behind a moving object. The render system samples the object's position once per
// frame, just before drawing; a point lives `time` seconds. The newest point follows the object
// and a new one is fixed whenever it has moved minVertexDistance from the last fixed one.
//
//   auto* trail = sword->AddComponent<TrailRenderer>();
//   trail->time = 0.3f;
//   trail->startWidth = 0.2f;  trail->endWidth = 0.f;
//   trail->endColor = Color(1, 1, 1, 0);       // fades toward the tail

#include <deque>

#include "engine/render/Renderer.h"
#include "engine/render/Ribbon.h"

namespace hs {

class TrailRenderer final : public ComponentT<TrailRenderer, Renderer> {
 public:
  float time = 5.f;  // seconds a point lives
  float minVertexDistance = 0.1f;
  float startWidth = 1.f;  // at the object
  float endWidth = 1.f;    // at the tail
  float widthMultiplier = 1.f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool emitting = true;

  void Clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vector3 GetPosition(int index) const { return points_[static_cast<size_t>(index)].position; }  // 0 = oldest

  // Called by the render system once per frame with the scene time.
  void Sample(double now);
  Bounds bounds() const override;
  void BuildGeometry(const Vector3& viewPosition, double now, DynamicMesh& out) const;

  void OnDisable() override { Clear(); }

 private:
  struct Point {
    Vector3 position;
    double birth;
  };
  std::deque<Point> points_;  // oldest first; the last one is the moving head
};

}  // namespace hs
