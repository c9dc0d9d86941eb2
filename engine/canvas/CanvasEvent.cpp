#include "engine/canvas/CanvasEvent.h"

namespace hs {

void CanvasEvent::Invoke() const {
  // A listener may add or remove listeners; run the ones present when the event fired.
  const std::vector<Listener> listeners = listeners_;
  for (const Listener& listener : listeners) {
    if (!listener.hasTarget)
      listener.call(nullptr);
    else if (Component* target = listener.target.Get())
      listener.call(target);
  }
}

}  // namespace hs
