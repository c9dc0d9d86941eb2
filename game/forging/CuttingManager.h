#pragma once
// The scene's door to the mesh-cutting facility: it holds the cutting behaviour, which the stage
// enables exactly while the wielding step runs, and forwards the step's cuts to it.
//
//   CuttingManager::Instance()->mouseBehaviour->piecesReceiver = wieldingZone;
//   CuttingManager::Instance()->Cut(target, tipStart, tipEnd);   // pieces go to the receiver
//
// The pieces of each cut reach the behaviour's receiver (WhenCreatedObjs) before Cut returns.

#include "engine/core/Component.h"
#include "engine/cutting/SwipeCutter.h"

namespace hs {

class CuttingManager final : public ComponentT<CuttingManager> {
 public:
  // The live instance, or nullptr after logging the manager's own line.
  static CuttingManager* Instance();

  Ref<SwipeCutter> mouseBehaviour;

  // One target along the world segment start -> end.
  void Cut(CuttableTarget* target, const Vector3& start, const Vector3& end);
  // Every cuttable target under the active scene's root objects.
  void Cut(const Vector3& start, const Vector3& end);

  void VisitRefs(RefVisitor& v) override { v(mouseBehaviour); }

 private:
  SwipeCutter* Behaviour() const;
};

}  // namespace hs
