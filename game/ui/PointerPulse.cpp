/*
 * Watches the haptic tick counter and plays a short ring animation at the pointer when it changes.
 * A negative age means that no ring is running.
 */
#include "game/ui/PointerPulse.h"

#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/services/Platform.h"
#include "game/common/Accessibility.h"

namespace hs {

void PointerPulse::Start() {
  // Ticks from before the start are not shown.
  seenTicks_ = Haptics::tickCount();
  if (Image* image = ring.Get()) image->gameObject()->SetActive(false);
}

void PointerPulse::Update() {
  Image* image = ring.Get();
  if (!image) return;
  const int ticks = Haptics::tickCount();
  if (ticks != seenTicks_) {
    // Recorded even when no ring may be shown, so turning the setting on later does not replay an
    // old tick.
    seenTicks_ = ticks;
    const RectTransform* area = GetComponent<RectTransform>();
    if (area && Accessibility::pointerPulse() && !Haptics::hasDevice()) {
      const Vector3 pointer = Input::mousePosition();
      image->rectTransform()->SetAnchoredPosition(area->ScreenToLocal({pointer.x, pointer.y}));
      image->gameObject()->SetActive(true);
      age_ = 0.f;
    }
  }
  if (age_ < 0.f) return;
  age_ += Time::deltaTime();
  const float t = age_ / kSeconds;
  if (t >= 1.f) {
    age_ = -1.f;
    image->gameObject()->SetActive(false);
    return;
  }
  // Halfway through, the scale is 0.9 and the alpha 0.275.
  image->transform()->SetLocalScale(Vector3(0.6f + 0.6f * t, 0.6f + 0.6f * t, 1.f));
  image->color.a = kStartAlpha * (1.f - t);
}

}  // namespace hs
