#include "game/ui/UIManager.h"

#include "engine/core/Time.h"
#include "engine/math/MathTypes.h"
#include "game/anim/Singleton.h"

namespace hs {

UIManager* UIManager::Instance() {
  static Ref<UIManager> cache;
  return FindSingleton(cache);
}

void UIManager::RefreshAllUI() { ++refreshCount_; }

Routine UIManager::BlackPanelRoutine(bool isBlack, float seconds) {
  ++fading_;
  const float from = blackPanelAlpha_, to = isBlack ? 1.f : 0.f;
  float elapsed = 0.f;
  for (;;) {
    co_await NextFrame();
    elapsed += Time::deltaTime();
    const float t = seconds > 0.f ? Clamp01(elapsed / seconds) : 1.f;
    blackPanelAlpha_ = from + (to - from) * t;
    if (t >= 1.f) break;
  }
  --fading_;
}

}  // namespace hs
