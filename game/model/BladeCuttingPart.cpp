#include "game/model/BladeCuttingPart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/meshcollider/RendererColliders.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/anim/StaticMethod.h"
#include "game/common/LayerManager.h"
#include "game/effects/SoundManager.h"

namespace hs {

Collider* BladeCuttingPart::ThisCol() const { return GetComponent<Collider>(); }

void BladeCuttingPart::BakeBladeCuttingPart() {
  meshRend = GetComponentInChildren<MeshRenderer>(true);
  AddMeshColliderFromRenderer(*gameObject(), false);
  if (LayerManager* layers = LayerManager::Instance())
    StaticMethod::SetLayerFromMask(gameObject(), static_cast<int>(layers->bladeCuttingPartLayerMask));
}

void BladeCuttingPart::CastAway() {
  if (isCastAwayed) return;
  // At once, so the new body cannot bind this collider before it goes.
  if (Collider* col = ThisCol()) DestroyImmediate(col);
  isCastAwayed = true;
  PlaySound(SoundName::CastAway);
  auto* body = gameObject()->AddComponent<Rigidbody>();
  const Vector3 up(0.f, 1.f, 0.f), back(0.f, 0.f, -1.f);
  body->AddForce((up + back) * 10.f, ForceMode::Impulse);
  if (gameObject()->activeInHierarchy()) StartRoutine(PutAwayWhenGoneRoutine(transform()->position().y));
}

Routine BladeCuttingPart::PutAwayWhenGoneRoutine(float thrownFromY) {
  // Nothing catches the part: left alone it would fall, simulated, for the rest of the level.
  while (transform()->position().y > thrownFromY - kGoneDepth) co_await NextFrame();
  gameObject()->SetActive(false);
}

}  // namespace hs
