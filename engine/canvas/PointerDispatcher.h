#pragma once
// Turns the frame's pointer phase into receiver events: down on the receiver under the press,
// click when released over that same receiver, and a drag once the pointer has moved
// dragThreshold pixels with a drag receiver under the press. A drag takes over the press: the
// pressed receiver gets its up and no click.

#include "engine/canvas/PointerReceiver.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"

namespace hs {

class CanvasSystem;
class Graphic;

class PointerDispatcher {
 public:
  float dragThreshold = 10.f;  // pixels

  void Dispatch(const CanvasSystem& canvases, PointerPhase phase, Vector2 position);
  PointerReceiver* pressed() const { return pressed_.Get(); }
  bool dragging() const { return dragging_; }

  // The receiver for a hit: self or the nearest ancestor that is active and takes the event.
  static PointerReceiver* FindReceiver(const Graphic* hit, bool drag);

 private:
  void Release(const CanvasSystem& canvases, PointerEventData& event);

  Ref<PointerReceiver> pressed_;
  Ref<PointerReceiver> dragCandidate_;
  bool down_ = false;
  bool dragging_ = false;
  Vector2 pressPosition_{0.f};
  Vector2 lastPosition_{0.f};
};

}  // namespace hs
