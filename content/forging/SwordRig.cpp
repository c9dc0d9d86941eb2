/*
 * Assembles the template of the rig that holds the sword: bones, blade poses, animator and clip
 * lists. The bones come first, because the two look poses are placed relative to the hand, and the
 * equip point is then moved onto the Right pose. The BladeAnimFormat component finally receives
 * the transforms, the clip player and the clips for each animation type.
 */
#include "content/forging/SwordRig.h"

#include "content/anim/SwordRigClips.h"
#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "game/model/BladeAnimFormat.h"
#include "game/model/SimpleAnimator.h"

namespace hs::content {
namespace {

// Where the hand holds the blade: its grip, just below the handle point at blade x = -2.4.
constexpr float kGripFromBladeOrigin = 2.75f;
const Quaternion kBladeAlongUp = Euler(0.f, 0.f, 90.f);  // blade +x onto +y

}  // namespace

GameObject* BuildSwordRigTemplate(Transform* templates) {
  GameObject* rigObject = NewGameObject("Blade Anim Format", templates);
  Transform* root = BuildSwordRigBones(rigObject->transform());
  // The names must match the bones that BuildSwordRigBones makes, or the lookup fails.
  Transform* hand = rigObject->transform()->Find(root->gameObject()->name())->Find("Arm")->Find("Hand");
  Transform* equip = hand->Find("EquipPoint");

  Transform* right = NewGameObject("Look : Right", hand)->transform();
  // The quarter turn makes the grip offset (0, 2.75, 0), so the blade's origin lies 2.75 along the
  // hand's y from the equip point and the grip at blade x -2.75 falls on that point. This reads
  // the equip point's original position, so it has to run before that is overwritten below.
  right->SetLocalPosition(kBladeAlongUp * Vector3(kGripFromBladeOrigin, 0.f, 0.f) + equip->localPosition());
  right->SetLocalRotation(kBladeAlongUp);
  // Forward: the same hold, turned so the blade runs along the rig's up axis from the hand.
  Transform* forward = NewGameObject("Look : Forward", hand)->transform();
  const Quaternion inRig = kBladeAlongUp;
  // Set in world space to cancel whatever turn the arm and hand have at build time. The result is
  // stored relative to the hand, so it lines up with the rig's up axis for that arm pose.
  forward->SetRotation(rigObject->transform()->rotation() * inRig);
  forward->SetPosition(hand->position() + rigObject->transform()->rotation() *
                                              (inRig * Vector3(kGripFromBladeOrigin, 0.f, 0.f)));
  // The equip point starts in the Right pose.
  equip->SetLocalPosition(right->localPosition());
  equip->SetLocalRotation(right->localRotation());

  auto* animator = rigObject->AddComponent<Animator>();
  animator->SetController(SwordRigController());
  auto* player = rigObject->AddComponent<SimpleAnimator>();
  auto* rig = rigObject->AddComponent<BladeAnimFormat>();
  rig->equipTr = equip;
  rig->mainBone = root;
  rig->simpleAnimator = player;
  const SwordRigClips& clips = SwordRigClipSet();
  using Type = BladeAnimFormatAnimTypeName;
  // A type can list several clips: both wielding types pair their strike with the same settle
  // clip, while idle has one.
  rig->bladeAnimFormatAnimPlans = {{Type::Idle, {clips.idle}},
                                   {Type::Wielding, {clips.slash, clips.settle}},
                                   {Type::WieldingQuick, {clips.stab, clips.settle}}};
  rig->bladeLookPlans = {{BladeLookDirection::Right, right}, {BladeLookDirection::Forward, forward}};
  return rigObject;
}

}  // namespace hs::content
