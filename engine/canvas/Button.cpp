/*
 * Turns pointer callbacks into a pressed flag, a tint and click events. The flag is set on press
 * and cleared on release or disable; currentTint reads it, and LateUpdate passes the result to the
 * target graphic.
 */
#include "engine/canvas/Button.h"

#include "engine/canvas/CanvasSystem.h"

namespace hs {

Color Button::currentTint() const {
  // Tested before pressed_, since interactable may be switched off while a press is held.
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Button::OnPointerDown(const PointerEventData&) { pressed_ = interactable; }

void Button::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(const PointerEventData&) {
  if (!interactable) return;
  // The scene-wide listeners hear it first: a click handler may destroy this button.
  if (Scene* s = scene()) s->System<CanvasSystem>().anyButtonClick.Invoke();
  onClick.Invoke();
}

void Button::LateUpdate() {
  if (Graphic* graphic = targetGraphic.Get()) graphic->SetTint(currentTint());
}

void Button::OnDisable() {
  pressed_ = false;
  if (Graphic* graphic = targetGraphic.Get()) graphic->SetTint(Color::White());
}

}  // namespace hs
