#include "game/forging/GrindingZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/services/Platform.h"
#include "game/anim/StaticMethod.h"
#include "game/common/LayerManager.h"
#include "game/effects/ActionLoop.h"
#include "game/forging/BoundaryExcess.h"
#include "game/forging/ForgingHelpers.h"
#include "game/forging/ToolsParent.h"
#include "game/model/Blade.h"
#include "game/model/BladeDirtyObject.h"
#include "game/model/LevelStage.h"
#include "game/model/SwordSet.h"

namespace hs {
namespace {

constexpr Vector3 kDown{0.f, -1.f, 0.f};

Transform* Grinder(const ToolsParent& rig) {
  const ToolInfo* tool = rig.GetToolInfo(ToolName::Grinder);
  return tool ? tool->transform() : nullptr;
}

GameObject* Disc(const ToolsParent& rig) {
  const ToolInfo* tool = rig.GetToolInfo(ToolName::Grinder);
  return tool && tool->specialObjs.size() > GrindingZone::kDiscSlot
             ? tool->specialObjs[GrindingZone::kDiscSlot].Get()
             : nullptr;
}

// Covers a quarter of the remaining turn per call, so the tilt eases in: from 0 towards 20 degrees
// it reaches about 5, then about 8.75. It depends on the number of frames, not on elapsed time.
void TiltGrinder(const ToolsParent& rig, const Quaternion& target) {
  if (Transform* grinder = Grinder(rig))
    grinder->SetLocalRotation(Nlerp(grinder->localRotation(), target, GrindingZone::kTiltFraction));
}

Vector3 AtHeight(Vector3 p, float y) {
  p.y = y;
  return p;
}

// Whether something other than the blade lies right under the lump: the bench, the mold, another
// lump. The ray starts inside the lump's own box, which it therefore skips.
bool LiesOffTheBlade(const BladeDirtyObject& lump, const Collider* bladeCollider) {
  const std::vector<RaycastHit> under =
      Physics::RaycastAll(Ray(lump.transform()->position(), kDown), GrindingZone::kLumpSupportReach,
                          kDefaultRaycastLayers, QueryTriggerInteraction::Ignore);
  // Nothing within reach means the lump is still in the air, which counts as not lying off the
  // blade, so the caller puts it away.
  if (under.empty()) return false;
  // One hit on the blade decides, even when the bench or the mold is within reach too.
  for (const RaycastHit& hit : under)
    if (hit.collider == bladeCollider) return false;
  return true;
}

// A blade without lumps (nothing was poured on it) has nothing to grind and counts as clean.
bool IsClean(const Blade& blade) { return blade.dirtyObjects.empty() || blade.DirtyObjectsClear(); }

}  // namespace

Quaternion GrindingZone::RotMin() const { return AngleAxis(toolsParentRotRangeX.x, {1.f, 0.f, 0.f}); }
Quaternion GrindingZone::RotMax() const { return AngleAxis(toolsParentRotRangeX.y, {1.f, 0.f, 0.f}); }

void GrindingZone::Awake() { stageManager = LevelStage::Instance(); }

Vector3 GrindingZone::GrinderStart(const Blade& blade) const {
  // Over the blade's middle: the drag is confined to the blade's bounds, and a start outside them
  // would refuse every move of a blade that does not cover the zone's own spot.
  const MeshRenderer* rend = blade.meshRend.Get();
  if (rend) return rend->bounds().center;
  return transform()->position();
}

void GrindingZone::SettleLooseLumps(const Blade& blade) {
  const Collider* bladeCollider = blade.ThisCol();
  for (const Ref<BladeDirtyObject>& ref : blade.dirtyObjects) {
    BladeDirtyObject* lump = ref.Get();
    // Crust that was never knocked off and lumps already hidden keep their state; this handles
    // active loose ones only.
    if (!lump || !lump->isCastAway || !lump->gameObject()->activeInHierarchy()) continue;
    if (LiesOffTheBlade(*lump, bladeCollider))
      lump->Settle();
    else
      lump->gameObject()->SetActive(false);
  }
}

ParticleSystem* GrindingZone::Sparks(const ToolsParent& rig) {
  const ToolInfo* tool = rig.GetToolInfo(ToolName::Grinder);
  const GameObject* object =
      tool && tool->specialObjs.size() > kSparkSlot ? tool->specialObjs[kSparkSlot].Get() : nullptr;
  return object ? object->GetComponent<ParticleSystem>() : nullptr;
}

Routine GrindingZone::StepRoutine(StepContext /*context*/) {
  // The routine is the zone's own, so `this` holds at every resume; rig and blade are re-read.
  const Ref<ToolsParent> rig = stageManager ? stageManager->nowToolsParent : Ref<ToolsParent>();
  const Ref<Blade> blade = stageManager ? stageManager->NowBlade() : nullptr;
  if (!rig || !blade) {
    Log::Error("grinding: the level has no tool rig or no blade to grind");
    co_return;
  }
  SetTutorial(TutorialMent::SwerveToSmooth, true);
  co_await blade->MoveBlade(transform()->position(), Euler(kBladeTurnDegrees), kBladeMoveSpeed, false);
  if (!rig || !blade) co_return;

  if (MeshCollider* col = blade->ThisCol()) col->SetEnabled(true);
  rig->MakeToolInfo(ToolName::Grinder, true);
  rig->SetTargetPos(AtHeight(GrinderStart(*blade), HeightMax()), false);
  drag.TakeAnchor(rig->transform()->position(), StaticMethod::MousePosition());
  crustLayers_ = CrustLayers(*blade);

  ActionLoop grinderSound(SoundName::Grinder);  // the disc runs while the finger holds it down
  for (;;) {
    ToolsParent* r = rig.Get();
    Blade* b = blade.Get();
    if (!r || !b) co_return;
    if (IsClean(*b)) {
      grinderSound.Set(false);
      SetTutorial(TutorialMent::SwerveToSmooth, false);
      if (ParticleSystem* sparks = Sparks(*r)) sparks->Stop();
      r->SetTargetPos(AtHeight(r->transform()->position(), kLiftAwayHeight), true);
      r->MakeToolInfo(ToolName::None, true);
      co_await b->SetBladeAndDirtyObjectsHeatingPerone(kCoolingSeconds);
      if (blade) SettleLooseLumps(*blade);
      co_return;
    }
    switch (Input::pointerPhase()) {
      case PointerPhase::Pressed:
        drag.TakeAnchor(r->transform()->position(), StaticMethod::MousePosition());
        break;
      case PointerPhase::Held: Grind(*r, *b); break;
      case PointerPhase::Released:
        SetTutorial(TutorialMent::SwerveToSmooth, true);
        if (ParticleSystem* sparks = Sparks(*r)) sparks->Stop();
        r->SetTargetPos(AtHeight(r->transform()->position(), HeightMax()), true);
        break;
      case PointerPhase::None: TiltGrinder(*r, RotMin()); break;
    }
    grinderSound.Set(Input::pointerPhase() == PointerPhase::Held);
    co_await NextFrame();
  }
}

void GrindingZone::Grind(ToolsParent& rig, Blade& blade) {
  SetTutorial(TutorialMent::SwerveToSmooth, false);
  // A drag to the right moves the grinder along +z, a drag upwards along -x.
  const Vector3 delta = drag.PointerDelta(StaticMethod::MousePosition());
  const float scale =
      (stageManager ? stageManager->swipeSensitivity : 1.f) / static_cast<float>(Screen::width());
  const Vector3 target = drag.AnchorAtHeight(HeightMin()) + Vector3(-delta.y * scale, 0.f, delta.x * scale);
  const MeshRenderer* rend = blade.meshRend.Get();
  if (rend && glm::length(GetExtrudeDeltaVec(target, rend->bounds(), forgiveBoundaryLength)) > 0.f)
    // Off the blade: the movement past the edge is dropped, and moving back takes effect at once.
    drag.TakeAnchor(rig.transform()->position(), StaticMethod::MousePosition());
  else
    rig.SetTargetPos(target, true);

  TiltGrinder(rig, RotMax());
  if (GameObject* disc = Disc(rig))
    disc->transform()->Rotate(Vector3(0.f, kDiscSpinDegreesPerSecond * Time::deltaTime(), 0.f));

  const Vector3 at = rig.transform()->position();
  const UnderDisc under = WearLumpsUnder(at, blade);
  // The wider spark cast meets all the narrower one meets: it is needed only where the disc's own
  // cast missed the blade, along its edges.
  const bool overBlade =
      under.blade ||
      SweepMeets(at, kBladeSparkRadius, LayerBit(blade.gameObject()->layer()), *blade.gameObject());
  if (ParticleSystem* sparks = Sparks(rig)) {
    if (overBlade && !sparks->isEmitting()) sparks->Play();
    if (!overBlade) sparks->Stop();
  }
  if (under.anything) Haptics::SelectionTick();
}

GrindingZone::UnderDisc GrindingZone::WearLumpsUnder(const Vector3& discPos, const Blade& blade) const {
  UnderDisc under;
  const std::vector<RaycastHit> hits = Physics::SphereCastAll(discPos, kGrindRadius, kDown, kInfinity,
                                                              crustLayers_, QueryTriggerInteraction::Collide);
  // One cast can return the blade and several lumps together; each lump hit loses the full frame
  // time, not a share of it.
  for (const RaycastHit& hit : hits) {
    if (!hit.collider) continue;
    GameObject* object = hit.collider->gameObject();
    if (object == blade.gameObject()) under.blade = true;
    BladeDirtyObject* lump = object->GetComponent<BladeDirtyObject>();
    if (!lump) continue;
    // Life is counted in seconds under the disc: 30 frames at 60 a second take off about 0.5.
    lump->nowGrindingHP -= Time::deltaTime();
    // Loose lumps remain on layers this cast covers and can be hit again; the isCastAway test
    // keeps them from being thrown twice.
    if (lump->IsGrindingEnable() && !lump->isCastAway) lump->CastAway();
  }
  // The rest of the room matters only to the haptic tick, and only when no crust lies under the disc.
  under.anything = !hits.empty() || !Physics::SphereCastAll(discPos, kGrindRadius, kDown, kInfinity,
                                                            kDefaultRaycastLayers & ~crustLayers_,
                                                            QueryTriggerInteraction::Collide)
                                         .empty();
  return under;
}

// Compares objects rather than colliders, so any collider on the target's own object counts, while
// one on a child object does not.
bool GrindingZone::SweepMeets(const Vector3& discPos, float radius, LayerMask layers,
                              const GameObject& target) {
  for (const RaycastHit& hit :
       Physics::SphereCastAll(discPos, radius, kDown, kInfinity, layers, QueryTriggerInteraction::Collide))
    if (hit.collider && hit.collider->gameObject() == &target) return true;
  return false;
}

// Joins the layers the blade and its lumps are on now with the registry's mask for things that hit
// the bottom. Without a registry only the current layers count.
LayerMask GrindingZone::CrustLayers(const Blade& blade) {
  LayerMask layers = LayerBit(blade.gameObject()->layer());
  for (const Ref<BladeDirtyObject>& lump : blade.dirtyObjects)
    if (lump) layers |= LayerBit(lump->gameObject()->layer());
  if (const LayerManager* registry = LayerManager::Instance())
    layers |= registry->collidedWithBottomLayerMask;
  // Stays within the default raycast layers, so this mask and the remainder cast in WearLumpsUnder
  // split those layers without overlap.
  return layers & kDefaultRaycastLayers;
}

}  // namespace hs
