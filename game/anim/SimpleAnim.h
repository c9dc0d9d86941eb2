#pragma once
// Shows, hides and idles a UI element by replaying authored curves: a panel that pops in, a
// button that fades out, a prompt that bobs while shown. It also keeps a button or event trigger
// on the element from taking presses while it animates and while it is hidden.
//
//   GameObject* card = NewUiObject("Card", panel);   // under an inactive parent: see below
//   card->AddComponent<Image>();
//   auto* anim = card->AddComponent<SimpleAnim>();
//   anim->animCurvPlans = {popIn, popOut, bob};       // On, Off and After plans
//   ...activate...                                     // wakes hidden, with its values baked
//   anim->SetAnim(true, false);                        // pops in, then bobs while shown
//
// Each curve drives one control thing of the element: its uniform scale (x and y; z stays 1),
// the alpha of its graphic, or one axis of its position (the graphic's anchored position, or the
// local position for an element without a graphic). The graphic is the element's Text, else its
// Image, else its RawImage.
//
// At wake-up the element jumps to its shown resting look, bakes every plan's start and end values
// from it, then jumps to its hidden resting look with input blocked; so author the plans before
// the element first wakes (a template, or an object activated afterwards), or call
// SetEndStatusAndBake and SetStartStatus once they are set. Plans, curves and clocks are plain
// data; routines run on the element's own object, frame time is the smoothed frame time.

#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/EventTrigger.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "game/anim/AnimCurvPlan.h"

namespace hs {

class SimpleAnim final : public ComponentT<SimpleAnim> {
 public:
  using Situation = AnimCurv_SituationEnum;
  using ControlThing = AnimCurv_ControlThingEnum;

  // Shows or hides the element. A request equal to the current state is ignored, except on an
  // element with only an On plan, which replays it every time. The running animation is stopped
  // and the new one starts from its plan's start values (blended over 0.15 s when useSmooth),
  // after the plan's whole-second delay. Input stays blocked until a show ends. An element that is
  // not active in the hierarchy ignores the request and keeps its state.
  void SetAnim(bool isOn, bool useSmooth);

  // Instant switches, stopping any running animation. The hidden resting look is (Off, 1): the end
  // of the hiding curves; for an only-On element (On, 0), for an only-After element (After, 0).
  // The shown resting look is (Off, 0), (On, 1) or (After, 1) in the same way.
  void SetStartStatus();  // hidden, input blocked
  void SetEndStatus();    // shown, input allowed
  // SetEndStatus, then stores every plan's start and end values (curve values at 0 and 1, and for
  // control things without a curve the shown resting value). A curve of speed 0 gets speed 3.
  void SetEndStatusAndBake();

  // Writes a plan's curves at a normalised time (authoring previews).
  void PreviewAnimStart(Situation situation, float time);
  void PreviewAnimStart(Situation situation, bool useEndValue) {
    PreviewAnimStart(situation, useEndValue ? 1.f : 0.f);
  }

  // The first plan for the situation, or nullptr.
  AnimCurvPlan* GetAnimCurvPlan(Situation situation);
  const AnimCurvPlan* GetAnimCurvPlan(Situation situation) const;
  bool IsContainSituationEnum(Situation situation) const { return GetAnimCurvPlan(situation) != nullptr; }
  bool IsOnlyOnAnim() const;
  bool IsOnlyAfterAnim() const;

  Button* ThisButton() const { return GetComponent<Button>(); }
  EventTrigger* ThisEventTrigger() const { return GetComponent<EventTrigger>(); }
  bool IsContainButton() const { return ThisButton() != nullptr; }
  bool IsContainEventTrigger() const { return ThisEventTrigger() != nullptr; }

  // Reading and writing control things; the curve writers evaluate at `time` (0..1).
  float GetNowStandardValue(ControlThing controlThing) const;
  void MakeAnimCurvTr(ControlThing controlThing, float value);
  void InitializeTrByStandardValue(const std::vector<StandardValue>& values);
  void UpdateThisAnimCurv(const AnimCurvInfo& curve, float time) {
    MakeAnimCurvTr(curve.animCurv_controlThing, curve.animCurv.Evaluate(time));
  }
  void UpdateAnimCurvPlan(const AnimCurvPlan& plan, float time);

  // Authoring: gives the `to` plan (made when missing) copies of the `from` plan's curves, their
  // key values mirrored when isReversedCopy; the copies start at clock 0 and speed 0.
  void ReplaceAnimPlan(Situation from, Situation to, bool isReversedCopy);
  void CopyAnimCurvPlanReversed() { ReplaceAnimPlan(Situation::On, Situation::Off, true); }

  void Awake() override;
  void Start() override;
  // A show or hide cut short by deactivation jumps to its end state.
  void OnDisable() override;
  void OnDestroy() override;
  void VisitRefs(RefVisitor& v) override { v(tr, img, rawImg, textLabel, nowAnimRoutine); }

  // Content.
  std::vector<AnimCurvPlan> animCurvPlans;  // the first plan of each situation is used

  // State, refreshed from the object at the start of every switch.
  Ref<Transform> tr;
  Ref<Image> img;
  Ref<RawImage> rawImg;
  Ref<Text> textLabel;
  bool isContainTextLabel = false;
  bool isContainImage = false;
  bool isContainRawImage = false;
  RoutineHandle nowAnimRoutine;
  bool isOn = false;            // the state last requested and accepted
  bool isAnimChanging = false;  // a show or hide animation is running

 private:
  void RefreshGraphic();
  Graphic* graphic() const;
  // Only for elements with a button or event trigger: whether its Image takes pointer hits.
  void SetInputAllowed(bool allowed);
  // Writes the plan's curves at `time`; logs and changes nothing when there is no such plan.
  void ApplyPlanAt(Situation situation, float time);
  void StopAnim();
  // Writes every curve at its clock after advancing it by dt; true when all reached 1.
  bool AdvancePlan(AnimCurvPlan& plan, float dt);

  Routine ShowHideRoutine(bool show, bool useSmooth);
  // Sets the plan's clocks to 0, writes its start values and delay, then plays it to the end.
  Routine PlayPlanRoutine(Situation situation, bool useSmooth);
  Routine IdleLoopRoutine();
  Routine SmoothChangeRoutine(std::vector<StandardValue> target, float totalSec);
};

}  // namespace hs
