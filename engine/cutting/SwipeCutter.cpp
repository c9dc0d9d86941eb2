/*
 * Turns a pointer drag into a world segment on a plane of constant z and passes it to the
 * scene-wide Cut. That gathers the cuttable targets and runs the single-target Cut on each, which
 * slices through CutAlongSegment and hands successful pieces to the receiver. Update carries the
 * swipe across frames in swiping_ and its two end points.
 */
#include "engine/cutting/SwipeCutter.h"

#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/cutting/CutPieces.h"
#include "engine/cutting/CutPiecesReceiver.h"
#include "engine/render/Camera.h"

namespace hs {
namespace {

// Where the main camera's ray through the pointer meets the plane z = planeZ.
std::optional<Vector3> PointerOnPlane(float planeZ) {
  const Camera* camera = Camera::main();
  if (!camera) return std::nullopt;
  const Ray ray = camera->ScreenPointToRay(Input::mousePosition());
  if (std::abs(ray.direction.z) < 1e-6f) return std::nullopt;
  // With the origin at z = -10, direction z 0.5 and planeZ 0, the distance is 20; a negative one
  // puts the plane behind the camera.
  const float distance = (planeZ - ray.origin.z) / ray.direction.z;
  if (distance < 0.f) return std::nullopt;
  return ray.GetPoint(distance);
}

}  // namespace

std::vector<GameObject*> SwipeCutter::Cut(CuttableTarget* target, const Vector3& start, const Vector3& end) {
  if (!target) {
    Log::Warning("cut: no target given");
    return {};
  }
  std::vector<GameObject*> pieces = CutAlongSegment(*target, start, end);
  if (!pieces.empty()) HandOver(pieces);
  return pieces;
}

int SwipeCutter::Cut(const Vector3& start, const Vector3& end) {
  // Gathered first: each cut adds pieces to the hierarchy being walked.
  std::vector<Ref<CuttableTarget>> targets;
  for (Transform* root : scene()->roots())
    for (CuttableTarget* target : root->gameObject()->GetComponentsInChildren<CuttableTarget>())
      if (target->IsCuttable()) targets.emplace_back(target);
  int cut = 0;
  // Checked again because an earlier cut hides its target's children, and the receiver may have
  // destroyed or disabled others.
  for (const Ref<CuttableTarget>& target : targets)
    if (target && target->IsCuttable() && !Cut(target.Get(), start, end).empty()) ++cut;
  return cut;
}

void SwipeCutter::HandOver(const std::vector<GameObject*>& pieces) const {
  Component* receiver = piecesReceiver.Get();
  if (!receiver) return;
  if (auto* handler = dynamic_cast<CutPiecesReceiver*>(receiver))
    handler->WhenCreatedObjs(pieces);
  else
    Log::Error("cut: the pieces receiver on '", receiver->name(), "' does not take cut pieces");
}

void SwipeCutter::Update() {
  switch (Input::pointerPhase()) {
    case PointerPhase::Pressed:
      // A press that misses the plane starts no swipe, so holding and releasing then do nothing.
      if (const std::optional<Vector3> at = PointerOnPlane(swipePlaneZ)) {
        swiping_ = true;
        swipeStart_ = swipeEnd_ = *at;
      }
      break;
    case PointerPhase::Held:
      if (!swiping_) break;
      if (const std::optional<Vector3> at = PointerOnPlane(swipePlaneZ)) swipeEnd_ = *at;
      break;
    case PointerPhase::Released:
      if (!swiping_) break;
      swiping_ = false;
      // A miss keeps the last point reached while held.
      if (const std::optional<Vector3> at = PointerOnPlane(swipePlaneZ)) swipeEnd_ = *at;
      if (cutsOnRelease && glm::distance(swipeStart_, swipeEnd_) >= minSwipeLength)
        Cut(swipeStart_, swipeEnd_);
      break;
    case PointerPhase::None: break;
  }
}

}  // namespace hs
