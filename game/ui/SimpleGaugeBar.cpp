/*
 * Eases a fill image, and optionally the gauge's scale, toward their targets in a routine that
 * refreshes once per frame. StartGaugeRoutine replaces a running routine, so the easing is never
 * applied twice in a frame.
 */
#include "game/ui/SimpleGaugeBar.h"

#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"

namespace hs {

void SimpleGaugeBar::Start() {
  if (playOnAwake) StartGaugeRoutine();
}

void SimpleGaugeBar::StartGaugeRoutine() {
  if (useDynamicScale) transform()->SetLocalScale(Vector3(0.f));
  Log::Debug("Tamso Gauge Routine Started");
  StopGaugeRoutine();
  nowGaugeRoutine = StartRoutine(GaugeRoutine());
}

void SimpleGaugeBar::StopGaugeRoutine() {
  Log::Debug("Tamso Gauge Routine Stopped");
  StopRoutine(nowGaugeRoutine);
  nowGaugeRoutine.Reset();
}

// The knob is not moved here; it follows at the next Refresh.
void SimpleGaugeBar::SetTargetPerone(float perone) {
  targetPerone = perone;
  if (Image* fill = fillRect.Get()) fill->fillAmount = perone;
}

Routine SimpleGaugeBar::GaugeRoutine() {
  // Owned by this gauge: it stops when the gauge's object goes, so `this` outlives every resume.
  for (;;) {
    Refresh();
    co_await NextFrame();
  }
}

void SimpleGaugeBar::Refresh() {
  // Each step closes a share of the remaining gap: from 0 toward 1 at 0.125, the fill goes to
  // 0.125, then 0.234. Clamping the share to 1 prevents overshoot.
  if (Image* fill = fillRect.Get())
    fill->fillAmount += (targetPerone - fill->fillAmount) * Clamp01(lerpSpeed);
  if (usingKnob) {
    Image* k = knob.Get();
    const Image* standard = knobStandardImg.Get();
    if (k && standard) {
      const float s = standard->GetComponent<RectTransform>()->size().x;
      Transform* tr = k->transform();
      const Vector3 p = tr->localPosition();
      // Travel is centred on 0: a width of 200 and a target of 0.75 give x = 50.
      tr->SetLocalPosition({Lerp(-s / 2.f, s / 2.f, targetPerone), p.y, p.z});
    }
  }
  if (useDynamicScale) {
    Transform* tr = transform();
    tr->SetLocalScale(tr->localScale() +
                      (Vector3(targetScaleFactor) - tr->localScale()) * Clamp01(lerpSpeed));
  }
}

}  // namespace hs
