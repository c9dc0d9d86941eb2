#pragma once
// The game's layer assignments: one layer per kind of object that is put on a layer or hit-tested,
// set on the layer registry, and which layers' colliders pass through each other.
//
//   auto* layers = scene.CreateGameObject("LayerManager")->AddComponent<LayerManager>();
//   SetGameLayers(*layers);
//   SetGameLayerCollisions(scene.System<PhysicsWorld>());

#include "content/common/GameBuild.h"

namespace hs {
class LayerManager;
class PhysicsWorld;
}  // namespace hs

namespace hs::content {

inline constexpr int kBottomLayer = 10;
inline constexpr int kWaterBowlLayer = 11;
inline constexpr int kWaterDropLayer = 12;
inline constexpr int kBladeMoldLayer = 13;
inline constexpr int kSortingMousePlaneLayer = 14;
inline constexpr int kOreLayer = 15;
inline constexpr int kCollidedWithBottomLayer = 16;
inline constexpr int kBladeCuttingPartLayer = 17;
inline constexpr int kPreviewObjLayer = 18;
inline constexpr int kCuttingLayer = 19;

void SetGameLayers(LayerManager& layers);
// Lumps knocked off the blade land on the bench (the bottom layer), the mold, the sorting board
// and one another, and pass through everything else.
void SetGameLayerCollisions(PhysicsWorld& physics);

// The LayerManager among the managers, with the layers above, and the collision rules.
Result<void> BuildLayerManager(GameBuild& build);

}  // namespace hs::content
