/*
 * Plays an element's plans by writing curve values into its scale, alpha and position, with one
 * top-level routine at a time. SetAnim stops the old routine and starts ShowHideRoutine, which
 * plays the On or Off plan and then, while the element is shown, idles on the After plan. The
 * clocks are stored in the plans, so each play resets them first. Baking has to come before the
 * first play, because a play begins from the baked start values and a curve of speed 0 would never
 * complete.
 */
#include "game/anim/SimpleAnim.h"

#include <algorithm>

#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/MathTypes.h"

namespace hs {

namespace {
constexpr float kSmoothChangeSec = 0.15f;
// Curve lengths per second, so a curve authored without a speed takes about 0.33 s.
constexpr float kBakedSpeedForZero = 3.f;
constexpr int kControlThingCount = static_cast<int>(AnimCurv_ControlThingEnum::Count);

AnimCurv_ControlThingEnum ControlThingAt(int i) { return static_cast<AnimCurv_ControlThingEnum>(i); }
}  // namespace

// The order matters: baking reads the shown look and leaves the element in it, and only then may
// SetStartStatus hide it.
void SimpleAnim::Awake() {
  SetEndStatusAndBake();
  SetStartStatus();
}

// An After-only element starts idling by itself. ShowHideRoutine finds no On plan to play, so it
// goes straight on to the After plan.
void SimpleAnim::Start() {
  if (IsOnlyAfterAnim()) SetAnim(true, false);
}

// Deactivation stops the routine mid-way; left there, the element would keep a half-played look
// with input blocked and ignore the next request for the state it already has.
void SimpleAnim::OnDisable() {
  // Only an unfinished show or hide is settled here. While idling, isAnimChanging is already false
  // and the pose is left alone, as it is when just the component is disabled on an active object.
  if (!isAnimChanging || gameObject()->activeInHierarchy()) return;
  if (isOn) {
    SetEndStatus();
  } else {
    SetStartStatus();
  }
}

void SimpleAnim::OnDestroy() {
  // The object is going: only the state is settled, nothing is animated any more.
  StopAnim();
  isOn = false;
}

void SimpleAnim::RefreshGraphic() {
  tr = transform();
  textLabel = GetComponent<Text>();
  img = GetComponent<Image>();
  rawImg = GetComponent<RawImage>();
  isContainTextLabel = static_cast<bool>(textLabel);
  isContainImage = static_cast<bool>(img);
  isContainRawImage = static_cast<bool>(rawImg);
}

Graphic* SimpleAnim::graphic() const {
  if (Text* text = textLabel.Get()) return text;
  if (Image* image = img.Get()) return image;
  return rawImg.Get();
}

AnimCurvPlan* SimpleAnim::GetAnimCurvPlan(Situation situation) {
  for (AnimCurvPlan& plan : animCurvPlans)
    if (plan.animCurv_situationEnum == situation) return &plan;
  return nullptr;
}

const AnimCurvPlan* SimpleAnim::GetAnimCurvPlan(Situation situation) const {
  for (const AnimCurvPlan& plan : animCurvPlans)
    if (plan.animCurv_situationEnum == situation) return &plan;
  return nullptr;
}

bool SimpleAnim::IsOnlyOnAnim() const {
  return IsContainSituationEnum(Situation::On) && !IsContainSituationEnum(Situation::Off) &&
         !IsContainSituationEnum(Situation::After);
}

bool SimpleAnim::IsOnlyAfterAnim() const {
  return IsContainSituationEnum(Situation::After) && !IsContainSituationEnum(Situation::On) &&
         !IsContainSituationEnum(Situation::Off);
}

// Mirrors MakeAnimCurvTr. Scale is read from x alone because the writer gives x and y the same
// value. Properties the writer ignores get a fixed answer: alpha is 1 without a graphic, and
// PositionZ is 0 with one.
float SimpleAnim::GetNowStandardValue(ControlThing controlThing) const {
  const Graphic* g = graphic();
  const RectTransform* rect = g ? g->rectTransform() : nullptr;
  const Transform* t = transform();
  switch (controlThing) {
    case ControlThing::LocalScale: return t->localScale().x;
    case ControlThing::Alpha: return g ? g->color.a : 1.f;
    case ControlThing::PositionX: return rect ? rect->anchoredPosition().x : t->localPosition().x;
    case ControlThing::PositionY: return rect ? rect->anchoredPosition().y : t->localPosition().y;
    case ControlThing::PositionZ: return g ? 0.f : t->localPosition().z;
    case ControlThing::Count: break;
  }
  return 0.f;
}

// Each position case writes its own axis and keeps the others, so X and Y curves can run in the
// same frame without undoing each other.
void SimpleAnim::MakeAnimCurvTr(ControlThing controlThing, float value) {
  Graphic* g = graphic();
  RectTransform* rect = g ? g->rectTransform() : nullptr;
  Transform* t = transform();
  switch (controlThing) {
    case ControlThing::LocalScale: t->SetLocalScale({value, value, 1.f}); break;
    case ControlThing::Alpha:
      if (g) g->color.a = value;
      break;
    case ControlThing::PositionX:
      if (rect) {
        rect->SetAnchoredPosition({value, rect->anchoredPosition().y});
      } else {
        const Vector3 p = t->localPosition();
        t->SetLocalPosition({value, p.y, p.z});
      }
      break;
    case ControlThing::PositionY:
      if (rect) {
        rect->SetAnchoredPosition({rect->anchoredPosition().x, value});
      } else {
        const Vector3 p = t->localPosition();
        t->SetLocalPosition({p.x, value, p.z});
      }
      break;
    case ControlThing::PositionZ:
      if (!g) {
        const Vector3 p = t->localPosition();
        t->SetLocalPosition({p.x, p.y, value});
      }
      break;
    case ControlThing::Count: break;
  }
}

void SimpleAnim::InitializeTrByStandardValue(const std::vector<StandardValue>& values) {
  for (const StandardValue& value : values) MakeAnimCurvTr(value.controlThingEnums, value.standardValue);
}

// Evaluates at the given time and leaves the curves' own clocks alone.
void SimpleAnim::UpdateAnimCurvPlan(const AnimCurvPlan& plan, float time) {
  for (const AnimCurvInfo& curve : plan.animCurvInfos) UpdateThisAnimCurv(curve, time);
}

void SimpleAnim::ApplyPlanAt(Situation situation, float time) {
  const AnimCurvPlan* plan = GetAnimCurvPlan(situation);
  if (!plan) {
    Log::Debug(name(), " 이 이상");
    return;
  }
  UpdateAnimCurvPlan(*plan, time);
}

void SimpleAnim::PreviewAnimStart(Situation situation, float time) {
  RefreshGraphic();
  ApplyPlanAt(situation, time);
}

// The early return keeps the authored raycastTarget of a purely decorative Image.
void SimpleAnim::SetInputAllowed(bool allowed) {
  if (!IsContainButton() && !IsContainEventTrigger()) return;
  if (Image* image = img.Get()) image->raycastTarget = allowed;
}

// Leaves isOn, the clocks and the current look untouched; callers settle those themselves.
void SimpleAnim::StopAnim() {
  StopRoutine(nowAnimRoutine);
  nowAnimRoutine.Reset();
  isAnimChanging = false;
}

void SimpleAnim::SetStartStatus() {
  RefreshGraphic();
  // A routine left running would overwrite the resting look on its next frame.
  StopAnim();
  if (IsOnlyOnAnim()) {
    ApplyPlanAt(Situation::On, 0.f);
  } else if (IsOnlyAfterAnim()) {
    ApplyPlanAt(Situation::After, 0.f);
  } else {
    ApplyPlanAt(Situation::Off, 1.f);
  }
  isOn = false;
  SetInputAllowed(false);
}

void SimpleAnim::SetEndStatus() {
  RefreshGraphic();
  StopAnim();
  if (IsOnlyOnAnim()) {
    ApplyPlanAt(Situation::On, 1.f);
  } else if (IsOnlyAfterAnim()) {
    ApplyPlanAt(Situation::After, 1.f);
  } else {
    // The hiding curves begin at the shown look: a fade from alpha 1 to 0 gives 1 here and 0 in
    // SetStartStatus.
    ApplyPlanAt(Situation::Off, 0.f);
  }
  isOn = true;
  SetInputAllowed(true);
}

void SimpleAnim::SetEndStatusAndBake() {
  // The element must be in its shown look before baking, since GetNowStandardValue supplies the
  // values of control things without a curve.
  SetEndStatus();
  for (AnimCurvPlan& plan : animCurvPlans)
    for (AnimCurvInfo& curve : plan.animCurvInfos)
      if (curve.playSpeedPerone <= 0.f) curve.playSpeedPerone = kBakedSpeedForZero;
  auto bake = [this](const AnimCurvPlan& plan, float time) {
    std::vector<StandardValue> values;
    values.reserve(kControlThingCount);
    for (int i = 0; i < kControlThingCount; ++i) {
      const ControlThing thing = ControlThingAt(i);
      const AnimCurvInfo* curve = plan.GetAnimCurvInfo(thing);
      // A show that animates only scale thus still restores an alpha the Off plan had faded to 0,
      // because its start values hold the shown alpha.
      values.push_back({thing, curve ? curve->animCurv.Evaluate(time) : GetNowStandardValue(thing)});
    }
    return values;
  };
  for (AnimCurvPlan& plan : animCurvPlans) plan.standardValues_start = bake(plan, 0.f);
  for (AnimCurvPlan& plan : animCurvPlans) plan.standardValues_end = bake(plan, 1.f);
}

void SimpleAnim::ReplaceAnimPlan(Situation from, Situation to, bool isReversedCopy) {
  const AnimCurvPlan* source = GetAnimCurvPlan(from);
  if (!source) {
    Log::Warning(name(), " : 복사할 애니메이션 플랜이 없습니다");
    return;
  }
  // The copies are complete before the list is touched: emplace_back may move the plans and leave
  // `source` dangling, and `from` may equal `to`.
  std::vector<AnimCurvInfo> copies;
  for (const AnimCurvInfo& curve : source->animCurvInfos)
    copies.push_back({curve.animCurv_controlThing, CopyAnimCurv(curve.animCurv, isReversedCopy), 0.f, 0.f});
  AnimCurvPlan* target = GetAnimCurvPlan(to);
  if (!target) {
    target = &animCurvPlans.emplace_back();
    target->animCurv_situationEnum = to;
  }
  // The new curves have speed 0 and the plan's baked values are not updated here, so
  // SetEndStatusAndBake has to run before this plan is played.
  target->animCurvInfos = std::move(copies);
}

void SimpleAnim::SetAnim(bool request, bool useSmooth) {
  RefreshGraphic();
  if (!IsOnlyOnAnim() && isOn == request) return;
  StopAnim();
  if (!gameObject()->activeInHierarchy()) return;
  // isOn is set by the routine, so a request dropped above for an inactive object can be repeated
  // later.
  nowAnimRoutine = StartRoutine(ShowHideRoutine(request, useSmooth));
}

// The clock moves before the write: at speed 4 and dt 0.1 it reads 0.4, 0.8, then 1.2 and
// completes. Faster curves keep advancing until the slowest is done, and a plan without curves
// completes on the first call.
bool SimpleAnim::AdvancePlan(AnimCurvPlan& plan, float dt) {
  for (AnimCurvInfo& curve : plan.animCurvInfos) {
    curve.deltimePerone += dt * curve.playSpeedPerone;
    MakeAnimCurvTr(curve.animCurv_controlThing, curve.Evaluate());
  }
  return plan.IsAllAnimCurvsCompleted();
}

Routine SimpleAnim::ShowHideRoutine(bool show, bool useSmooth) {
  // Set before the animation, so a repeated request is ignored while it runs and the opposite one
  // can interrupt it.
  isOn = show;
  isAnimChanging = true;
  SetInputAllowed(false);
  co_await PlayPlanRoutine(show ? Situation::On : Situation::Off, useSmooth);
  isAnimChanging = false;
  // Has to precede the reset below, or an only-On element would end its show with input blocked.
  SetInputAllowed(isOn);
  if (IsOnlyOnAnim()) isOn = false;  // so that the next request plays again
  const AnimCurvPlan* after = GetAnimCurvPlan(Situation::After);
  if (!isOn || !after) co_return;
  if (after->useInfiniteLoop) {
    while (isOn) co_await IdleLoopRoutine();
  } else {
    for (int count = 0, limit = after->loopingCount; isOn && count < limit; ++count)
      co_await IdleLoopRoutine();
  }
}

// The plan is looked up again after every wait: the component outlives its routines, but its
// plan list is content that may be edited in between.
Routine SimpleAnim::PlayPlanRoutine(Situation situation, bool useSmooth) {
  AnimCurvPlan* plan = GetAnimCurvPlan(situation);
  if (!plan) co_return;
  // The clocks keep their values from the last play; without the reset a replay would complete on
  // its first step.
  plan->MakeAllAnimCurvDeltimePerone(0.f);
  if (useSmooth) {
    co_await SmoothChangeRoutine(plan->standardValues_start, kSmoothChangeSec);
    if (!(plan = GetAnimCurvPlan(situation))) co_return;
  }
  // Written before the delay, so an element that grows from scale 0 stays invisible while it
  // waits.
  InitializeTrByStandardValue(plan->standardValues_start);
  co_await WaitSeconds(static_cast<float>(situation == Situation::On ? plan->onDelaySec : plan->offDelaySec));
  for (;;) {
    plan = GetAnimCurvPlan(situation);
    if (!plan || AdvancePlan(*plan, Time::smoothDeltaTime())) co_return;
    co_await NextFrame();
  }
}

// Repeats the After curves for as long as the element stays shown.
Routine SimpleAnim::IdleLoopRoutine() {
  if (AnimCurvPlan* plan = GetAnimCurvPlan(Situation::After)) plan->MakeAllAnimCurvDeltimePerone(0.f);
  for (;;) {
    AnimCurvPlan* plan = GetAnimCurvPlan(Situation::After);
    if (!plan) co_return;
    for (AnimCurvInfo& curve : plan->animCurvInfos) {
      curve.deltimePerone += Time::smoothDeltaTime() * curve.playSpeedPerone;
      MakeAnimCurvTr(curve.animCurv_controlThing, curve.Evaluate());
      // Each curve restarts on its own: at speeds 1 and 2 they repeat about every 1 s and 0.5 s.
      // The overshoot is dropped, so 1.2 becomes 0 and not 0.2.
      if (curve.AnimCurvCompleted()) curve.deltimePerone = 0.f;
    }
    if (!isOn) co_return;
    co_await NextFrame();
  }
}

// The target list is taken by value, so edits to the plan during the blend cannot invalidate it.
Routine SimpleAnim::SmoothChangeRoutine(std::vector<StandardValue> target, float totalSec) {
  float from[kControlThingCount];
  // Captured once, so the blend runs linearly from the look at the start and not from values it
  // has already moved.
  for (int i = 0; i < kControlThingCount; ++i) from[i] = GetNowStandardValue(ControlThingAt(i));
  // The index doubles as the control thing, so the list must be in enum order. A shorter one, such
  // as the empty list of an unbaked plan, blends only the entries it has.
  const int count = std::min(kControlThingCount, static_cast<int>(target.size()));
  float clock = 0.f;
  for (;;) {
    clock += Time::smoothDeltaTime();
    // The clamp makes the last write land on the target: at clock 0.16 of 0.15 s, k is 1 and not
    // 1.07.
    const float k = Clamp01(clock / totalSec);
    for (int i = 0; i < count; ++i)
      MakeAnimCurvTr(ControlThingAt(i),
                     from[i] + (target[static_cast<size_t>(i)].standardValue - from[i]) * k);
    if (clock > totalSec) co_return;
    co_await NextFrame();
  }
}

}  // namespace hs
