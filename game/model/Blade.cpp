/*
 * Builds, shows and animates the blade. AssemblePieces makes the collider and handle point for
 * both BakeBlade and LoadBakedBlade, which then fill randomPosOnBlade by sampling or from stored
 * data. Those points must exist before MakeWaterDetectors or MakeDirtyObjects runs, since both
 * place their objects on points drawn by RandomUpperPoint. Heat, glow and colour live in the
 * renderer's materials, not in fields, so the routines read their starting value from there. The
 * coroutines hold a Ref and look the object up again after each wait, because it may be destroyed
 * in between.
 */
#include "game/model/Blade.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/geometry/SurfaceSampling.h"
#include "engine/math/Rotation.h"
#include "engine/meshcollider/RendererColliders.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/anim/StaticMethod.h"
#include "game/common/GameFlow.h"
#include "game/effects/ParticleManager.h"
#include "game/effects/SoundManager.h"
#include "game/items/ResourceManager.h"
#include "game/model/BladeAura.h"
#include "game/model/BladeDirtyObject.h"
#include "game/model/BladeHandle.h"
#include "game/model/LevelStage.h"
#include "game/model/TamsoMetal.h"
#include "game/model/WaterDetector.h"

namespace hs {
namespace {

// Far more than any blade with an upper face needs; a mesh without one must not hang the step.
constexpr int kMaxUpperPointDraws = 100000;

// The property is tested first so that a material without the flag simply counts as not
// ore-coloured.
bool IsOreColored(const std::shared_ptr<Material>& mat) {
  return mat->HasProperty("_IsOreColor") && mat->GetInt("_IsOreColor") == 1;
}

}  // namespace

void Blade::Awake() { resourceManager = ResourceManager::Instance(); }

MeshCollider* Blade::ThisCol() const { return GetComponent<MeshCollider>(); }

// A detector that no longer exists still counts in the divisor, so it lowers the share. With 100
// detectors, 95 reporting water give 0.95, just enough for IsWaterAllFilled.
float Blade::WaterFilledPerone() const {
  if (waterDetectors.empty()) return 0.f;
  int detected = 0;
  for (const Ref<WaterDetector>& detector : waterDetectors)
    if (detector && detector->IsDetected()) ++detected;
  return static_cast<float>(detected) / static_cast<float>(waterDetectors.size());
}

// Counted like the water share: with 150 lumps, 144 cast away give 0.96, the limit
// DirtyObjectsClear asks for.
float Blade::DirtyObjectPerone() const {
  if (dirtyObjects.empty()) return 0.f;
  int castAway = 0;
  for (const Ref<BladeDirtyObject>& lump : dirtyObjects)
    if (lump && lump->isCastAway) ++castAway;
  return static_cast<float>(castAway) / static_cast<float>(dirtyObjects.size());
}

float Blade::MetalHeatingPerone() const {
  return meshRend ? TamsoMetal::GetMetalHeatingPerone(meshRend->material()) : 0.f;
}

void Blade::SetMetalHeatingPerone(float value) {
  if (!meshRend) return;
  for (const std::shared_ptr<Material>& mat : meshRend->materials())
    TamsoMetal::SetMetalHeatingPerone(mat, value);
}

float Blade::MetalGlowPerone() const {
  return meshRend ? TamsoMetal::GetMetalGlowPerone(meshRend->material()) : 0.f;
}

void Blade::SetMetalGlowPerone(float value) {
  if (!meshRend) return;
  for (const std::shared_ptr<Material>& mat : meshRend->materials())
    TamsoMetal::SetMetalGlowPerone(mat, value);
}

Color Blade::MetalColor() const {
  if (!meshRend) return Color::Clear();
  const std::vector<std::shared_ptr<Material>> mats = meshRend->materials();
  for (const std::shared_ptr<Material>& mat : mats)
    if (IsOreColored(mat)) return TamsoMetal::GetMetalColor(mat);
  return mats.empty() ? Color::Clear() : TamsoMetal::GetMetalColor(mats.front());
}

void Blade::SetMetalColor(const Color& color) {
  if (!meshRend) return;
  for (const std::shared_ptr<Material>& mat : meshRend->materials())
    if (IsOreColored(mat)) TamsoMetal::SetMetalColor(mat, color);
}

void Blade::AssemblePieces() {
  meshRend = GetComponentInChildren<MeshRenderer>(true);
  // The old collider goes before the new one is added: ThisCol finds the collider by type, and
  // with two on the object SetBladeSettings could switch the wrong one.
  if (MeshCollider* old = ThisCol()) DestroyImmediate(old);
  AddMeshColliderFromRenderer(*gameObject(), false);
  if (Transform* old = bladeHandlePoint.Get()) DestroyImmediate(old->gameObject());
  GameObject* point = NewGameObject("bladeHandlePoint", transform());
  point->transform()->SetLocalPosition(kHandlePointLocalPosition);
  point->transform()->SetLocalEulerAngles(kHandlePointLocalEuler);
  bladeHandlePoint = point->transform();
}

void Blade::BakeBlade() {
  // Must run before the sampling, which reads the meshRend set here.
  AssemblePieces();
  randomPosOnBlade = GetRandomPointsOnBlade(kRandomPointCount);
}

void Blade::LoadBakedBlade(const BladeBakeData& baked) {
  // This puts the handle point at the default pose, so the baked pose has to be written after it.
  AssemblePieces();
  bladeHandlePoint->SetLocalPosition(baked.handlePointLocalPosition);
  bladeHandlePoint->SetLocalEulerAngles(baked.handlePointLocalEuler);
  randomPosOnBlade = baked.randomPosOnBlade;
}

BladeBakeData Blade::BakedData() const {
  BladeBakeData data;
  data.randomPosOnBlade = randomPosOnBlade;
  // Without a handle point the pose stays at the zeros BladeBakeData starts with.
  if (const Transform* point = bladeHandlePoint.Get()) {
    data.handlePointLocalPosition = point->localPosition();
    data.handlePointLocalEuler = point->localEulerAngles();
  }
  return data;
}

std::vector<Vector3> Blade::GetRandomPointsOnBlade(int pointCount) const {
  const Mesh* mesh = meshRend ? meshRend->drawnMesh() : nullptr;
  // No renderer, no mesh or no triangles gives an empty list; RandomUpperPoint then returns null
  // and the spawning methods stop with an error.
  if (!mesh || mesh->triangleCount() == 0) {
    Log::Error("triIndex should never be -1");
    return {};
  }
  return geometry::SampleSurface(*mesh, pointCount, [] { return Random::Value(); });
}

// Replaces an earlier holder, so spawning can be repeated without holders piling up. The new one
// sits at the blade's origin, which lets sample points serve as local positions of its children.
Transform* Blade::NewHolder(Ref<Transform>& holder, const char* name) {
  if (Transform* old = holder.Get()) DestroyImmediate(old->gameObject());
  GameObject* object = NewGameObject(name, transform());
  object->transform()->SetLocalPosition(Vector3(0.f));
  holder = object->transform();
  return holder.Get();
}

// Draws at random until a point has y above 0, so the same point can come up more than once. Null
// means no points or too many misses. The pointer refers into randomPosOnBlade and holds only
// while that vector is unchanged.
const Vector3* Blade::RandomUpperPoint() const {
  if (randomPosOnBlade.empty()) return nullptr;
  for (int draw = 0; draw < kMaxUpperPointDraws; ++draw) {
    const Vector3& p =
        randomPosOnBlade[static_cast<size_t>(Random::Range(0, static_cast<int>(randomPosOnBlade.size())))];
    if (p.y > 0.f) return &p;
  }
  return nullptr;
}

void Blade::MakeWaterDetectors(int waterDetectorsSpawnCount) {
  Transform* holder = NewHolder(waterDetectorParent, "waterDetectorParent");
  waterDetectors.clear();
  for (int i = 0; i < waterDetectorsSpawnCount; ++i) {
    const Vector3* point = RandomUpperPoint();
    if (!point) {
      Log::Error("blade " + gameObject()->name() +
                 ": no sample point on the upper face for a water detector");
      // The detectors made so far are kept, and WaterFilledPerone divides by their number, not by
      // the count asked for.
      break;
    }
    GameObject* object = NewGameObject("waterDetector" + std::to_string(i), holder);
    auto* detector = object->AddComponent<WaterDetector>();
    // Only x and z come from the sample; the fixed height puts all detectors in one plane just
    // below the blade's middle.
    object->transform()->SetLocalPosition({point->x, -0.03f, point->z});
    object->transform()->SetLocalScale(Vector3(Random::Range(1.f, 1.8f)));
    waterDetectors.push_back(detector);
  }
  holder->gameObject()->SetActive(false);
}

void Blade::MakeDirtyObjects(int dirtyObjectCount) {
  Transform* holder = NewHolder(bladeDirtyObjsParent, "bladeDirtyObjsParent");
  // Lumps draw their grinding life when first enabled, which is when the holder is shown.
  holder->gameObject()->SetActive(false);
  // Cleared before the template check, so a call that fails leaves no lumps listed and
  // DirtyObjectPerone reads 0.
  dirtyObjects.clear();
  const ResourceManager* resources = resourceManager.Get();
  if (!resources || resources->dirtyObjectTemplateList.empty()) {
    Log::Error("blade " + gameObject()->name() + ": the catalogue has no dirt lump templates");
    return;
  }
  const auto& templates = resources->dirtyObjectTemplateList;
  while (static_cast<int>(dirtyObjects.size()) < dirtyObjectCount) {
    const Vector3* point = RandomUpperPoint();
    if (!point) {
      Log::Error("blade " + gameObject()->name() + ": no sample point on the upper face for a dirt lump");
      return;
    }
    const GameObject* original =
        templates[static_cast<size_t>(Random::Range(0, static_cast<int>(templates.size())))].Get();
    if (!original) continue;
    GameObject* copy = Instantiate(original, holder);
    // This turns on the copy's own flag only; under the inactive holder the lump stays inactive in
    // the hierarchy until the holder is shown.
    copy->SetActive(true);
    copy->transform()->SetLocalPosition(*point);
    copy->transform()->SetLocalScale(Vector3(Random::Range(1.f, 1.8f)));
    copy->transform()->SetLocalRotation(StaticMethod::RandomRotation());
    dirtyObjects.push_back(copy->GetComponent<BladeDirtyObject>());
  }
}

void Blade::InitializeBlade() {
  SetMetalHeatingPerone(0.f);
  SetMetalGlowPerone(0.f);
  // Only the position is reset, so a baked position is replaced by the constant while a baked
  // angle stays.
  if (Transform* point = bladeHandlePoint.Get()) point->SetLocalPosition(kHandlePointLocalPosition);
  SetBladeSettings(false);
}

// Hides the blade for the steps up to Pouring. Any step not named here shows it, so a new early
// step must be added to the cases to keep the blade hidden.
void Blade::MakeBladeStatus(StepName stepName) {
  switch (stepName) {
    case StepName::SwordSelect:
    case StepName::Carving:
    case StepName::Sorting:
    case StepName::Melting:
    case StepName::Pouring: SetBladeSettings(false); break;
    default: SetBladeSettings(true); break;
  }
}

// The collider follows the renderer so that an unseen blade cannot be hit or touched.
void Blade::SetBladeSettings(bool showSword) {
  if (MeshRenderer* rend = meshRend.Get()) rend->SetEnabled(showSword);
  if (MeshCollider* col = ThisCol()) col->SetEnabled(showSword);
}

Routine Blade::SetBladeAndDirtyObjectsHeatingPerone(float totalTime) {
  for (const Ref<BladeDirtyObject>& ref : dirtyObjects) {
    BladeDirtyObject* lump = ref.Get();
    // Only lumps the player has seen are knocked off. Pouring shows the crust only when grinding
    // follows; in a level without grinding the blade comes out of the mold clean, and casting its
    // hidden lumps away would burst a crust nobody saw out of it, onto the bench, to tumble there
    // as loose bodies through coating and wielding.
    if (!lump || !lump->gameObject()->activeInHierarchy()) continue;
    // The active state is read again after this call, so the cooling routine starts only on a lump
    // that is still active. Lumps get two thirds of the blade's time: with totalTime 1.5 they cool
    // in 1.0.
    lump->CastAway();
    if (lump->gameObject()->activeInHierarchy())
      lump->StartRoutine(lump->SetHeatingRoutine(0.f, totalTime * 2.f / 3.f));
  }
  // Only the blade's own cooling is awaited; the lumps run theirs on themselves.
  co_await SetHeatingRoutine(0.f, totalTime);
}

Routine Blade::SetHeatingRoutine(float targetF, float totalTime) {
  // Zones may await this nested in their own routines, so the blade is re-read after every wait.
  const Ref<Blade> self(this);
  // Taken once, so the change is linear from the heat at the start: from 1 to 0 over 1.5 seconds,
  // the heat is 0.5 after 0.75 seconds.
  const float f0 = MetalHeatingPerone();
  float elapsed = 0.f;
  while (Blade* blade = self.Get()) {
    elapsed += Time::deltaTime();
    // A totalTime of zero or less gives 2, which sets the target on the first pass and ends the
    // routine without a wait.
    const float t = totalTime > 0.f ? elapsed / totalTime : 2.f;
    blade->SetMetalHeatingPerone(f0 + (targetF - f0) * std::clamp(t, 0.f, 1.f));
    // Tested after the write, so the last pass has already set the target through the clamp.
    if (t > 1.f) co_return;
    co_await NextFrame();
  }
}

// The speed is the share of the way covered per second, not a distance: 2 arrives in about half a
// second however far the target is. It must be above zero for the move to finish.
Routine Blade::MoveBlade(Vector3 targetPos, float speed) {
  const Ref<Transform> tr(transform());
  const Vector3 p0 = tr->position();
  float elapsed = 0.f;
  while (Transform* t = tr.Get()) {
    elapsed += Time::deltaTime() * speed;
    t->SetPosition(p0 + (targetPos - p0) * std::clamp(elapsed, 0.f, 1.f));
    if (elapsed > 1.f) co_return;
    co_await NextFrame();
  }
}

// Timed like the overload above, with position and rotation sharing the same progress so that they
// arrive together.
Routine Blade::MoveBlade(Vector3 targetPos, Quaternion targetRot, float speed, bool isLocalSpace) {
  const Ref<Transform> tr(transform());
  const Vector3 p0 = isLocalSpace ? tr->localPosition() : tr->position();
  // Local even when the position is in world space, to match targetRot.
  const Quaternion r0 = tr->localRotation();
  float elapsed = 0.f;
  while (Transform* t = tr.Get()) {
    elapsed += Time::deltaTime() * speed;
    const float k = std::clamp(elapsed, 0.f, 1.f);
    const Vector3 p = p0 + (targetPos - p0) * k;
    isLocalSpace ? t->SetLocalPosition(p) : t->SetPosition(p);
    t->SetLocalRotation(Nlerp(r0, targetRot, k));
    if (elapsed > 1.f) co_return;
    co_await NextFrame();
  }
}

BladeAura* Blade::GetBladeAura() const {
  for (Transform* child : transform()->children())
    if (BladeAura* aura = child->gameObject()->GetComponentInChildren<BladeAura>(true)) return aura;
  return nullptr;
}

// An aura already on the blade is reused and initialized again with the new colour, so repeated
// calls do not stack auras.
void Blade::AddBladeAura(const Color& color) {
  BladeAura* aura = GetBladeAura();
  if (!aura) {
    const ResourceManager* resources = resourceManager.Get();
    const GameObject* original = resources ? resources->bladeAuraTemplate.Get() : nullptr;
    if (!original) {
      Log::Error("blade " + gameObject()->name() + ": the catalogue has no blade aura template");
      return;
    }
    GameObject* copy = Instantiate(original, transform());
    copy->SetActive(true);
    aura = copy->GetComponent<BladeAura>();
    if (!aura) return;
  }
  aura->InitializeBladeAura(this, color);
}

void Blade::EquipBladeHandleOnHere(BladeHandle* bladeHandle, float totalTime) {
  BladeHandle* previous = equippedBladeHandle.Get();
  // Fitting the same handle again must not retire it; it is only seated anew.
  if (previous && previous != bladeHandle) {
    previous->gameObject()->SetActive(false);
    // Without a stage the old handle is still hidden but keeps its parent.
    if (LevelStage* stage = LevelStage::Instance())
      previous->transform()->SetParent(stage->notImprotantEnv.Get(), true);
  }
  // Put back before the handle starts moving, because the handle point is the handle's
  // destination.
  if (Transform* point = bladeHandlePoint.Get()) point->SetLocalPosition(kHandlePointLocalPosition);
  equippedBladeHandle = bladeHandle;
  if (bladeHandle)
    bladeHandle->StartRoutine(bladeHandle->MoveBladeHandleRoutine(bladeHandlePoint.Get(), Vector3(0.f),
                                                                  kIdentityRotation, totalTime));
  // Started alongside the handle's own move with the same time, so the effects come as the handle
  // arrives. It runs for a null handle too.
  StartRoutine(EquipCompleteRoutine(totalTime));
}

Routine Blade::EquipCompleteRoutine(float delay) {
  const Ref<Blade> self(this);
  co_await WaitSeconds(delay);
  // The blade may have been destroyed during the wait; then no effect is played.
  Blade* blade = self.Get();
  if (!blade) co_return;
  if (ParticleManager* particles = ParticleManager::Instance())
    if (const ParticlePlan* spark = particles->GetParticle(ParticleTypeName::sparkParticle))
      if (const Transform* point = blade->bladeHandlePoint.Get())
        spark->ParticleInstantiatePlay(blade->transform(), point->position());
  // Each effect stands alone: a missing particle manager or game flow skips its own part, and the
  // sound is still played.
  if (GameFlow* game = GameFlow::Instance()) game->CameraShake(0.04f, 0.08f);
  PlaySound(SoundName::HandleClank);
}

}  // namespace hs
