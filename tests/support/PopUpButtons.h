#pragma once
// Where the pop-ups' buttons are on the screen, for tests that tap them: every after-level page
// keeps its primary button (Continue, Claim, Skip, +3 keys) where the mission pop-up's Accept sits,
// and "No thanks" below it.
//
//   TapAt(testing::PrimaryButtonOnScreen());

#include "content/ui/AfterPopUpsBuild.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "game/ui/UIManager.h"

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

}  // namespace hs::testing
