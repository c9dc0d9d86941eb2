/*
 * Builds copies of swords, blades and coins for the pop-ups to display, and switches a preview
 * camera off while its picture cannot be seen. Each SetPreview call empties its spawn points,
 * copies the template, adds a handle and an ore colour where they apply, and puts the result on
 * the preview layer. That layer pass reaches only the children present at the time, so it is
 * repeated when a twinkle or a handle joins later. A missing blade or coin travels through as
 * nullptr and leaves the spawn point empty.
 */
#include "game/ui/PreviewCameraManager.h"

#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/math/Rotation.h"
#include "engine/render/Renderer.h"
#include "game/anim/StaticMethod.h"
#include "game/common/Singleton.h"
#include "game/effects/ParticleManager.h"
#include "game/common/LayerManager.h"
#include "game/items/CatalogueEntry.h"
#include "game/items/ResourceManager.h"
#include "game/model/Blade.h"
#include "game/model/BladeHandle.h"
#include "game/model/Ore.h"
#include "game/model/SwordSet.h"

namespace hs {
namespace {

constexpr float kTwinkleScale = 1.8f;
constexpr float kCoinScale = 1.6f;

// Gives 0 without a layer manager, and the caller then leaves the layers as they are.
int PreviewLayerMask() {
  const LayerManager* layers = LayerManager::Instance();
  return layers ? static_cast<int>(layers->previewObjLayerMask) : 0;
}

// A preview stands alone in its studio with nothing to throw a shadow on, so it casts none: each
// preview camera would otherwise render a shadow map of its own every frame.
void PutOnPreviewLayer(GameObject* object) {
  if (const int mask = PreviewLayerMask()) StaticMethod::SetLayerRecursivelyFromMask(object, mask);
  for (Renderer* renderer : object->GetComponentsInChildren<Renderer>(true)) renderer->castShadows = false;
}

// Destroyed immediately because the new copy is built in the same call and would otherwise share
// the studio with the old one until the frame ends.
void DestroyChildrenNow(const Ref<Transform>& tr) { StaticMethod::DestroyImmediateAllChildren(tr.Get()); }

// The twinkle plays as a child of the copy, so the copy's layer change takes it along.
void PlayTwinkle(GameObject* on) {
  ParticleManager* particles = ParticleManager::Instance();
  const ParticlePlan* twinkle =
      particles ? particles->GetParticle(ParticleTypeName::TwinkleAreaParticle) : nullptr;
  // A nullptr copy is accepted, so callers can pass on the result of a build that made nothing.
  if (!twinkle || !on) return;
  if (GameObject* effect = twinkle->ParticleInstantiatePlay(on->transform(), on->transform()->position()))
    effect->transform()->SetLocalScale(Vector3(kTwinkleScale));
}

// What Blade::EquipBladeHandleOnHere(handle, 0) does to the blade and the handle, done here
// instead of through it: that call also shakes the game's camera, ticks the haptics and throws
// sparks a frame later, which a pop-up's preview must not do each time it opens. A copy of the
// blade in play brings the handle it wore; the preview's own handle replaces it.
void FitHandle(Blade* blade, BladeHandle* handle) {
  Transform* point = blade->bladeHandlePoint.Get();
  if (!handle || !point) return;
  // The second test keeps a handle that this blade already wears from being destroyed just before
  // it is fitted.
  if (BladeHandle* worn = blade->equippedBladeHandle.Get(); worn && worn != handle)
    DestroyImmediate(worn->gameObject());
  // The socket goes to its fixed place first; the handle then sits at local zero under it and so
  // lands wherever the socket is.
  point->SetLocalPosition(Blade::kHandlePointLocalPosition);
  handle->transform()->SetParent(point, false);
  handle->transform()->SetLocalPosition(Vector3(0.f));
  handle->transform()->SetLocalRotation(kIdentityRotation);
  blade->equippedBladeHandle = handle;
}

template <class T>
const T* Of(const Ref<ItemData>& item) {
  return item ? item->GetComponent<T>() : nullptr;
}

// The template's blade, its stored bake loaded first.
const Blade* BladeOf(const SwordSet* swordSet) {
  if (!swordSet) return nullptr;
  swordSet->EnsureLoaded();
  return swordSet->blade.Get();
}

}  // namespace

// One visible display is enough. A display counts when it is enabled, not fully transparent and at
// least 1 wide and 1 high on screen, so a window shrunk to almost nothing does not keep its camera
// rendering.
bool PreviewCamera::IsShown() const {
  for (const Ref<RawImage>& display : displays) {
    const RawImage* raw = display.Get();
    if (!raw || !raw->isActiveAndEnabled() || raw->color.a <= 0.f) continue;
    const Rect rect = raw->rectTransform()->screenRect();
    if (rect.width() >= 1.f && rect.height() >= 1.f) return true;
  }
  return false;
}

void PreviewCamera::LateUpdate() {
  // Only the Camera is switched, so this check goes on running and can turn it back on.
  if (Camera* camera = GetComponent<Camera>()) camera->SetEnabled(IsShown());
}

PreviewCameraManager* PreviewCameraManager::Instance() { return FindSingleton<PreviewCameraManager>(); }

GameObject* PreviewCameraManager::CreatePreviewObj(const GameObject* object, Transform* spawnTr,
                                                   Vector3 localPosition, Quaternion localRotation) {
  if (!object) return nullptr;
  GameObject* copy = Instantiate(object, spawnTr);
  copy->SetActive(true);
  PutOnPreviewLayer(copy);
  copy->transform()->SetLocalPosition(localPosition);
  copy->transform()->SetLocalRotation(localRotation);
  return copy;
}

GameObject* PreviewCameraManager::CreatePreviewSword(Transform* parent, const Blade* blade,
                                                     const BladeHandle* handle, const ItemData* ore) {
  if (!blade) return nullptr;
  GameObject* bladeCopy = Instantiate(blade->gameObject(), parent);
  bladeCopy->SetActive(true);
  bladeCopy->transform()->SetLocalPosition(Vector3(0.f));
  bladeCopy->transform()->SetLocalRotation(Euler(0.f, 96.f, 90.f));
  Blade* copiedBlade = bladeCopy->GetComponent<Blade>();
  if (handle && copiedBlade) {
    handle->EnsureLoaded();
    GameObject* handleCopy = Instantiate(handle->gameObject(), bladeCopy->transform());
    handleCopy->SetActive(true);
    BladeHandle* copiedHandle = handleCopy->GetComponent<BladeHandle>();
    copiedHandle->SetGlowPerone(1.f);
    copiedHandle->SetHeatingPerone(0.f);
    FitHandle(copiedBlade, copiedHandle);
  }
  if (copiedBlade) {
    // The Ore component's metal colour comes first, then the catalogue entry's colour; with
    // neither, the copy keeps the colour it has.
    if (const Ore* piece = ore ? ore->GetComponent<Ore>() : nullptr)
      copiedBlade->SetMetalColor(piece->SharedMetalColor());
    else if (const CatalogueEntry* entry = ore ? ore->GetComponent<CatalogueEntry>() : nullptr)
      copiedBlade->SetMetalColor(entry->color);
    // Set with or without an ore, so a blade copied while hot still appears cooled in the preview.
    copiedBlade->SetMetalGlowPerone(0.5f);
    copiedBlade->SetMetalHeatingPerone(0.f);
  }
  bladeCopy->transform()->SetLocalRotation(Euler(0.f, 90.f, 90.f));
  bladeCopy->transform()->SetLocalPosition(Vector3(0.f));
  // Done last so that the handle fitted above is included.
  PutOnPreviewLayer(bladeCopy);
  return bladeCopy;
}

// Clears all three spawn points together, because each after-pop-up call fills just one of them
// and must not leave an earlier blade, sword or coin standing.
void PreviewCameraManager::ClearAfterPopUpSpawns() {
  DestroyChildrenNow(spawnTr_blade);
  DestroyChildrenNow(spawnTr_sword);
  DestroyChildrenNow(spawnTr_coin);
}

void PreviewCameraManager::SetPreview_AfterPopUp(const SwordSet* swordSet, bool isWholeSword) {
  ClearAfterPopUpSpawns();
  const Blade* blade = BladeOf(swordSet);
  Transform* spawn = isWholeSword ? spawnTr_sword.Get() : spawnTr_blade.Get();
  GameObject* copy =
      CreatePreviewObj(blade ? blade->gameObject() : nullptr, spawn, Vector3(0.f), Euler(0.f, 90.f, 90.f));
  // A copy exists only when the sword set and its blade do, which is why swordSet is used below
  // without a check.
  if (!copy) return;
  PlayTwinkle(copy);
  if (isWholeSword)
    if (const BladeHandle* handle = swordSet->PairedBladeHandle()) {
      handle->EnsureLoaded();
      GameObject* handleCopy = Instantiate(handle->gameObject(), copy->transform());
      handleCopy->SetActive(true);
      if (Blade* copiedBlade = copy->GetComponent<Blade>())
        FitHandle(copiedBlade, handleCopy->GetComponent<BladeHandle>());
    }
  copy->transform()->SetLocalPosition(Vector3(0.f));
  // A second layer pass, for the twinkle and the handle that joined after CreatePreviewObj made
  // the first.
  PutOnPreviewLayer(copy);
}

void PreviewCameraManager::SetPreview_AfterPopUpCoin() {
  ClearAfterPopUpSpawns();
  const ResourceManager* resources = ResourceManager::Instance();
  const ItemData* coin = resources ? resources->itemData_coin.Get() : nullptr;
  if (GameObject* copy = CreatePreviewObj(coin ? coin->gameObject() : nullptr, spawnTr_coin.Get(),
                                          Vector3(0.f), kIdentityRotation))
    copy->transform()->SetLocalScale(Vector3(kCoinScale));
}

void PreviewCameraManager::SetPreview_MissionPopUp(const MissionTarget& target) {
  DestroyChildrenNow(spawnTr_missionPopUp);
  GameObject* sword = CreatePreviewSword(spawnTr_missionPopUp.Get(), BladeOf(Of<SwordSet>(target.swordSet)),
                                         Of<BladeHandle>(target.bladeHandle), target.ore.Get());
  PlayTwinkle(sword);
  // The effect joined after the sword went on the preview layer.
  if (sword) PutOnPreviewLayer(sword);
}

// The two sides are built independently, so one without a blade stays empty while the other still
// shows.
void PreviewCameraManager::SetPreview_SwordComparison(const MissionTarget& asked, const MissionTarget& made) {
  DestroyChildrenNow(spawnTr_swordComparison_playerMade);
  DestroyChildrenNow(spawnTr_swordComparison_missionAsked);
  auto build = [](Transform* spawn, const MissionTarget& target) {
    GameObject* sword = CreatePreviewSword(spawn, BladeOf(Of<SwordSet>(target.swordSet)),
                                           Of<BladeHandle>(target.bladeHandle), target.ore.Get());
    if (!sword) return;
    sword->transform()->SetLocalPosition(Vector3(0.f));
    // Replaces the pose that CreatePreviewSword gave the blade; the fitted handle turns along with
    // it.
    sword->transform()->SetLocalRotation(Euler(0.f, 0.f, 90.f));
  };
  build(spawnTr_swordComparison_playerMade.Get(), made);
  build(spawnTr_swordComparison_missionAsked.Get(), asked);
}

}  // namespace hs
