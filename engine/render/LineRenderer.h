#pragma once
// A polyline drawn as a ribbon facing the camera.
//
//   auto* line = object->AddComponent<LineRenderer>();
//   line->useWorldSpace = true;
//   line->startWidth = line->endWidth = 0.15f;
//   line->widthMultiplier = 0.3f;         // drawn width = width x multiplier
//   line->SetPositionCount(line->positionCount() + 1);
//   line->SetPosition(line->positionCount() - 1, point);
//
// Positions are world points when useWorldSpace, else points in the object's local space. Width
// and colour blend from start to end by the point's index.

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Ribbon.h"

namespace hs {

class LineRenderer final : public ComponentT<LineRenderer, Renderer> {
 public:
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 1.f;
  float endWidth = 1.f;
  float widthMultiplier = 1.f;
  Color startColor = Color::White();
  Color endColor = Color::White();

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // New points are at the origin; shrinking drops the last points.
  void SetPositionCount(int count);
  // Out of range logs an error and does nothing (reads give the origin).
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  const std::vector<Vector3>& positions() const { return positions_; }

  // The points in world space, whichever space they are stored in.
  std::vector<Vector3> WorldPositions() const;
  Bounds bounds() const override;
  void BuildGeometry(const Vector3& viewPosition, DynamicMesh& out) const;

 private:
  std::vector<Vector3> positions_;
};

}  // namespace hs
