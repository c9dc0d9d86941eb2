#pragma once
// Callbacks for an element's pointer down, up and click, for elements that are not buttons.
//
//   auto* trigger = zone->AddComponent<EventTrigger>();
//   trigger->onPointerDown.AddListener(tool, &ToolRig::OnPressed);
//
// Click follows Button's rule: pressed and released over the same element, no drag between.

#include "engine/canvas/CanvasEvent.h"
#include "engine/canvas/PointerReceiver.h"

namespace hs {

class EventTrigger final : public ComponentT<EventTrigger, PointerReceiver> {
 public:
  CanvasEvent onPointerDown;
  CanvasEvent onPointerUp;
  CanvasEvent onPointerClick;

  bool ReceivesPress() const override { return true; }
  void OnPointerDown(const PointerEventData&) override { onPointerDown.Invoke(); }
  void OnPointerUp(const PointerEventData&) override { onPointerUp.Invoke(); }
  void OnPointerClick(const PointerEventData&) override { onPointerClick.Invoke(); }
  void VisitRefs(RefVisitor& v) override { v(onPointerDown, onPointerUp, onPointerClick); }
};

}  // namespace hs
