#pragma once
// Pointer and key input, read once per frame.
//
// A source (SDL events, or a script for tests and the bot) reports raw events; Input turns them
// into per-frame states. A press and a release inside one frame count as a press this frame and a
// release the next, so no tap is lost. Positions are screen pixels, origin lower-left. The first
// finger to touch drives the pointer exactly as the mouse button does, until it lifts; further
// fingers are listed in touches() only.
//
//   ScriptedInput script;
//   script.Tap(3, {100, 200});    // press in frame 3, release in frame 4
//   scene.input().SetSource(&script);

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/math/MathTypes.h"

namespace hs {

enum class PointerPhase { None, Pressed, Held, Released };

// clang-format off
enum class KeyCode : int32_t {
  None = 0, Space, Escape, Return, Backspace, Tab, F11, F9,
  A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0 = '0', Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
};
// clang-format on

struct InputEvent {
  enum class Kind { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, TouchDown, TouchUp, TouchMove };
  Kind kind;
  Vector2 position{0.f};  // pointer and touch events
  KeyCode key = KeyCode::None;
  int64_t touchId = 0;
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Appends the events that arrived since the last call; `frame` is the frame being started.
  virtual void Poll(uint64_t frame, std::vector<InputEvent>& out) = 0;
};

// Input fed from a list of events keyed by frame number.
class ScriptedInput final : public InputSource {
 public:
  void Add(uint64_t frame, const InputEvent& event) { events_[frame].push_back(event); }
  void Press(uint64_t frame, Vector2 at);
  void Move(uint64_t frame, Vector2 to);
  void Release(uint64_t frame, Vector2 at);
  void Tap(uint64_t frame, Vector2 at);   // press in `frame`, release in the next
  void Key(uint64_t frame, KeyCode key);  // down in `frame`, up in the next
  void Poll(uint64_t frame, std::vector<InputEvent>& out) override;

 private:
  std::map<uint64_t, std::vector<InputEvent>> events_;
};

// Sees each frame's raw events, in order, before they are applied (a replay recorder).
class InputRecorder {
 public:
  virtual ~InputRecorder() = default;
  virtual void OnFrameInput(uint64_t frame, const std::vector<InputEvent>& events) = 0;
};

struct Touch {
  int64_t id;
  Vector2 position;
};

class InputState {
 public:
  void SetSource(InputSource* source) { source_ = source; }
  void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }
  void BeginFrame(uint64_t frame);
  // Feed events directly (the window backend does this when it owns the event loop).
  void Push(const InputEvent& event) { pending_.push_back(event); }

  PointerPhase pointerPhase() const { return phase_; }
  Vector2 mousePosition() const { return mousePosition_; }
  const std::vector<Touch>& touches() const { return touches_; }
  bool GetKeyDown(KeyCode key) const { return keysDown_.contains(key); }
  bool GetKey(KeyCode key) const { return keysHeld_.contains(key); }

 private:
  InputSource* source_ = nullptr;
  InputRecorder* recorder_ = nullptr;
  std::vector<InputEvent> pending_;
  PointerPhase phase_ = PointerPhase::None;
  bool buttonDown_ = false;
  bool releaseCarried_ = false;
  std::optional<int64_t> pointerTouch_;  // the finger that drives the pointer
  Vector2 mousePosition_{0.f};
  std::vector<Touch> touches_;
  std::set<KeyCode> keysDown_;
  std::set<KeyCode> keysHeld_;
};

// Static access to the active scene's input, in the engine's usual style. Button 0 is the primary
// pointer (mouse button or first touch); other buttons read as up.
namespace Input {
bool GetMouseButtonDown(int button);
bool GetMouseButton(int button);
bool GetMouseButtonUp(int button);
PointerPhase pointerPhase();
Vector3 mousePosition();
int touchCount();
Touch GetTouch(int index);
bool GetKeyDown(KeyCode key);
bool GetKey(KeyCode key);
}  // namespace Input

}  // namespace hs
