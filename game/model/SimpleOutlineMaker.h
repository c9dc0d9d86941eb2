#pragma once
// Traces the outline of the shape it sits on, as seen from above, into a closed polyline: the
// answer line of a sword set. It slices the object's mesh at one height with short physics rays
// and walks around the slice (OutlineRoll). A content-preparation tool: nothing runs per frame.
//
//   auto* tracer = cuttingPart->AddComponent<SimpleOutlineMaker>();
//   tracer->rayStartHeight = tracer->HeightCenter();
//   tracer->targetLayerMask = LayerManager::Instance()->bladeCuttingPartLayerMask;
//   tracer->MakeOutline();          // tracer->nowLine: "OutLine Of The <name>", a child, loop on
//
// The object must be active so that its temporary mesh collider takes part in the queries. A
// first ray that misses (slice height outside the shape, wrong mask) still leaves a polyline,
// with no points.

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"

namespace hs {

class LineRenderer;
class Material;
class Renderer;

class SimpleOutlineMaker final : public ComponentT<SimpleOutlineMaker> {
 public:
  int raycastRollDetailCount = 50;  // sample points on one step's search circle
  float raycastRollRadius = 0.02f;  // search circle radius; also the longest step
  std::shared_ptr<Material> defaultMat;
  LayerMask targetLayerMask = kAllLayers;
  int raycastRollCount = 70;  // tracing steps, an upper bound on the points
  float lineWidth = 0.05f;
  float lineRendLocalPosY = 0.05f;  // local height of the polyline object
  float rayStartHeight = 0.f;       // world height of the traced slice
  Ref<LineRenderer> nowLine;
  Ref<GameObject> rayStartGizmoCube;  // the start marker, between placement and the trace

  // From the world bounds of the renderer on this object.
  Renderer* Rend() const;
  std::pair<float, float> HeightRange() const;
  float HeightMin() const { return HeightRange().first; }
  float HeightMax() const { return HeightRange().second; }
  float HeightCenter() const { return (HeightMin() + HeightMax()) * 0.5f; }

  // A complete trace replacing the previous polyline.
  void MakeOutline();
  // The same polyline from points a trace produced earlier (in the polyline's local space), placed
  // at `lineLocalPosition` under this object: how play gets the baked line without tracing.
  void RestoreOutline(std::vector<Vector3> points, const Vector3& lineLocalPosition);
  bool RaycastRoll(const Vector3& startPos, const Vector3& normalDirect, float radius, RaycastHit& hit,
                   LayerMask layerMask) const;
  // Creates the start marker when there is none and places it 2 in front of the bounds' near side.
  void OVC_peroneRange();

  void VisitRefs(RefVisitor& v) override { v(nowLine, rayStartGizmoCube); }

 private:
  LineRenderer* NewLine(std::vector<Vector3> points);
};

}  // namespace hs
