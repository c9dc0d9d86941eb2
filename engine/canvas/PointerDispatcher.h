#pragma once
// Turns the frame's pointer phase into receiver events: down on the element under the press,
// click when released over that same element, and a drag once the pointer has moved
// dragThreshold pixels with a drag receiver under the press. A drag takes over the press: the
// pressed element gets its up and no click.
//
// The element that takes an event is the graphic under the pointer or its nearest ancestor with
// an active receiver for it; every such receiver on that object gets the event (a button and an
// event trigger on one object both hear the press).

#include "engine/canvas/PointerReceiver.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"

namespace hs {

class CanvasSystem;
class GameObject;
class Graphic;

class PointerDispatcher {
 public:
  float dragThreshold = 10.f;  // pixels

  void Dispatch(const CanvasSystem& canvases, PointerPhase phase, Vector2 position);

  // The object that takes presses (drag: drags) for a hit, or null.
  static GameObject* FindTarget(const Graphic* hit, bool drag);

 private:
  void Release(const CanvasSystem& canvases, const PointerEventData& event);

  Ref<GameObject> pressed_;
  Ref<GameObject> dragTarget_;
  bool down_ = false;
  bool dragging_ = false;
  Vector2 pressPosition_{0.f};
  Vector2 lastPosition_{0.f};
};

}  // namespace hs
