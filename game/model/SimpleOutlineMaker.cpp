/*
 * Turns one slice through the object's mesh into a looped LineRenderer. MakeOutline casts a first
 * ray along +z from a temporary marker, then feeds each hit's point and normal into RaycastRoll to
 * find the next point. RestoreOutline skips the tracing and takes finished points. Both replace
 * the line held in nowLine and build the new one through NewLine, so traced and restored lines get
 * the same settings.
 */
#include "game/model/SimpleOutlineMaker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Ray.h"
#include "engine/meshcollider/RendererColliders.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "game/model/OutlineRoll.h"

namespace hs {

Renderer* SimpleOutlineMaker::Rend() const { return GetComponent<Renderer>(); }

// Without a renderer both ends are 0, so HeightCenter is 0 too. Bounds from y 0.2 to 0.6 give a
// centre of 0.4.
std::pair<float, float> SimpleOutlineMaker::HeightRange() const {
  const Renderer* rend = Rend();
  if (!rend) return {0.f, 0.f};
  const Bounds b = rend->bounds();
  return {b.min().y, b.max().y};
}

void SimpleOutlineMaker::OVC_peroneRange() {
  if (!rayStartGizmoCube) {
    // A bare box without a collider, so no tracing ray can ever hit it.
    GameObject* gizmo = NewGameObject("gizmo", transform());
    gizmo->AddComponent<MeshFilter>()->SetSharedMesh(MeshPrimitives::Cube());
    gizmo->AddComponent<MeshRenderer>();
    gizmo->transform()->SetLocalScale({0.03f, 0.03f, 4.f});
    rayStartGizmoCube = gizmo;
  }
  const Renderer* rend = Rend();
  const Bounds b = rend ? rend->bounds() : Bounds();
  // Starting outside the bounds lets the +z ray enter through the near side: with a minimum z of
  // -0.5 the marker stands at -2.5.
  rayStartGizmoCube->transform()->SetPosition({b.center.x, rayStartHeight, b.min().z - 2.f});
}

void SimpleOutlineMaker::MakeOutline() {
  OVC_peroneRange();
  if (LineRenderer* old = nowLine.Get()) DestroyImmediate(old->gameObject());
  // The temporary collider has to exist before the first ray and stay until the last step, since
  // the steps query physics as well.
  MeshCollider* traceCollider = AddMeshColliderFromRenderer(*gameObject(), false);
  // The ray takes the marker's position here because the marker is destroyed on the next line.
  const Ray firstRay(rayStartGizmoCube->transform()->position(), {0.f, 0.f, 1.f});
  DestroyImmediate(rayStartGizmoCube.Get());
  rayStartGizmoCube = nullptr;

  std::vector<Vector3> points;
  RaycastHit hit;
  if (Physics::Raycast(firstRay, hit, kInfinity, targetLayerMask)) {
    Vector3 p = hit.point;
    Vector3 n = hit.normal;
    for (int i = 0; i < raycastRollCount; ++i) {
      // A step that finds nothing adds no point and leaves p and n as they were, so the line can
      // hold fewer than raycastRollCount points. The first ray's hit only seeds the walk and is
      // not stored.
      if (!RaycastRoll(p, n, raycastRollRadius, hit, targetLayerMask)) continue;
      points.push_back(hit.point);
      p = hit.point;
      n = hit.normal;
    }
  }
  LineRenderer* line = NewLine(std::move(points));
  if (traceCollider) DestroyImmediate(traceCollider);
  Vector3 local = line->transform()->localPosition();
  // Only the height is replaced; x and z keep what the re-parenting in NewLine produced.
  local.y = lineRendLocalPosY;
  line->transform()->SetLocalPosition(local);
}

void SimpleOutlineMaker::RestoreOutline(std::vector<Vector3> points, const Vector3& lineLocalPosition) {
  if (LineRenderer* old = nowLine.Get()) DestroyImmediate(old->gameObject());
  LineRenderer* line = NewLine(std::move(points));
  line->transform()->SetLocalPosition(lineLocalPosition);
}

LineRenderer* SimpleOutlineMaker::NewLine(std::vector<Vector3> points) {
  // Made at the world origin and re-parented keeping its placement, so the stored points equal the
  // world points of the trace at this moment.
  GameObject* object = NewGameObject("OutLine Of The " + gameObject()->name());
  auto* line = object->AddComponent<LineRenderer>();
  object->transform()->SetParent(transform(), true);
  line->castShadows = false;
  line->widthMultiplier = lineWidth;
  line->SetSharedMaterial(defaultMat);
  line->loop = true;
  // With local points the line follows the object when it is moved after the trace.
  line->useWorldSpace = false;
  line->SetPositions(std::move(points));
  nowLine = line;
  return line;
}

bool SimpleOutlineMaker::RaycastRoll(const Vector3& startPos, const Vector3& normalDirect, float radius,
                                     RaycastHit& hit, LayerMask layerMask) const {
  return OutlineRoll::RaycastRoll(startPos, normalDirect, radius, raycastRollDetailCount, hit, layerMask);
}

}  // namespace hs
