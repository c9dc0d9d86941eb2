#include "content/flow/GameLayers.h"

#include "engine/physics/PhysicsWorld.h"
#include "game/common/LayerManager.h"

namespace hs::content {

void SetGameLayers(LayerManager& layers) {
  // The constants are layer indices and the fields are masks, so each passes through LayerBit:
  // layer 10 becomes bit 10, not the value 10.
  layers.bottomLayerMask = LayerBit(kBottomLayer);
  layers.waterBowlLayerMask = LayerBit(kWaterBowlLayer);
  layers.waterDropLayerMask = LayerBit(kWaterDropLayer);
  layers.bladeMoldLayerMask = LayerBit(kBladeMoldLayer);
  layers.sortingMousePlaneLayerMask = LayerBit(kSortingMousePlaneLayer);
  layers.oreLayerMask = LayerBit(kOreLayer);
  layers.collidedWithBottomLayerMask = LayerBit(kCollidedWithBottomLayer);
  layers.bladeCuttingPartLayerMask = LayerBit(kBladeCuttingPartLayer);
  layers.previewObjLayerMask = LayerBit(kPreviewObjLayer);
  layers.cuttingLayerMask = LayerBit(kCuttingLayer);
}

void SetGameLayerCollisions(PhysicsWorld& physics) {
  // The blade's long, thin triangles made each lump in flight over it the dearest pair of the
  // grinding frame; a lump falling back through the thin blade is hardly seen. The broad surfaces
  // around it (bench, mold, sorting board) still catch them.
  constexpr LayerMask kLumpsLandOn = LayerBit(kBottomLayer) | LayerBit(kBladeMoldLayer) |
                                     LayerBit(kSortingMousePlaneLayer) | LayerBit(kCollidedWithBottomLayer);
  for (int layer = 0; layer < 32; ++layer)
    physics.IgnoreLayerCollision(kCollidedWithBottomLayer, layer, !MaskHasLayer(kLumpsLandOn, layer));
}

Result<void> BuildLayerManager(GameBuild& build) {
  SetGameLayers(*build.scene.CreateGameObject("LayerManager", build.managers)->AddComponent<LayerManager>());
  SetGameLayerCollisions(build.scene.System<PhysicsWorld>());
  return {};
}

}  // namespace hs::content
