#pragma once
// A fill gauge on the HUD (the melting temperature, the carving progress): callers write the value
// to show into `targetPerone`, and a refresh routine eases the fill toward it every frame, slides
// the knob to it at once and, when asked, pops the gauge in from scale 0.
//
//   gauge->StartGaugeRoutine();
//   gauge->SetTargetPerone(0.f);        // jump
//   gauge->targetPerone = progress;     // ease: lerpSpeed of the gap per frame
//   gauge->StopGaugeRoutine();
//
// The easing is per frame, not per second, as the steps were tuned that way.

#include "engine/canvas/Image.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace hs {

class SimpleGaugeBar final : public ComponentT<SimpleGaugeBar> {
 public:
  // Content.
  bool playOnAwake = false;
  Ref<Image> background;  // never changed by the gauge
  Ref<Image> fillRect;    // filled image; may be absent
  bool usingKnob = false;
  Ref<Image> knob;
  Ref<Image> knobStandardImg;  // its width is the knob's travel
  bool useDynamicScale = false;
  float targetScaleFactor = 1.f;
  float lerpSpeed = 0.125f;

  float targetPerone = 0.f;  // 0..1, written by callers
  RoutineHandle nowGaugeRoutine;

  void Start() override;
  void StartGaugeRoutine();
  void StopGaugeRoutine();
  // The value and the fill at once, without easing.
  void SetTargetPerone(float perone);

  void VisitRequiredRefs(RequiredRefs& r) const override {
    r("background", background);
    if (!usingKnob) return;
    r("knob", knob);
    r("knobStandardImg", knobStandardImg);
  }
  void VisitRefs(RefVisitor& v) override { v(background, fillRect, knob, knobStandardImg, nowGaugeRoutine); }

 private:
  Routine GaugeRoutine();
  void Refresh();
};

}  // namespace hs
