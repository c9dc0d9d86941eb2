#pragma once
// A component that takes pointer events from the canvas. The canvas finds the element for a hit
// by walking up from the graphic under the pointer to the first object with an active receiver
// that takes presses (down, up, click) or drags; see PointerDispatcher.

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace hs {

struct PointerEventData {
  Vector2 position{0.f};       // screen pixels, origin lower-left
  Vector2 pressPosition{0.f};  // where the press began
  Vector2 delta{0.f};          // movement since the last event
};

class PointerReceiver : public Component {
 public:
  virtual bool ReceivesPress() const { return false; }
  virtual bool ReceivesDrag() const { return false; }

  virtual void OnPointerDown(const PointerEventData&) {}
  // Sent to the pressed receiver when the pointer is released or a drag takes over.
  virtual void OnPointerUp(const PointerEventData&) {}
  // Released over the receiver it was pressed on, with no drag in between.
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace hs
