#pragma once
// The layer registry: one layer mask per kind of object that is put on a layer or hit-tested.
// Each mask names one layer; StaticMethod::ToLayer turns it into the index an object is put on.
//
//   StaticMethod::SetLayerFromMask(cuttingPart, LayerManager::Instance()->bladeCuttingPartLayerMask);
//   Physics::Raycast(ray, hit, kInfinity, LayerManager::Instance()->oreLayerMask);
//
// The content sets every mask before the game starts.

#include "engine/core/Component.h"
#include "engine/physics/Layers.h"

namespace hs {

class LayerManager final : public ComponentT<LayerManager> {
 public:
  static LayerManager* Instance();

  LayerMask bottomLayerMask = 0;              // the floor a water drop can hit
  LayerMask waterBowlLayerMask = 0;           // the bowl a water drop can hit
  LayerMask waterDropLayerMask = 0;           // poured drops: the combine camera, the detectors' test
  LayerMask bladeMoldLayerMask = 0;           // the blade mold
  LayerMask sortingMousePlaneLayerMask = 0;   // the sorting plate; dragging ore
  LayerMask oreLayerMask = 0;                 // ore pieces; picking one
  LayerMask collidedWithBottomLayerMask = 0;  // a dirt lump thrown off the blade
  LayerMask bladeCuttingPartLayerMask = 0;    // the mold's cutting part; target of the outline trace
  LayerMask previewObjLayerMask = 0;          // objects rendered for previews
  LayerMask cuttingLayerMask = 0;             // cuttable objects and the swipe hit test
};

}  // namespace hs
