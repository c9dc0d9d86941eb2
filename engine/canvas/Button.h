#pragma once
// A pressable element: clicks when pressed and released over it, tints its target graphic while
// pressed or when not interactable.
//
//   auto* button = buyBtn->AddComponent<Button>();
//   button->targetGraphic = buyBtn->GetComponent<Image>();
//   button->onClick.AddListener(itemBtn, &ItemBtn::OnClickedBtn);
//
// A press that starts outside and is released inside does not click, nor does a press that
// turns into a scroll drag. A button that is not interactable still takes the hit (it blocks
// what lies below) but ignores it. The tint is applied in LateUpdate. A click is heard first by
// the canvas system's anyButtonClick (the click sound), then by onClick.

#include "engine/canvas/CanvasEvent.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/PointerReceiver.h"
#include "engine/math/Color.h"

namespace hs {

class Button final : public ComponentT<Button, PointerReceiver> {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1.f);
  Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
  CanvasEvent onClick;

  bool isPressed() const { return pressed_; }
  // The tint the target graphic shows now.
  Color currentTint() const;

  bool ReceivesPress() const override { return true; }
  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  void OnPointerClick(const PointerEventData&) override;
  void LateUpdate() override;
  void OnDisable() override;
  void VisitRefs(RefVisitor& v) override { v(targetGraphic, onClick); }

 private:
  bool pressed_ = false;
};

}  // namespace hs
