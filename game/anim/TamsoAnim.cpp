/*
 * Blends an object between an On, an Off and an optional repeating After look. SetAnim is the
 * entry: it ignores a request for the state already held, stops the running routine, and then
 * either jumps through the plans at once or starts SwitchRoutine. Both ways go through BeginPlan,
 * which records the status and builds tamsoAnimPlayer from the current look and the plan's target.
 * trType decides which component Color and SetColor work on, so it must be set before they are
 * used.
 */
#include "game/anim/TamsoAnim.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/EventTrigger.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/WorldText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace hs {

namespace {
bool IsUiKind(TransformType type) {
  switch (type) {
    case TransformType::WorldText:
    case TransformType::UIText:
    case TransformType::EventTrigger:
    case TransformType::Button:
    case TransformType::RawImg:
    case TransformType::Image: return true;
    default: return false;
  }
}
}  // namespace

// Goes by the trType stored on the TamsoAnim and does not detect the kind anew. Null also covers
// an object without a TamsoAnim or without a RectTransform.
RectTransform* TamsoAnimUiRect(const Transform* tr) {
  if (!tr) return nullptr;
  const auto* anim = tr->GetComponent<TamsoAnim>();
  return anim && IsUiKind(anim->trType) ? tr->GetComponent<RectTransform>() : nullptr;
}

// The first match wins, so an object with both a Button and an Image counts as a Button.
// SpriteRend is not detected and comes out as ETC.
TransformType TamsoAnim::GetTransformType(const Transform* tr) {
  if (!tr) return TransformType::ETC;
  if (tr->GetComponent<MeshRenderer>()) return TransformType::MeshRend;
  if (tr->GetComponent<WorldText>()) return TransformType::WorldText;
  if (tr->GetComponent<Text>()) return TransformType::UIText;
  if (tr->GetComponent<EventTrigger>()) return TransformType::EventTrigger;
  if (tr->GetComponent<Button>()) return TransformType::Button;
  if (tr->GetComponent<RawImage>()) return TransformType::RawImg;
  if (tr->GetComponent<Image>()) return TransformType::Image;
  return TransformType::ETC;
}

// Differs from IsUiKind in WorldText alone, which is left out here; UIText does count.
bool TamsoAnim::IsContainImg() const {
  switch (trType) {
    case TransformType::UIText:
    case TransformType::EventTrigger:
    case TransformType::Button:
    case TransformType::RawImg:
    case TransformType::Image: return true;
    default: return false;
  }
}

// The type is spelled hs::Color because inside the class the plain name means this method. A
// missing component or material reads as transparent black.
hs::Color TamsoAnim::Color() const {
  const hs::Color none(0.f, 0.f, 0.f, 0.f);
  switch (trType) {
    case TransformType::MeshRend: {
      // The first material is the renderer's own instance once it has one.
      const auto* renderer = GetComponent<MeshRenderer>();
      const auto material = renderer ? renderer->sharedMaterial() : nullptr;
      return material ? material->color() : none;
    }
    case TransformType::WorldText: {
      const auto* label = GetComponent<WorldText>();
      return label ? label->color : none;
    }
    case TransformType::UIText: {
      const auto* label = GetComponent<Text>();
      return label ? label->color : none;
    }
    case TransformType::EventTrigger:
    case TransformType::Button:
    case TransformType::Image: {
      const auto* image = GetComponent<Image>();
      return image ? image->color : none;
    }
    case TransformType::RawImg: {
      const auto* image = GetComponent<RawImage>();
      return image ? image->color : none;
    }
    case TransformType::ETC:
    case TransformType::SpriteRend: break;
  }
  return none;
}

void TamsoAnim::SetColor(const hs::Color& color) {
  switch (trType) {
    case TransformType::MeshRend:
      if (auto* renderer = GetComponent<MeshRenderer>()) {
        // At run time the colour goes to the renderer's own material. Outside it the shared
        // material is edited, which changes each object that uses it.
        const auto material = isRuntime ? renderer->material() : renderer->sharedMaterial();
        if (material) material->SetColor(color);
      }
      break;
    case TransformType::WorldText:
      if (auto* label = GetComponent<WorldText>()) label->color = color;
      break;
    case TransformType::UIText:
      if (auto* label = GetComponent<Text>()) label->color = color;
      break;
    case TransformType::EventTrigger:
    case TransformType::Button:
    case TransformType::Image:
      if (auto* image = GetComponent<Image>()) image->color = color;
      break;
    case TransformType::RawImg:
      if (auto* image = GetComponent<RawImage>()) image->color = color;
      break;
    case TransformType::ETC:
    case TransformType::SpriteRend: break;
  }
}

void TamsoAnim::Awake() {
  // Set before the jump, so that a colour written from here on goes to the object's own material
  // and not to the shared one.
  isRuntime = true;
  SetAnim(false, false);
}

// Deactivation stops the blend mid-way, while the state already names its target: without this
// the object would keep a half-blended look and ignore the next request for that state.
void TamsoAnim::OnDisable() {
  // Disabling the component alone leaves the object active and is not handled here. A player
  // without a transform has not been given a plan yet, so there is no end to jump to.
  if (gameObject()->activeInHierarchy() || !tamsoAnimPlayer.initialAnimData.trData.tr) return;
  tamsoAnimPlayer.SetTransformByAccumSecond(tamsoAnimPlayer.animationSetting.animTotalSec);
}

// Takes the object's present look as the On look and derives the others from it: Off has scale 0
// and After has scale 1.05, set as absolute values and not multiplied by the captured scale. The
// closing SetAnim acts only if the status was Off.
void TamsoAnim::InitializeTamsoAnim() {
  isRuntime = false;
  useAfterAnim = false;
  trType = GetTransformType(transform());
  const TamsoAnimationData look = TamsoAnimationData::Current(*this);
  auto makePlan = [&look](AnimStatus status) {
    return AnimPlan{.animStatus = status,
                    .animationData = look,
                    .animationSetting = TamsoAnimationSetting::TamsoAnimationDefaultSetting(status)};
  };
  animPlan_on = makePlan(AnimStatus::On);
  animPlan_off = makePlan(AnimStatus::Off);
  animPlan_off.animationData.trData.localScale = Vector3(0.f);
  animPlan_after = makePlan(AnimStatus::After);
  animPlan_after.animationData.trData.localScale = Vector3(1.05f);
  SetAnim(true, false);
  Log::Debug("Reset");
}

// Returns a reference to the member, not a copy. On leaves the switch and shares the final return,
// so an unlisted value also gets the On plan.
AnimPlan& TamsoAnim::PlanOf(AnimStatus status) {
  switch (status) {
    case AnimStatus::Off: return animPlan_off;
    case AnimStatus::After: return animPlan_after;
    case AnimStatus::On: break;
  }
  return animPlan_on;
}

void TamsoAnim::SetAnim(bool b, bool usePerformance) {
  // On and After both count as shown: a show request during either is ignored, even while the On
  // blend is still running. A hide request is ignored only when the status is Off.
  if (b ? nowAnimStatus != AnimStatus::Off : nowAnimStatus == AnimStatus::Off) return;
  // The old routine must end before a new plan begins, since both would drive the same
  // tamsoAnimPlayer.
  StopRoutine(nowRoutine);
  nowRoutine.Reset();
  if (!usePerformance) {
    // A jump has no waits: the plans run to their ends inside this call.
    if (!b) {
      JumpPlan(AnimStatus::Off);
      return;
    }
    JumpPlan(AnimStatus::On);
    // The After jump starts from the finished On look and ends on the After look; it does not
    // repeat as the routine does.
    if (useAfterAnim) JumpPlan(AnimStatus::After);
    return;
  }
  // The status has not been changed yet, so a request dropped here can be made again once the
  // object is active.
  if (!gameObject()->activeInHierarchy()) return;
  nowRoutine = StartRoutine(SwitchRoutine(b));
}

void TamsoAnim::BeginPlan(AnimStatus status) {
  nowAnimStatus = status;
  // Hits are switched when the plan begins, before its delay and blend: a button being hidden
  // stops taking them at once, and one being shown takes them from the start.
  if (trType == TransformType::EventTrigger || trType == TransformType::Button)
    if (auto* image = GetComponent<Image>()) image->raycastTarget = status != AnimStatus::Off;
  AnimPlan& plan = PlanOf(status);
  // A copy, so that refreshing the curve leaves the stored plan as it was.
  TamsoAnimationSetting setting = plan.animationSetting;
  setting.RefreshTransitionCurv();
  // Starting from the current look lets a blend that interrupts another carry on from where the
  // object stands.
  tamsoAnimPlayer =
      TamsoAnimPlayer(TamsoAnimationData::Current(*this), plan.animationData, std::move(setting));
}

void TamsoAnim::JumpPlan(AnimStatus status) {
  BeginPlan(status);
  // BeginPlan has to come first, as it builds the player whose total time is used here.
  tamsoAnimPlayer.SetTransformByAccumSecond(tamsoAnimPlayer.animationSetting.animTotalSec);
}

// The After plan is awaited only once the On plan has ended, so its start look is the one On
// leaves behind.
Routine TamsoAnim::SwitchRoutine(bool b) {
  if (!b) {
    co_await PlanRoutine(AnimStatus::Off);
    co_return;
  }
  co_await PlanRoutine(AnimStatus::On);
  if (useAfterAnim) co_await PlanRoutine(AnimStatus::After);
}

// Ends when another plan has taken over; an After plan starts a new cycle each time it reaches
// its end, dropping the time left over.
Routine TamsoAnim::PlanRoutine(AnimStatus status) {
  BeginPlan(status);
  // The delay is in plain seconds and is not scaled by playSpeed. The status already names the new
  // state while it runs.
  co_await WaitSeconds(tamsoAnimPlayer.animationSetting.animDelaySec);
  // Read once, so a later change of the speed does not affect this run.
  const float speed = tamsoAnimPlayer.animationSetting.playSpeed;
  tamsoAnimPlayer.SetTransformByAccumSecond(0.f);
  for (;;) {
    if (nowAnimStatus != status) co_return;
    // At speed 2 a frame of 0.02 s moves the blend on by 0.04 s. The step is applied before the
    // end test, so the last one is shown too.
    tamsoAnimPlayer.AddTransformByAccumSecond(Time::deltaTime() * speed);
    if (tamsoAnimPlayer.AccumPerone() >= 1.f) {
      if (status != AnimStatus::After) co_return;
      // Only the time goes back to 0. The player is not rebuilt, so the next cycle starts from the
      // look taken in BeginPlan and not from the one just reached.
      tamsoAnimPlayer.accumSecond = 0.f;
    }
    co_await NextFrame();
  }
}

}  // namespace hs
