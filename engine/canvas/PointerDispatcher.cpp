#include "engine/canvas/PointerDispatcher.h"

#include "engine/canvas/CanvasSystem.h"
#include "engine/core/GameObject.h"

namespace hs {

PointerReceiver* PointerDispatcher::FindReceiver(const Graphic* hit, bool drag) {
  if (!hit) return nullptr;
  for (Transform* t = hit->transform(); t; t = t->parent())
    for (PointerReceiver* receiver : t->gameObject()->GetComponents<PointerReceiver>())
      if (receiver->isActiveAndEnabled() && (drag ? receiver->ReceivesDrag() : receiver->ReceivesPress()))
        return receiver;
  return nullptr;
}

void PointerDispatcher::Dispatch(const CanvasSystem& canvases, PointerPhase phase, Vector2 position) {
  PointerEventData event{position, pressPosition_, position - lastPosition_};
  switch (phase) {
    case PointerPhase::Pressed: {
      if (down_) Release(canvases, event);  // a release we never saw
      const Graphic* hit = canvases.Raycast(position);
      down_ = true;
      dragging_ = false;
      pressPosition_ = lastPosition_ = position;
      event = {position, position, Vector2(0.f)};
      pressed_ = FindReceiver(hit, false);
      dragCandidate_ = FindReceiver(hit, true);
      if (PointerReceiver* receiver = pressed_.Get()) receiver->OnPointerDown(event);
      break;
    }
    case PointerPhase::Held: {
      if (!down_) break;
      PointerReceiver* dragTarget = dragCandidate_.Get();
      if (!dragging_ && dragTarget && glm::length(position - pressPosition_) >= dragThreshold) {
        dragging_ = true;
        if (PointerReceiver* receiver = pressed_.Get(); receiver && receiver != dragTarget) {
          receiver->OnPointerUp(event);
          pressed_.Reset();
        }
        dragTarget->OnBeginDrag(event);
      }
      if (dragging_ && dragTarget && event.delta != Vector2(0.f)) dragTarget->OnDrag(event);
      lastPosition_ = position;
      break;
    }
    case PointerPhase::Released:
      if (down_) Release(canvases, event);
      break;
    case PointerPhase::None:
      break;
  }
}

void PointerDispatcher::Release(const CanvasSystem& canvases, PointerEventData& event) {
  PointerReceiver* receiver = pressed_.Get();
  if (receiver) {
    receiver->OnPointerUp(event);
    // The receiver may have been destroyed or deactivated by its own handler.
    if (PointerReceiver* still = pressed_.Get();
        still && !dragging_ && FindReceiver(canvases.Raycast(event.position), false) == still)
      still->OnPointerClick(event);
  }
  if (dragging_)
    if (PointerReceiver* dragTarget = dragCandidate_.Get()) dragTarget->OnEndDrag(event);
  pressed_.Reset();
  dragCandidate_.Reset();
  down_ = false;
  dragging_ = false;
}

}  // namespace hs
