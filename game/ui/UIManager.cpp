/*
 * Refreshes the HUD labels from the stored player data and runs the screen effects, the fade and
 * the flash. The fade is a coroutine that callers can await; it works on the shared black panel,
 * whose colour carries over from one fade to the next.
 */
#include "game/ui/UIManager.h"

#include <string>

#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/common/Accessibility.h"
#include "game/common/Singleton.h"
#include "game/items/DataController.h"

namespace hs {

UIManager* UIManager::Instance() { return FindSingleton<UIManager>(); }

void UIManager::Start() {
  if (Image* banner = adBannerPanel.Get())
    banner->GetComponent<RectTransform>()->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 200.f);
}

float UIManager::CanvasWidth() const { return mainCanvas->referenceResolution.x; }

float UIManager::CanvasHeight() const { return mainCanvas->referenceResolution.y; }

ItemScrollViewPlan* UIManager::GetItemScrollViewPlan(ItemType itemType) {
  for (ItemScrollViewPlan& plan : itemScrollViewPlans)
    if (plan.itemType == itemType) return &plan;
  return nullptr;
}

void UIManager::Flash() {
  if (Accessibility::reducedMotion()) return;
  if (SimpleAnim* flash = flashPanel.Get()) flash->SetAnim(true, false);
}

void UIManager::RefreshAllUI() {
  const DataController* data = DataController::Instance();
  if (!data) return;
  // The stored count starts the label one ahead: 0 plays shows LEVEL 1.
  if (Text* level = stageAttemptText.Get())
    level->text = "LEVEL " + std::to_string(data->StagePlayCount_LOCAL() + 1);
  if (Text* coins = mainCoinText.Get()) coins->text = std::to_string(data->Coin_LOCAL());
}

Routine UIManager::BlackPanelRoutine(bool isBlack, float totalTime) {
  // The float argument selects the alpha overload; passing the bool on would make this one call
  // itself.
  co_await BlackPanelRoutine(isBlack ? 1.f : 0.f, totalTime);
}

Routine UIManager::BlackPanelRoutine(float targetAlpha, float totalTime) {
  Image* panel = blackPanel.Get();
  if (!panel) co_return;
  panel->gameObject()->SetActive(true);
  panel->raycastTarget = true;
  // Starting from the present colour lets a fade continue from where the last one left the panel,
  // and only alpha differs in the target.
  const Color start = panel->color;
  Color target = start;
  target.a = targetAlpha;
  float elapsed = 0.f;
  for (;;) {
    // Fetched again on each pass, because the panel may be destroyed while the routine waits for a
    // frame.
    panel = blackPanel.Get();
    if (!panel) co_return;
    elapsed += Time::deltaTime();
    if (elapsed > totalTime) {
      // The last step overshoots totalTime, so the exact target is set here instead of a blend.
      panel->color = target;
      panel->raycastTarget = false;
      co_return;
    }
    // Fading from alpha 0 to 1 over 2 s, 0.5 s in gives 0.25.
    panel->color = Color::Lerp(start, target, elapsed / totalTime);
    co_await NextFrame();
  }
}

}  // namespace hs
