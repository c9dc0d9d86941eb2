#pragma once
// One point of the field the blade lays over its upper face: it reports whether poured water
// covers it, so the pouring step knows how full the mold is.
//
//   float filled = blade->WaterFilledPerone();   // share of detectors reporting IsDetected

#include "engine/core/Component.h"
#include "engine/physics/Layers.h"

namespace hs {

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
  bool maskTaken_ = false;
};

}  // namespace hs
