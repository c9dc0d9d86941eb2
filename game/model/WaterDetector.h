#pragma once
// One point of the field the blade lays over its upper face: it reports whether poured water
// covers it, so the pouring step knows how full the mold is.
//
//   float filled = blade->WaterFilledPerone();   // share of detectors reporting IsDetected

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/physics/Layers.h"

namespace hs {

class Collider;
class LayerManager;

class WaterDetector final : public ComponentT<WaterDetector> {
 public:
  Ref<LayerManager> layerManager;    // taken at creation
  LayerMask waterdropLayerMask = 0;  // copied from the layer registry when first enabled

  void Awake() override;
  void OnEnable() override;

  // A sphere of radius 0.1 swept 0.8 straight up from here touches a collider on the water-drop
  // layer (colliders already overlapping it at the start count) that lies still: static, kinematic
  // (a spread drop, frozen) or all but stopped. A drop still falling through the sweep is not yet
  // metal in the mold.
  bool IsDetected() const;

  void VisitRefs(RefVisitor& v) override { v(layerManager); }

 private:
  // The frozen drop (or resting static water) the last sweep stopped at, as it was then. While it
  // and the detector stay as they were, a sweep would stop there again, so none is needed: most
  // of the mold lies under such metal long before it is full. A copy starts with none.
  struct LastFind {
    Ref<Collider> collider;
    Bounds bounds;
    uint64_t colliderVersion = 0, detectorVersion = 0;

    LastFind() = default;
    LastFind(const LastFind&) {}
    LastFind& operator=(const LastFind&) {
      collider = nullptr;
      return *this;
    }
  };

  bool StillFinds(const LastFind& last) const;
  void Remember(Collider* found) const;

  bool maskTaken_ = false;
  mutable LastFind last_;
};

}  // namespace hs
