#pragma once
// Where a player's thumb goes next in the after-level pop-ups: a closed gift box while keys
// remain, otherwise the primary button at the bottom (Continue, Claim, Skip, +3 keys), which every
// after-level page keeps where the mission pop-up's Accept sits.
//
//   ASSERT_TRUE(testing::TapThroughAfterPopUps(*this, game));   // back at Initialize

#include "content/ui/AfterPopUpsBuild.h"
#include "engine/canvas/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/ui/AfterPopUpManager.h"
#include "game/ui/UIManager.h"
#include "tests/support/SceneFixture.h"

namespace hs::testing {

// Screen centre of a UI element, in pixels.
inline Vector2 ScreenCentre(const Component* element) {
  const auto* rect = element ? element->GetComponent<RectTransform>() : nullptr;
  return rect ? rect->screenRect().center() : Vector2(-1.f);
}

// The primary button's place, from the HUD canvas: hidden buttons are scaled to nothing, so their
// own rectangles say nothing about where a shown one will be.
inline Vector2 CanvasPointOnScreen(Vector2 canvasPosition) {
  const UIManager* ui = UIManager::Instance();
  const Canvas* canvas = ui ? ui->mainCanvas.Get() : nullptr;
  if (!canvas) return Vector2(-1.f);
  const Vector3 centre = canvas->transform()->position();
  return Vector2(centre.x, centre.y) + canvasPosition * canvas->scaleFactor();
}
inline Vector2 PrimaryButtonOnScreen() { return CanvasPointOnScreen(content::kPrimaryButtonPosition); }
inline Vector2 NoThanksOnScreen() { return CanvasPointOnScreen(content::kNoThanksPosition); }

inline Vector2 NextAfterPopUpTap() {
  const AfterPopUpManager* after = AfterPopUpManager::Instance();
  const AfterPopUp_GiftBox* gift = after ? after->afterPopUp_GiftBox.Get() : nullptr;
  const PopUpPlan* page = gift && gift->simpleUISystem ? gift->simpleUISystem->nowPopUpPlan() : nullptr;
  if (page && page->stepIndex == static_cast<int>(AfterPopUp_GiftBox::PopUpStepName::SelectGiftBoxBtn) &&
      gift->nowKeyCount > 0)
    for (const Ref<GiftBoxBtn>& box : gift->giftBoxBtns)
      if (box && !box->IsOpened()) return ScreenCentre(box.Get());
  return PrimaryButtonOnScreen();
}

// Taps through the series, a tap every few frames, until the cycle is back at Initialize.
inline bool TapThroughAfterPopUps(SceneHarness& harness, const GameManager* game, int frameLimit = 4000) {
  for (int frames = 0; frames < frameLimit && !game->SceneEquals(SceneName::Initialize); frames += 12) {
    harness.TapAt(NextAfterPopUpTap());
    harness.Frames(10);
  }
  return game->SceneEquals(SceneName::Initialize);
}

}  // namespace hs::testing
