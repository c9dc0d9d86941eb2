/*
 * Prepares the mold's collider in two stages: baking builds it from the renderer and stores it,
 * and level start sets the layer and enables that stored collider.
 */
#include "game/model/BladeMold.h"

#include "engine/core/GameObject.h"
#include "engine/meshcollider/RendererColliders.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/anim/StaticMethod.h"
#include "game/common/LayerManager.h"

namespace hs {

void BladeMold::BakeBladeMold() {
  // Removed first, so baking again does not leave two colliders.
  if (Collider* old = col.Get()) DestroyImmediate(old);
  meshRend = GetComponentInChildren<MeshRenderer>(true);
  col = AddMeshColliderFromRenderer(*gameObject(), false);
}

void BladeMold::InitializeBladeMold() {
  if (LayerManager* layers = LayerManager::Instance())
    StaticMethod::SetLayerFromMask(gameObject(), static_cast<int>(layers->bladeMoldLayerMask));
  if (Collider* c = col.Get()) c->SetEnabled(true);
}

}  // namespace hs
