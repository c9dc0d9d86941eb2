/*
 * Reduces each frame's raw events to one pointer phase, a touch list and two key sets. BeginFrame
 * gathers pushed and polled events, shows them to the recorder, applies them in order and then
 * derives the phase. The Input functions only read that result from the active scene, so
 * BeginFrame has to run first in each frame. ScriptedInput is a source that holds events by frame
 * number until they are due.
 */
#include "engine/core/Input.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Scene.h"

namespace hs {

void ScriptedInput::Press(uint64_t frame, Vector2 at) {
  Add(frame, {InputEvent::Kind::PointerMove, at});
  Add(frame, {InputEvent::Kind::PointerDown, at});
}
void ScriptedInput::Move(uint64_t frame, Vector2 to) { Add(frame, {InputEvent::Kind::PointerMove, to}); }
void ScriptedInput::Release(uint64_t frame, Vector2 at) {
  Add(frame, {InputEvent::Kind::PointerMove, at});
  Add(frame, {InputEvent::Kind::PointerUp, at});
}
void ScriptedInput::Tap(uint64_t frame, Vector2 at) {
  Press(frame, at);
  // Tap(3, p) thus reads as Pressed in frame 3 and Released in frame 4.
  Release(frame + 1, at);
}
void ScriptedInput::Key(uint64_t frame, KeyCode key) {
  Add(frame, {InputEvent::Kind::KeyDown, {}, key});
  Add(frame + 1, {InputEvent::Kind::KeyUp, {}, key});
}

void ScriptedInput::Poll(uint64_t frame, std::vector<InputEvent>& out) {
  // Everything due up to this frame, so a skipped frame number loses nothing.
  while (!events_.empty() && events_.begin()->first <= frame) {
    auto& list = events_.begin()->second;
    out.insert(out.end(), list.begin(), list.end());
    // Erasing makes delivery one-time; the map's order keeps the earliest remaining frame in
    // front.
    events_.erase(events_.begin());
  }
}

void InputState::BeginFrame(uint64_t frame) {
  // Polled events land behind those already pushed, and the recorder gets the combined list before
  // any state changes.
  if (source_) source_->Poll(frame, pending_);
  if (recorder_) recorder_->OnFrameInput(frame, pending_);
  keysDown_.clear();
  // These record edges within the frame, which buttonDown_ alone would lose when a press and
  // release cancel out.
  bool pressed = false, released = false;
  const auto press = [&](Vector2 at) {
    mousePosition_ = at;
    // Only a change from up to down counts, so a finger landing while the mouse button is held is
    // no new press.
    if (!buttonDown_) pressed = true;
    buttonDown_ = true;
  };
  const auto release = [&](Vector2 at) {
    mousePosition_ = at;
    if (buttonDown_) released = true;
    buttonDown_ = false;
  };
  for (const InputEvent& e : pending_) {
    switch (e.kind) {
      case InputEvent::Kind::PointerMove: mousePosition_ = e.position; break;
      case InputEvent::Kind::PointerDown: press(e.position); break;
      case InputEvent::Kind::PointerUp: release(e.position); break;
      // The first finger down is the pointer until it lifts; other fingers only join the list.
      case InputEvent::Kind::TouchDown:
        touches_.push_back({e.touchId, e.position});
        if (!pointerTouch_) {
          pointerTouch_ = e.touchId;
          press(e.position);
        }
        break;
      case InputEvent::Kind::TouchMove:
        for (Touch& t : touches_)
          if (t.id == e.touchId) t.position = e.position;
        if (pointerTouch_ == e.touchId) mousePosition_ = e.position;
        break;
      case InputEvent::Kind::TouchUp:
        std::erase_if(touches_, [&e](const Touch& t) { return t.id == e.touchId; });
        // An empty pointerTouch_ equals no id. Fingers still down are not promoted; the next
        // TouchDown takes the pointer.
        if (pointerTouch_ == e.touchId) {
          pointerTouch_.reset();
          release(e.position);
        }
        break;
      case InputEvent::Kind::KeyDown:
        // Repeated KeyDown events for a held key are ignored here. A key pressed and released in
        // one frame still reads true from GetKeyDown, though GetKey is false.
        if (!keysHeld_.contains(e.key)) keysDown_.insert(e.key);
        keysHeld_.insert(e.key);
        break;
      case InputEvent::Kind::KeyUp: keysHeld_.erase(e.key); break;
    }
  }
  pending_.clear();

  // A press outranks a release. For a tap inside frame 1, buttonDown_ ends false, so frame 1 is
  // Pressed and releaseCarried_ is set; with no new events frame 2 is Released and frame 3 None.
  if (pressed) {
    phase_ = PointerPhase::Pressed;
    releaseCarried_ = !buttonDown_;  // pressed and released within this frame
  } else if (releaseCarried_ || released) {
    phase_ = PointerPhase::Released;
    releaseCarried_ = false;
  } else {
    phase_ = buttonDown_ ? PointerPhase::Held : PointerPhase::None;
  }
}

namespace {
const InputState& Active() {
  Scene* scene = Scene::Active();
  // Reading input without an active scene aborts the program.
  HS_ASSERT(scene, "Input read with no active scene");
  return scene->input();
}
}  // namespace

namespace Input {
bool GetMouseButtonDown(int button) {
  return button == 0 && Active().pointerPhase() == PointerPhase::Pressed;
}
bool GetMouseButton(int button) {
  // Read before the button test, so this needs an active scene for every button; the Down and Up
  // variants return false for other buttons without one.
  const PointerPhase p = Active().pointerPhase();
  return button == 0 && (p == PointerPhase::Pressed || p == PointerPhase::Held);
}
bool GetMouseButtonUp(int button) { return button == 0 && Active().pointerPhase() == PointerPhase::Released; }
PointerPhase pointerPhase() { return Active().pointerPhase(); }
Vector3 mousePosition() {
  const Vector2 p = Active().mousePosition();
  return {p.x, p.y, 0.f};
}
int touchCount() { return static_cast<int>(Active().touches().size()); }
// Requires 0 <= index < touchCount(). Indices shift down when an earlier finger lifts, so follow a
// finger by its id.
Touch GetTouch(int index) { return Active().touches()[static_cast<size_t>(index)]; }
bool GetKeyDown(KeyCode key) { return Active().GetKeyDown(key); }
bool GetKey(KeyCode key) { return Active().GetKey(key); }
}  // namespace Input

}  // namespace hs
