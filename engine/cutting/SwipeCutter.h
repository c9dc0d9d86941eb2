#pragma once
// The cutting behaviour: cuts targets along world segments, hands every cut's pieces to a
// receiver, and reads the pointer as a swipe while enabled.
//
//   cutter->piecesReceiver = zone;                        // a CutPiecesReceiver component
//   cutter->Cut(target, tipStart, tipEnd);                // one target
//   cutter->Cut(start, end);                              // every cuttable target in the scene
//
// Pointer input (Update, so only while enabled): a press starts a swipe where the main camera's
// ray through the pointer meets the plane z = swipePlaneZ, and the swipe's end follows the pointer
// while it is held. With cutsOnRelease set, releasing after a swipe of at least minSwipeLength
// cuts every target along it (Cut(start, end)). It is off by default: a game step that decides
// its own cuts (the wielding step marks the dummy it cuts) must not have a second cutter slice
// targets behind its back; such a step calls Cut itself while the behaviour is enabled.

#include <vector>

#include "engine/core/Component.h"
#include "engine/cutting/CuttableTarget.h"
#include "engine/math/MathTypes.h"

namespace hs {

class GameObject;

class SwipeCutter final : public ComponentT<SwipeCutter> {
 public:
  // A component that implements CutPiecesReceiver; empty, or gone, hands the pieces to no one.
  Ref<Component> piecesReceiver;
  bool cutsOnRelease = false;
  float swipePlaneZ = 0.f;
  float minSwipeLength = 0.2f;

  // The two pieces, also handed to the receiver; empty when the cut was refused (logged).
  std::vector<GameObject*> Cut(CuttableTarget* target, const Vector3& start, const Vector3& end);
  // Cuts every cuttable target under the scene's root objects, each handed over on its own, and
  // returns how many were cut. Pieces made by this call are not cut again by it.
  int Cut(const Vector3& start, const Vector3& end);

  const Vector3& swipeStart() const { return swipeStart_; }
  const Vector3& swipeEnd() const { return swipeEnd_; }

  void Update() override;
  void OnDisable() override { swiping_ = false; }
  void VisitRefs(RefVisitor& v) override { v(piecesReceiver); }

 private:
  void HandOver(const std::vector<GameObject*>& pieces) const;

  bool swiping_ = false;
  Vector3 swipeStart_{0.f};
  Vector3 swipeEnd_{0.f};
};

}  // namespace hs
