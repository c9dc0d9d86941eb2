#include "content/anim/SwordRigClips.h"

#include <string>

#include "engine/animation/ClipBuilder.h"
#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"

namespace hs::content {
namespace {

// Poses the clips pass through. Angles are Euler degrees; the blade stands along the equip
// point's +y, so a hand pitched +80 degrees points it forward.
constexpr Vector3 kIdleArmPosition{0.45f, 1.3f, 0.f};
constexpr Vector3 kIdleArmRotation{40.f, 25.f, 0.f};     // forearm down and out to the right
constexpr Vector3 kIdleHandRotation{-40.f, 0.f, -10.f};  // wrist bent back: blade up, leaning out
constexpr Vector3 kForwardArmPosition{0.25f, 1.4f, 0.1f};
constexpr Vector3 kForwardArmRotation{-5.f, -5.f, 0.f};  // forearm level, in front of the body
constexpr Vector3 kForwardHandRotation{80.f, 0.f, 0.f};  // blade pointing ahead
constexpr Vector3 kHandOnForearm{0.f, 0.f, 0.55f};
constexpr Vector3 kEquipInHand{0.f, 0.f, 0.06f};

std::shared_ptr<const AnimationClip> Idle() {
  return ClipBuilder("SwordIdle")
      .Looping()
      .Position(kSwordRigArm, {{0.f, kIdleArmPosition}, {1.f, {0.45f, 1.33f, 0.f}}, {2.f, kIdleArmPosition}})
      .Rotation(kSwordRigArm, {{0.f, kIdleArmRotation}, {1.f, {44.f, 22.f, 0.f}}, {2.f, kIdleArmRotation}})
      .Rotation(kSwordRigHand,
                {{0.f, kIdleHandRotation}, {1.f, {-36.f, 0.f, -6.f}}, {2.f, kIdleHandRotation}})
      .Build();
}

// Raises the blade from the idle pose to point ahead, overshooting a little before it holds.
std::shared_ptr<const AnimationClip> SwingForward() {
  return ClipBuilder("SwordSwingForward")
      .Position(kSwordRigArm,
                {{0.f, kIdleArmPosition}, {0.2f, {0.3f, 1.42f, 0.12f}}, {0.35f, kForwardArmPosition}})
      .Rotation(kSwordRigArm,
                {{0.f, kIdleArmRotation}, {0.2f, {-15.f, -8.f, 0.f}}, {0.35f, kForwardArmRotation}})
      .Rotation(kSwordRigHand,
                {{0.f, kIdleHandRotation}, {0.2f, {90.f, 0.f, 0.f}}, {0.35f, kForwardHandRotation}})
      .Build();
}

// From the forward pose: a short pull back, a thrust, and a small recoil.
std::shared_ptr<const AnimationClip> Stab() {
  return ClipBuilder("SwordStab")
      .Position(kSwordRigArm, {{0.f, kForwardArmPosition},
                               {0.08f, {0.25f, 1.38f, -0.15f}},
                               {0.18f, {0.2f, 1.4f, 0.45f}},
                               {0.3f, {0.22f, 1.4f, 0.35f}}})
      .Rotation(kSwordRigArm, {{0.f, kForwardArmRotation},
                               {0.08f, {0.f, -3.f, 0.f}},
                               {0.18f, {-8.f, -5.f, 0.f}},
                               {0.3f, {-6.f, -5.f, 0.f}}})
      .Rotation(kSwordRigHand,
                {{0.f, kForwardHandRotation}, {0.18f, {85.f, 0.f, 0.f}}, {0.3f, {82.f, 0.f, 0.f}}})
      .Build();
}

// From the forward pose: a wind-up to the upper right, then a sweep across to the lower left.
std::shared_ptr<const AnimationClip> Slash() {
  return ClipBuilder("SwordSlash")
      .Position(kSwordRigArm, {{0.f, kForwardArmPosition},
                               {0.1f, {0.35f, 1.5f, 0.05f}},
                               {0.28f, {0.15f, 1.3f, 0.25f}},
                               {0.4f, {0.18f, 1.32f, 0.2f}}})
      .Rotation(kSwordRigArm, {{0.f, kForwardArmRotation},
                               {0.1f, {-20.f, 45.f, 20.f}},
                               {0.28f, {10.f, -55.f, -15.f}},
                               {0.4f, {5.f, -45.f, -10.f}}})
      .Rotation(kSwordRigHand, {{0.f, kForwardHandRotation},
                                {0.1f, {70.f, 0.f, 40.f}},
                                {0.28f, {85.f, 0.f, -40.f}},
                                {0.4f, {80.f, 0.f, -30.f}}})
      .Build();
}

// Back from the forward pose to the idle loop's first pose, dipping slightly past it.
std::shared_ptr<const AnimationClip> Settle() {
  return ClipBuilder("SwordSettle")
      .Position(kSwordRigArm,
                {{0.f, kForwardArmPosition}, {0.35f, {0.46f, 1.28f, 0.f}}, {0.6f, kIdleArmPosition}})
      .Rotation(kSwordRigArm,
                {{0.f, kForwardArmRotation}, {0.35f, {44.f, 27.f, 0.f}}, {0.6f, kIdleArmRotation}})
      .Rotation(kSwordRigHand,
                {{0.f, kForwardHandRotation}, {0.35f, {-44.f, 0.f, -12.f}}, {0.6f, kIdleHandRotation}})
      .Build();
}

std::string SlotName(int slot) { return "SimpleAnimator_MasterAnim_" + std::to_string(slot); }

std::shared_ptr<const AnimatorController> MakeController() {
  using Mode = AnimatorConditionMode;
  AnimatorControllerDesc desc;
  desc.name = "SwordRig";
  desc.parameters = {{"AnimNum", AnimatorParameterType::Int},
                     {"AnimTrigger", AnimatorParameterType::Trigger},
                     {"AnimSpeed", AnimatorParameterType::Float, 1.f}};
  for (int slot = 0; slot < 2; ++slot) {
    const int other = 1 - slot;
    AnimatorState state;
    state.name = SlotName(slot);
    state.motion = ClipBuilder::Empty(SlotName(slot));
    state.speedParameter = "AnimSpeed";
    state.transitions = {{SlotName(other),
                          {{Mode::If, "AnimTrigger"}, {Mode::Equals, "AnimNum", static_cast<float>(other)}},
                          kSwordRigCrossfade}};
    desc.states.push_back(std::move(state));
  }
  auto made = AnimatorController::Create(desc);
  HS_ASSERT(made.ok(), made.error().c_str());
  return *made;
}

Transform* AddBone(const char* name, Transform* parent, Vector3 position, Vector3 rotation) {
  Transform* bone = NewGameObject(name, parent)->transform();
  bone->SetLocalPosition(position);
  bone->SetLocalRotation(Euler(rotation));
  return bone;
}

}  // namespace

const SwordRigClips& SwordRigClipSet() {
  static const SwordRigClips clips{Idle(), SwingForward(), Stab(), Slash(), Settle()};
  return clips;
}

const std::shared_ptr<const AnimatorController>& SwordRigController() {
  static const std::shared_ptr<const AnimatorController> controller = MakeController();
  return controller;
}

Transform* BuildSwordRigBones(Transform* parent) {
  Transform* root = AddBone("Root", parent, {0, 0, 0}, {0, 0, 0});
  Transform* arm = AddBone("Arm", root, kIdleArmPosition, kIdleArmRotation);
  Transform* hand = AddBone("Hand", arm, kHandOnForearm, kIdleHandRotation);
  AddBone("EquipPoint", hand, kEquipInHand, {0, 0, 0});
  return root;
}

}  // namespace hs::content
