#include "engine/canvas/Button.h"

namespace hs {

Color Button::currentTint() const {
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Button::OnPointerDown(const PointerEventData&) { pressed_ = interactable; }

void Button::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(const PointerEventData&) {
  if (interactable) onClick.Invoke();
}

void Button::LateUpdate() {
  if (Graphic* graphic = targetGraphic.Get()) graphic->SetTint(currentTint());
}

void Button::OnDisable() {
  pressed_ = false;
  if (Graphic* graphic = targetGraphic.Get()) graphic->SetTint(Color::White());
}

}  // namespace hs
