/*
 * Traces an outline by repeated ray steps and leaves it as a closed line object. Test finds the
 * starting point with one ray, then feeds each found point and normal into RaycastRoll to get the
 * next.
 */
#include "game/model/OutLineAutoMaker.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "game/model/OutlineRoll.h"

namespace hs {

void OutLineAutoMaker::Test() {
  RaycastHit hit;
  if (!Physics::Raycast(Ray(transform()->position(), {0.f, 0.f, 1.f}), hit)) return;
  // The name is taken now because the steps below overwrite hit.
  const std::string hitName = hit.gameObject() ? hit.gameObject()->name() : std::string();
  std::vector<Vector3> points;
  Vector3 p = hit.point;
  Vector3 n = hit.normal;
  for (int i = 0; i < raycastRollCount; ++i) {
    // A miss adds no point and leaves p and n as they were, so raycastRollCount limits the tries
    // and the line may have fewer points.
    if (!RaycastRoll(p, n, raycastRollRadius, hit)) continue;
    points.push_back(hit.point);
    p = hit.point;
    n = hit.normal;
  }
  GameObject* object = NewGameObject(" OutLine Of The " + hitName);
  auto* line = object->AddComponent<LineRenderer>();
  line->castShadows = false;
  line->widthMultiplier = lineWidth;
  line->SetSharedMaterial(defaultMat);
  line->loop = true;
  line->SetPositions(std::move(points));
  object->transform()->SetParent(transform(), true);
}

bool OutLineAutoMaker::RaycastRoll(const Vector3& startPos, const Vector3& normalDirect, float radius,
                                   RaycastHit& hit) const {
  return OutlineRoll::RaycastRoll(startPos, normalDirect, radius, raycastRollDetailCount, hit,
                                  kDefaultRaycastLayers);
}

}  // namespace hs
