/*
 * Turns the header's layer numbers into single-bit masks on the layer registry, and offers a
 * builder that puts a registry filled this way among the managers.
 */
#include "content/flow/GameLayers.h"

#include "game/flow/LayerManager.h"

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

Result<void> BuildLayerManager(GameBuild& build) {
  SetGameLayers(*build.scene.CreateGameObject("LayerManager", build.managers)->AddComponent<LayerManager>());
  return {};
}

}  // namespace hs::content
