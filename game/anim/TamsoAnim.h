#pragma once
// Moves an object between three stored looks: On (shown), Off (hidden) and After (an idle look
// it swings to and back from while shown). Works on meshes, 3D text and UI elements alike.
//
//   // Authoring, on an inactive object (a template): the current look becomes On, a scale of 0
//   // Off, a scale of 1.05 After.
//   auto* anim = badge->AddComponent<TamsoAnim>();
//   anim->InitializeTamsoAnim();
//   anim->useAfterAnim = true;
//   ...activate...                 // wakes in its Off look
//   anim->SetAnim(true, true);     // blends to On, then swings through After while shown
//
// Switching blends from whatever the object looks like now to the target look along the plan's
// curve, after the plan's delay; without usePerformance it jumps straight to the curve's end.
// The state changes when a plan starts, so a repeated request toward the same state is ignored
// and a request toward another interrupts the blend from the look reached so far. A button or
// event trigger on the object takes presses exactly while the state is not Off. An object that
// is not active in the hierarchy ignores animated requests; jumps apply at once. Seconds; the
// blend uses the frame time times the plan's speed.

#include "engine/core/Component.h"
#include "game/anim/TamsoAnimPlan.h"

namespace hs {

class RectTransform;

class TamsoAnim final : public ComponentT<TamsoAnim> {
 public:
  void SetAnim(bool b, bool usePerformance);

  // The object's colour by trType: the mesh renderer's material colour (its own instance at run
  // time, the shared material while authoring), the text's, the Image's (event triggers and
  // buttons too) or the RawImage's. Other kinds read (0, 0, 0, 0) and ignore writes.
  hs::Color Color() const;
  void SetColor(const hs::Color& color);

  // The first kind found on the object: mesh renderer, 3D text, UI text, event trigger, button,
  // raw image, image; ETC when none.
  static TransformType GetTransformType(const Transform* tr);
  bool IsContainImg() const;
  bool IsPlaying() const { return nowRoutine.IsRunning(); }
  void SetTamsoAnimationData(TamsoAnimationData data) { data.SetWithThisData(); }

  // Authoring: default plans from the current look, then jumps On and logs "Reset".
  void InitializeTamsoAnim();
  void BakeAsOn() { Bake(animPlan_on); }
  void BakeAsOff() { Bake(animPlan_off); }
  void BakeAsAfter() { Bake(animPlan_after); }
  void PreviewOnStatus() { animPlan_on.animationData.SetWithThisData(); }
  void PreviewOffStatus() { animPlan_off.animationData.SetWithThisData(); }
  void PreviewAfterStatus() { animPlan_after.animationData.SetWithThisData(); }

  void Awake() override;
  // A blend cut short by deactivation jumps to its end.
  void OnDisable() override;
  void VisitRefs(RefVisitor& v) override {
    v(tamsoAnimPlayer, nowRoutine, animPlan_on, animPlan_off, animPlan_after);
  }

  TamsoAnimPlayer tamsoAnimPlayer;            // the blend in progress or last played
  AnimStatus nowAnimStatus = AnimStatus::On;  // of the latest plan started
  bool isRuntime = false;                     // set at wake-up: colours go to the renderer's own material
  TransformType trType = TransformType::ETC;
  RoutineHandle nowRoutine;
  bool useAfterAnim = false;  // content: swing through After once On is reached
  AnimPlan animPlan_on = AnimPlan::For(AnimStatus::On);
  AnimPlan animPlan_off = AnimPlan::For(AnimStatus::Off);
  AnimPlan animPlan_after = AnimPlan::For(AnimStatus::After);

 private:
  AnimPlan& PlanOf(AnimStatus status);
  void Bake(AnimPlan& plan) { plan.animationData = TamsoAnimationData::Current(*this); }
  // The state becomes the plan's, input follows it, and a blend from the current look starts.
  void BeginPlan(AnimStatus status);
  void JumpPlan(AnimStatus status);
  Routine SwitchRoutine(bool b);
  Routine PlanRoutine(AnimStatus status);
};

// The RectTransform whose anchored position stands for the object's position: present when the
// object carries a TamsoAnim of a UI kind (a text label, event trigger, button or image) and a
// RectTransform; nullptr otherwise.
RectTransform* TamsoAnimUiRect(const Transform* tr);

}  // namespace hs
