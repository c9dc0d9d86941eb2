/*
 * Runs the press, drag and release sequence across successive Dispatch calls. A press fixes the
 * press target and the drag target, which may be different objects; later held phases compare
 * against the stored press position, and the release ends whatever is still open. Targets are held
 * by weak reference between calls, since handlers and other code may destroy them.
 */
#include "engine/canvas/PointerDispatcher.h"

#include <vector>

#include "engine/canvas/CanvasSystem.h"
#include "engine/core/GameObject.h"

namespace hs {

namespace {

bool Takes(const PointerReceiver& receiver, bool drag) {
  return receiver.isActiveAndEnabled() && (drag ? receiver.ReceivesDrag() : receiver.ReceivesPress());
}

// Calls `event` on every receiver of the kind on the object. Handlers may destroy or deactivate
// anything, so the receivers are held by weak reference while the calls run.
template <class Event>
void Send(const Ref<GameObject>& target, bool drag, Event event) {
  GameObject* object = target.Get();
  if (!object) return;
  std::vector<Ref<PointerReceiver>> receivers;
  for (PointerReceiver* receiver : object->GetComponents<PointerReceiver>())
    if (Takes(*receiver, drag)) receivers.emplace_back(receiver);
  // Activity is checked again just before each call, because an earlier handler in this loop may
  // have disabled or destroyed a later receiver.
  for (const Ref<PointerReceiver>& receiver : receivers)
    if (PointerReceiver* alive = receiver.Get(); alive && alive->isActiveAndEnabled()) event(*alive);
}

}  // namespace

// Disabled receivers and those of the other kind are passed over and the climb goes on. A button
// inside a draggable panel can therefore yield the button for presses and the panel for drags.
GameObject* PointerDispatcher::FindTarget(const Graphic* hit, bool drag) {
  if (!hit) return nullptr;
  for (Transform* t = hit->transform(); t; t = t->parent())
    for (const PointerReceiver* receiver : t->gameObject()->GetComponents<PointerReceiver>())
      if (Takes(*receiver, drag)) return t->gameObject();
  return nullptr;
}

void PointerDispatcher::Dispatch(const CanvasSystem& canvases, PointerPhase phase, Vector2 position) {
  const PointerEventData event{position, pressPosition_, position - lastPosition_};
  switch (phase) {
    case PointerPhase::Pressed: {
      if (down_) Release(canvases, event);  // a release we never saw
      // Raycast only after the pending release, so the hit reflects anything its handlers hid or
      // moved.
      const Graphic* hit = canvases.Raycast(position);
      down_ = true;
      dragging_ = false;
      pressPosition_ = lastPosition_ = position;
      pressed_ = FindTarget(hit, false);
      dragTarget_ = FindTarget(hit, true);
      // The shared event was built before pressPosition_ was updated and still carries the
      // previous press, so the down event gets its own data with no movement.
      const PointerEventData down{position, position, Vector2(0.f)};
      Send(pressed_, false, [&](PointerReceiver& r) { r.OnPointerDown(down); });
      break;
    }
    case PointerPhase::Held:
      if (!down_) break;
      // Measures straight distance from the press, not the path travelled: with a threshold of 10,
      // a press at (100, 100) starts dragging at (106, 108).
      if (!dragging_ && dragTarget_ && glm::length(position - pressPosition_) >= dragThreshold) {
        dragging_ = true;
        // When one object takes both, its press stays open and Release sends the up; the dragging
        // flag then rules out the click.
        if (pressed_ && pressed_ != dragTarget_) {
          Send(pressed_, false, [&](PointerReceiver& r) { r.OnPointerUp(event); });
          pressed_.Reset();
        }
        Send(dragTarget_, true, [&](PointerReceiver& r) { r.OnBeginDrag(event); });
      }
      // The first drag event can follow OnBeginDrag in the same call; a still pointer sends none.
      if (dragging_ && event.delta != Vector2(0.f))
        Send(dragTarget_, true, [&](PointerReceiver& r) { r.OnDrag(event); });
      lastPosition_ = position;
      break;
    case PointerPhase::Released:
      if (down_) Release(canvases, event);
      break;
    case PointerPhase::None: break;
  }
}

void PointerDispatcher::Release(const CanvasSystem& canvases, const PointerEventData& event) {
  // State is copied and cleared before any handler runs, so the dispatcher is already idle if a
  // handler calls back into it.
  const Ref<GameObject> pressed = pressed_;
  const Ref<GameObject> dragTarget = dragTarget_;
  const bool dragged = dragging_;
  pressed_.Reset();
  dragTarget_.Reset();
  down_ = false;
  dragging_ = false;
  Send(pressed, false, [&](PointerReceiver& r) { r.OnPointerUp(event); });
  // An up handler may have destroyed or hidden the element; then there is nothing to click.
  if (pressed && !dragged && FindTarget(canvases.Raycast(event.position), false) == pressed.Get())
    Send(pressed, false, [&](PointerReceiver& r) { r.OnPointerClick(event); });
  if (dragged) Send(dragTarget, true, [&](PointerReceiver& r) { r.OnEndDrag(event); });
}

}  // namespace hs
