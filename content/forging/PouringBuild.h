#pragma once
// The pouring step's content: the water-drop template, the drops' parent under the pouring zone,
// the water-drop combine system (a camera that draws only the water-drop layer into a screen-sized
// target, and the plane that shows it as molten metal at the drops' depth), and the
// colliders that catch the stream: the bench top, and the floor on the bottom layer where drops
// that miss the bench are destroyed.

#include "content/common/GameBuild.h"

namespace hs {
class Camera;
class LayerManager;
class MeshRenderer;
class WaterDrop;
}  // namespace hs

namespace hs::content {

// The drop the stream is made of, kept under `templates`.
WaterDrop* BuildWaterDropTemplate(Transform* templates, const LayerManager& layers);

// Both start switched off; the pouring step turns them on.
struct WaterDropCombineSystem {
  Camera* camera;
  MeshRenderer* plane;
};
// The camera under the main camera, which stops drawing the water-drop layer itself; the plane
// at the scene's root, flat.
WaterDropCombineSystem BuildWaterDropCombineSystem(Camera& mainCamera, const LayerManager& layers);

// Needs the main camera, the stage (the pouring zone's template) and the layer registry.
Result<void> BuildPouring(GameBuild& build);

}  // namespace hs::content
