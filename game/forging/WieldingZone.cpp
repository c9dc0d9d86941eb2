/*
 * Runs the step in which the held sword cuts a series of dummies. StepRoutine sets up the rig and
 * blade, then calls WieldingFrame each frame, while MoveDummyRoutine brings in the dummies beside
 * it. They talk through flags: CutAlongSweep marks a dummy dead, MoveDummyRoutine waits for that
 * before sending the next, and isAllDummyCleared tells WieldingFrame to close the step. Cuts go
 * out through CuttingManager, and their pieces come back to WhenCreatedObjs.
 */
#include "game/forging/WieldingZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/cutting/CuttableTarget.h"
#include "engine/cutting/SwipeCutter.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Platform.h"
#include "game/anim/StaticMethod.h"
#include "game/anim/TamsoTransform.h"
#include "game/common/GameFlow.h"
#include "game/common/LayerManager.h"
#include "game/effects/ParticleManager.h"
#include "game/effects/SoundManager.h"
#include "game/forging/CuttingManager.h"
#include "game/forging/Dummy.h"
#include "game/forging/ForgingHelpers.h"
#include "game/forging/WieldingSetUp.h"
#include "game/items/ResourceManager.h"
#include "game/model/Blade.h"
#include "game/model/BladeAnimFormat.h"
#include "game/model/LevelStage.h"

namespace hs {
namespace {

LayerMask CuttingMask() {
  const LayerManager* layers = LayerManager::Instance();
  // Without a layer manager the mask is empty, so the line of sight finds nothing.
  return layers ? layers->cuttingLayerMask : 0u;
}

// The enabled cutting target on the hit object or below it.
CuttableTarget* CuttableOn(GameObject* hitObject) {
  for (CuttableTarget* target : hitObject->GetComponentsInChildren<CuttableTarget>())
    if (target->IsCuttable()) return target;
  return nullptr;
}

}  // namespace

void WieldingZone::Awake() { stageManager = LevelStage::Instance(); }

void WieldingZone::InitializeZone() {
  nowCreatedObjs.clear();
  SetTutorialWielding(-1);
}

void WieldingZone::ConsistZone() {
  BladeAnimFormat* rig = SpawnBladeRig(bladeAnimFormatSpawnTr.Get());
  if (!rig) {
    Log::Error("wielding: the resource registry has no blade rig template");
    return;
  }
  nowBladeAnimFormat = rig;
}

Routine WieldingZone::StepRoutine(StepContext /*context*/) {
  // The zone's own routine: the rig and the blade are read again after every wait.
  ConsistZone();
  // When ConsistZone made no rig, this comes back empty too, and the step ends before any dummy is
  // sent.
  Ref<Blade> blade = HandBladeToRig(stageManager.Get(), nowBladeAnimFormat.Get(), "wielding");
  if (!blade) co_return;
  if (CuttingManager* cutting = CuttingManager::Instance())
    if (SwipeCutter* cutter = cutting->mouseBehaviour.Get()) cutter->piecesReceiver = this;
  co_await blade->MoveBlade(Vector3(0.f), kIdentityRotation, kHandOverSpeed, true);

  // The blade may have gone during the move, and the next line dereferences it.
  if (!blade) co_return;
  bladeTipTr = BeginWielding(*this, *blade.Get(), nowBladeAnimFormat, swipe, &IdleRig, followRoutine);
  dummyRoutine = StartRoutine(MoveDummyRoutine());
  for (;;) {
    // WieldingFrame dereferences the tip unchecked, so this test must come first on every pass.
    if (!bladeTipTr) co_return;
    if (WieldingFrame()) break;
    co_await NextFrame();
  }
  Log::Debug("wielding: every dummy is cut");
}

bool WieldingZone::WieldingFrame() {
  Transform* tip = bladeTipTr.Get();
  Blade* blade = stageManager ? stageManager->NowBlade() : nullptr;
  // Tested before the finger is read, so the closing frame makes no further cut.
  if (isAllDummyCleared) {
    StopRoutine(dummyRoutine);
    EndWielding(*this, nowBladeAnimFormat.Get(), blade, swipe, &IdleRig, followRoutine);
    return true;
  }
  if (swipe.FingerFrame(*tip, blade, kCutThreshold, "wielding")) CutAlongSweep(*tip);
  return false;
}

void WieldingZone::CutAlongSweep(Transform& tip) {
  const Vector3 across = Vector3(swipe.drag.x, swipe.drag.y, 0.f);
  // Normalizing a zero drag would give NaN, so the streak then points straight up.
  const Vector3 streak = glm::length(across) > 0.f ? glm::normalize(across) : Vector3(0.f, 1.f, 0.f);
  // Every target on the line is cut along the same segment; it starts again once they all are.
  const Vector3 start = swipe.tipStart, end = swipe.TipTarget();
  bool struck = false;
  for (const RaycastHit& hit : swipe.LineOfSight(tip, CuttingMask())) {
    GameObject* hitObject = hit.gameObject();
    CuttableTarget* target = hitObject ? CuttableOn(hitObject) : nullptr;
    if (!target) continue;
    if (GameFlow* game = GameFlow::Instance()) game->CameraShake(kCutShakeRadius, kCutShakeSeconds);
    Haptics::SelectionTick();
    if (ParticleManager* particles = ParticleManager::Instance())
      particles->PlaySwordParticle(transform(), hit.point, streak);
    GameObject* targetObject = target->gameObject();
    if (CuttingManager* cutting = CuttingManager::Instance()) cutting->Cut(target, start, end);
    // A cut replaces the target by its pieces and hides it. A refused one (a sweep mostly in depth,
    // a degenerate slice) leaves the dummy standing whole, so it is not counted as done.
    Dummy* dummy = targetObject->GetComponent<Dummy>();
    // RefusedCut is reached only if the target is still active after the cut, so a successful cut
    // never adds to the refusal count.
    const bool gone = !targetObject->activeSelf() || (dummy && RefusedCut(*dummy, *target));
    if (gone) {
      if (SoundManager* sound = SoundManager::Instance()) sound->Play(SoundName::Cut);
      if (dummy) dummy->isDead = true;
    }
    // The active state is read again because RefusedCut may have cut or hidden the dummy since;
    // the sound follows the final outcome.
    PlaySound(targetObject->activeSelf() ? SoundName::DummyHit : SoundName::DummyBreak);
    struck = true;
  }
  // Without the restart, the same long segment would strike again on the next held frame. A miss
  // leaves it growing.
  if (struck) swipe.RestartSegment();
}

bool WieldingZone::RefusedCut(Dummy& dummy, CuttableTarget& target) {
  // The first and second refusals return here; the third goes on to the forced break.
  if (++dummy.refusedCuts < kRefusalsBeforeBreak) return false;
  GameObject* object = dummy.gameObject();
  Log::Warning("wielding: '", object->name(), "' refused ", dummy.refusedCuts,
               " cuts; it breaks along its middle");
  const MeshRenderer* look = object->GetComponent<MeshRenderer>();
  const Bounds bounds = look ? look->bounds() : Bounds(object->transform()->position(), Vector3(0.f));
  // The segment runs level through the centre: with a half-width of 0.5 it spans 1.5 units to each
  // side.
  const Vector3 across(bounds.extents.x + kBreakOverhang, 0.f, 0.f);
  if (CuttingManager* cutting = CuttingManager::Instance())
    cutting->Cut(&target, bounds.center - across, bounds.center + across);
  if (object->activeSelf()) {
    Log::Warning("wielding: '", object->name(), "' cannot be cut at all; it is put away whole");
    object->SetActive(false);
  }
  return true;
}

Routine WieldingZone::MoveDummyRoutine() {
  isAllDummyCleared = false;
  const ResourceManager* resources = ResourceManager::Instance();
  std::vector<Ref<GameObject>> templates =
      resources ? resources->dummyTemplates : std::vector<Ref<GameObject>>{};
  // Only the first slot is tested here. If the slot drawn below is empty, the loop breaks at once
  // and the step still ends.
  if (templates.empty() || !templates.front()) {
    // Nothing to cut: the step must still end.
    Log::Error("wielding: the resource registry has no dummy templates");
    isAllDummyCleared = true;
    co_return;
  }
  // Drawn once, outside the loop, so all the dummies of one step are copies of the same template.
  const Ref<GameObject> chosen =
      templates[static_cast<size_t>(Random::Range(0, static_cast<int>(templates.size())))];
  for (int i = 0; i < kDummyCount; ++i) {
    nowDummyIndex = i;
    const GameObject* original = chosen.Get();
    if (!original) break;
    GameObject* copy = Instantiate(original, dummySpawnTr.Get());
    copy->transform()->SetLocalPosition(
        {kDummySideOffset * static_cast<float>(StaticMethod::RandomBoolInt()), 0.f, 0.f});
    copy->transform()->SetLocalRotation(kIdentityRotation);
    StaticMethod::SetLayerRecursivelyFromMask(copy, static_cast<int>(CuttingMask()));
    Ref<CuttableTarget> target = copy->GetComponentInChildren<CuttableTarget>(true);
    Ref<Dummy> dummy = copy->GetComponent<Dummy>();
    // Disabled while it slides in, so CuttableOn passes it over; it is enabled once the travel
    // time is up. Target and dummy are held as Refs because they are used across waits.
    if (CuttableTarget* t = target.Get()) t->SetEnabled(false);
    StaticMethod::TamsoTr(copy->transform())
        ->SetPos(true, Vector3(0.f), kDummyTravelTime, 0.f, CurvName::EaseOut);
    co_await WaitSeconds(kDummyTravelTime);
    if (CuttableTarget* t = target.Get()) t->SetEnabled(true);
    // A dummy that is gone counts as done, or the step could never end.
    while (dummy && !dummy->isDead) co_await NextFrame();
    // This pause follows the last dummy as well, leaving its pieces a second in view before the
    // flag ends the step.
    co_await WaitSeconds(kPauseAfterCut);
  }
  isAllDummyCleared = true;
}

// BladeFollowRoutine calls this with false on each held frame and with true on release. Only true
// sets the look to the right, so a held frame leaves the forward look from the press alone.
void WieldingZone::IdleRig(BladeAnimFormat& rig, bool b) {
  rig.RotateBladeLocal(b, kIdentityRotation, kIdleTurnSeconds);
  rig.MoveBladeLocal(b, Vector3(0.f), kIdleMoveSeconds, false);
  if (b) rig.SetBladeLook(true, BladeLookDirection::Right, kIdleLookSeconds, false);
  rig.PlayAnim(b ? BladeAnimFormatAnimTypeName::Idle : BladeAnimFormatAnimTypeName::None, 1.f);
}

void WieldingZone::WhenCreatedObjs(const std::vector<GameObject*>& createdObjs) {
  // The list is replaced, not extended: it holds the pieces of the latest cut only.
  nowCreatedObjs.assign(createdObjs.begin(), createdObjs.end());
  const int cutting = static_cast<int>(CuttingMask());
  for (GameObject* piece : createdObjs) {
    if (!piece) continue;
    StaticMethod::SetLayerRecursivelyFromMask(piece, cutting);
    piece->transform()->SetParent(transform(), true);
    const MeshRenderer* look = piece->GetComponentInChildren<MeshRenderer>();
    const float m = look ? glm::length(look->bounds().extents * 2.f) : 0.f;
    Log::Debug("Magnitude", m);
    Rigidbody* body = piece->GetComponentInChildren<Rigidbody>();
    if (!body) continue;
    // A diagonal of 1.5 is half of kPieceSizeForMaxMass and gives 0.005 + 1.195 * 0.5 = 0.6025.
    // From 3 upwards the mass stays at 1.2, and a piece without a renderer gets the minimum.
    body->SetMass(kPieceMassMin + (kPieceMassMax - kPieceMassMin) * Clamp01(m / kPieceSizeForMaxMass));
    // The last dummy's halves are only nudged apart: they fall where it stood, so the step's last
    // picture shows the cut.
    const float k = nowDummyIndex + 1 == kDummyCount ? kLastThrow : 1.f;
    const float a = Random::Range(kPieceThrowUp.x, kPieceThrowUp.y),
                b = Random::Range(kPieceThrowSideways.x, kPieceThrowSideways.y),
                c = Random::Range(kPieceThrowForwards.x, kPieceThrowForwards.y);
    // An impulse changes speed by its size over the mass, so the mass is set first and light
    // pieces fly faster: 2 upwards gives a mass of 0.5 a speed of 4. For the last dummy that
    // impulse is 0.4.
    body->AddForce((Vector3(0.f, 1.f, 0.f) * a + Vector3(1.f, 0.f, 0.f) * b + Vector3(0.f, 0.f, 1.f) * c) * k,
                   ForceMode::Impulse);
    body->AddTorque(StaticMethod::RandomVec() * kPieceSpin * k, ForceMode::Impulse);
  }
}

}  // namespace hs
