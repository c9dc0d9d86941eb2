/*
 * Runs the smashing step as one coroutine: it sets up rig and piñata, hands the blade to the rig,
 * then calls SmashingFrame once a frame until that reports the end, and last plays the break-up.
 * The swipe helper turns the finger into travel of the blade's tip, and a long enough sweep
 * becomes ray hits that raise nowWieldingCount. That count or the watchdog ends the smashing.
 * Scene objects are held as Refs and looked up again after waits, because they can be destroyed in
 * between.
 */
#include "game/forging/PinataWieldingZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/services/Platform.h"
#include "game/common/GameFlow.h"
#include "game/common/LayerManager.h"
#include "game/effects/ParticleManager.h"
#include "game/effects/SoundManager.h"
#include "game/forging/Pinata.h"
#include "game/forging/WieldingSetUp.h"
#include "game/items/ResourceManager.h"
#include "game/model/Blade.h"
#include "game/model/BladeAnimFormat.h"
#include "game/model/LevelStage.h"
#include "game/model/SwordSet.h"

namespace hs {
namespace {

// Without a layer manager the mask is 0, with no layer bit set.
LayerMask CuttingMask() {
  const LayerManager* layers = LayerManager::Instance();
  return layers ? layers->cuttingLayerMask : 0u;
}

// A scale of 0, the default, leaves the effect at its own size. A missing manager, plan or
// instance just means no effect, so callers need no checks.
void PlayAt(ParticleTypeName type, Transform* parent, const Vector3& at, float scale = 0.f) {
  ParticleManager* particles = ParticleManager::Instance();
  const ParticlePlan* plan = particles ? particles->GetParticle(type) : nullptr;
  GameObject* played = plan ? plan->ParticleInstantiatePlay(parent, at) : nullptr;
  if (played && scale > 0.f) played->transform()->SetLocalScale(Vector3(scale));
}

void Shake(float radius, float seconds) {
  if (GameFlow* game = GameFlow::Instance()) game->CameraShake(radius, seconds);
}

}  // namespace

void PinataWieldingZone::Awake() { stageManager = LevelStage::Instance(); }

void PinataWieldingZone::InitializeZone() {
  // The swipe plane stays off until ConsistZone turns it on at the start of the step.
  if (Collider* plane = swipe.swipeCol.Get()) plane->SetEnabled(false);
}

void PinataWieldingZone::ConsistZone() {
  if (BladeAnimFormat* rig = SpawnBladeRig(bladeAnimFormatSpawnTr.Get()))
    nowBladeAnimFormat = rig;
  else
    Log::Error("pinata: the resource registry has no blade rig template");
  const ResourceManager* resources = ResourceManager::Instance();
  const LevelStage* stage = stageManager.Get();
  // Each link of this chain may be null and passes null on, so a missing stage, sword set, plan or
  // template all end in the one error branch below.
  const SwordSet* sword = stage ? stage->nowSwordSet.Get() : nullptr;
  const NationName nation = sword ? sword->nationName : NationName::None;
  const PinataPlan* plan = resources ? resources->GetPinataPlan(nation) : nullptr;
  const GameObject* original = plan ? plan->pinataTemplate.Get() : nullptr;
  const Pinata* pinataTemplate = original ? original->GetComponent<Pinata>() : nullptr;
  if (pinataTemplate) {
    Pinata* pinata = Instantiate(pinataTemplate, pinataSpawnTr.Get());
    nowPinata = pinata;
    // This is the same mask HitAlongSweep casts its rays with, so the two must change together.
    pinata->InitializePinata(CuttingMask());
    // The local pose is cleared after parenting, so the piñata sits exactly on the spawn point
    // whatever pose its template was saved in.
    pinata->transform()->SetLocalPosition(Vector3(0.f));
    pinata->transform()->SetLocalRotation(kIdentityRotation);
  } else {
    // The catalogue holds a plan for every nation of a bonus sword set; without one the step
    // still runs out its time, with nothing to hit.
    Log::Error("pinata: no pinata plan for nation ", ToString(nation));
  }
  if (Collider* plane = swipe.swipeCol.Get()) plane->SetEnabled(true);
}

Routine PinataWieldingZone::StepRoutine(StepContext /*context*/) {
  // The zone's own routine: the rig, the piñata and the blade are read again after every wait.
  ConsistZone();
  // Without a blade the step ends here. The move below spans frames, hence the Ref and the second
  // check after it.
  Ref<Blade> blade = HandBladeToRig(stageManager.Get(), nowBladeAnimFormat.Get(), "pinata");
  if (!blade) co_return;
  co_await blade->MoveBlade(Vector3(0.f), kIdentityRotation, kHandOverSpeed, true);

  if (!blade) co_return;
  bladeTipTr = BeginWielding(*this, *blade.Get(), nowBladeAnimFormat, swipe, &IdleRig, followRoutine);
  // The time limit starts here, so the hand-over move does not use up any of it.
  watchdog = 0.f;
  for (;;) {
    // SmashingFrame dereferences the tip without a check, so this test must come first. Losing the
    // tip ends the step without the break-up.
    if (!bladeTipTr) co_return;
    if (SmashingFrame()) break;
    co_await NextFrame();
  }
  co_await WaitSeconds(kSettleSeconds);
  Log::Debug("pinata: ", nowWieldingCount, " hits; the pinata breaks");
  co_await PinataWieldingClearRoutine();
}

// The end is tested before the frame's input, so the stroke that reaches the limit still plays in
// full and the next frame ends the loop. From 58 hits, a stroke through three parts gives 61, and
// 61 > 59 stops it.
bool PinataWieldingZone::SmashingFrame() {
  Transform* tip = bladeTipTr.Get();
  Blade* blade = stageManager ? stageManager->NowBlade() : nullptr;
  if (nowWieldingCount > kHitLimit - 1 || watchdog > kWatchdogSeconds) {
    EndWielding(*this, nowBladeAnimFormat.Get(), blade, swipe, &IdleRig, followRoutine);
    return true;
  }
  watchdog += Time::deltaTime();
  if (swipe.FingerFrame(*tip, blade, kHitThreshold, "pinata")) HitAlongSweep(*tip);
  return false;
}

void PinataWieldingZone::HitAlongSweep(Transform& tip) {
  // Each part on the line is a hit of the same stroke; the segment starts again after them all.
  const Vector3 swept = swipe.TipTarget() - swipe.tipStart;
  // A sweep of zero length has no direction and cannot be normalized, so the streak then points
  // up.
  const Vector3 streak = glm::length(swept) > 0.f ? glm::normalize(swept) : Vector3(0.f, 1.f, 0.f);
  bool struck = false;
  for (const RaycastHit& hit : swipe.LineOfSight(tip, CuttingMask())) {
    const GameObject* hitObject = hit.gameObject();
    // The collider may belong to a body part, so the piñata is looked for among its parents too.
    // Anything else on the mask is passed over.
    if (!hitObject || !hitObject->GetComponentInParent<Pinata>()) continue;
    Haptics::SelectionTick();
    if (Pinata* pinata = nowPinata.Get()) pinata->WieldedScalePinata(kPopSeconds, kPopScale);
    // Counted per part: a ray through three parts adds three hits and three coin bursts, but one
    // sound.
    ++nowWieldingCount;
    PlayAt(ParticleTypeName::coinParticle, transform(), hit.point);
    WieldingEffet(hit.point, streak);
    struck = true;
  }
  if (struck) PlaySound(SoundName::PinataHit);  // once a stroke: parts struck together sound as one
  if (struck) swipe.RestartSegment();
}

void PinataWieldingZone::WieldingEffet(Vector3 origin, Vector3 direction) {
  if (ParticleManager* particles = ParticleManager::Instance())
    particles->PlaySwordParticle(transform(), origin, direction);
  PlayAt(ParticleTypeName::sparkParticle, transform(), origin + kSparkOffset, kHitSparkScale);
  Shake(kShakeRadius, kShakeSeconds);
}

Routine PinataWieldingZone::PinataWieldingClearRoutine() {
  Ref<Pinata> pinata = nowPinata;
  const Pinata* p = pinata.Get();
  // The list is copied because the loop waits between parts, and the piñata that owns the original
  // may be destroyed meanwhile.
  const std::vector<Ref<Transform>> parts = p ? p->pinataBodyParts : std::vector<Ref<Transform>>{};
  for (const Ref<Transform>& part : parts) {
    const Transform* body = pinata ? pinata->pinataBody.Get() : nullptr;
    const Transform* at = part.Get();
    // Skipping a part also skips its wait, so missing parts leave no gap in the rhythm.
    if (!at || !body) continue;
    const Vector3 position = at->position();
    Vector3 outwards = position - body->position();
    // Flattened so the streak runs in the x-y plane: a part at (1, 2, 3) with the body at (0, 0,
    // 1) gives (1, 2, 0).
    outwards.z = 0.f;
    if (ParticleManager* particles = ParticleManager::Instance())
      if (GameObject* streak = particles->PlaySwordParticle(transform(), position, outwards))
        streak->transform()->SetPosition(streak->transform()->position() + kSparkOffset);
    PlayAt(ParticleTypeName::sparkParticle, transform(), position + kSparkOffset, kBreakSparkScale);
    Shake(kShakeRadius, kShakeSeconds);
    co_await WaitSeconds(kSecondsBetweenParts);
  }
  if (Pinata* broken = pinata.Get()) {
    broken->BreakPinataBody();
    // Nothing waits inside this loop, so the live list can be read directly.
    for (const Ref<Transform>& part : broken->pinataBodyParts)
      if (const Transform* at = part.Get())
        PlayAt(ParticleTypeName::coinParticle, transform(), at->position());
  }
  co_await WaitSeconds(kFinalSeconds);
}

// BeginWielding and EndWielding take this as a callback, which is why it is static and gets the
// rig as a parameter.
void PinataWieldingZone::IdleRig(BladeAnimFormat& rig, bool b) {
  rig.RotateBladeLocal(b, kIdentityRotation, kIdleTurnSeconds);
  rig.MoveBladeLocal(b, Vector3(0.f), kIdleMoveSeconds, false);
  rig.SetBladeLook(b, BladeLookDirection::Right, kIdleLookSeconds, false);
  rig.PlayAnim(b ? BladeAnimFormatAnimTypeName::Idle : BladeAnimFormatAnimTypeName::None, 1.f);
}

}  // namespace hs
