#pragma once
// Routines: multi-frame logic written as C++20 coroutines and owned by a component.
//
//   Routine Door::OpenRoutine() {
//     co_await WaitSeconds(0.5f);        // 0 seconds still ends on the next frame
//     while (angle < 90) { angle += 90 * Time::deltaTime(); co_await NextFrame(); }
//     co_await NextPhysicsStep();        // resumes after the next fixed physics step
//     co_await lock->StartRoutine(lock->UnlockRoutine());   // waits for another routine
//     co_await ShakeRoutine();           // runs a nested routine and waits for it
//     if (lamp) co_await lamp->GlowRoutine();   // `lamp` is a Ref, read again after each wait
//   }
//   openRoutine = StartRoutine(OpenRoutine());   // runs up to the first wait inside this call
//
// Rules:
// - A member routine of a component belongs to that component, whoever starts or awaits it:
//   `co_await fader->FadeRoutine()` and `StartRoutine(fader->FadeRoutine())` both run as the
//   fader's. Free functions and lambdas belong to the component that starts them (for a nested
//   one, the owner of the routine that awaits it). A free routine whose first parameter is a
//   component reference counts as that component's member.
// - Destroying or deactivating the owner's object stops its routines; disabling the component
//   alone does not. A routine cannot start on an owner that is not active (an error line; a
//   nested one is then skipped and its parent goes on at once).
// - Stopping is immediate. A routine that is stopped while it runs (it stopped itself, or
//   destroyed its own object) runs on to its next wait or its end and is dropped there; it must
//   not touch its destroyed object meanwhile.
// - A waiter resumes in the same frame as the routine it waits for ends. If that routine is
//   stopped instead, the waiter resumes on the next frame rather than hang.
// - A nested routine (co_await on a Routine value) also stops with the routine awaiting it.
// - No raw pointer to an object or component lives across a co_await: keep a Ref (or the
//   routine's own `this`, which its ownership keeps valid) and read it again after the wait.
// - Phases (see Scene::Step): physics-step waits resume after each fixed step; frame and second
//   waits resume after Update, never in the frame the wait began. A NaN wait lasts one frame and
//   a routine awaiting its own handle goes on at once, both with an error line.
// - Waiters resume from a loop, not by recursion: chains of any length are safe.
//
// Handles are weak: {slot, generation}. A component lists its handles in VisitRefs so that a copy
// of the component starts with empty handles instead of naming the original's routines.

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace hs {

class Component;
class RoutineScheduler;

// A component class. Completeness is asked first because a lambda's closure type is incomplete
// inside its own body, where its coroutine promise is made.
template <class T>
concept CompleteType = requires {
  sizeof(T);
};
template <class T>
concept ComponentClass = CompleteType<T> && std::derived_from<T, Component>;

class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  void Reset() {
    index_ = 0;
    generation_ = 0;
  }
  bool operator==(const RoutineHandle&) const = default;

 private:
  friend class RoutinePool;
  RoutineHandle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct NestedAwaiter;
  struct HandleAwaiter {
    RoutineHandle awaited;
    bool await_ready() const noexcept { return !awaited.IsRunning(); }
    bool await_suspend(Handle waiter);
    void await_resume() const noexcept {}
  };

  struct promise_type {
    uint32_t slot = 0;  // set when the routine is started
    ObjectId memberOf;  // the component whose member routine this is; empty for a free one

    promise_type() = default;
    // A member coroutine's promise receives the object first (GCC 12 deduces Self as a reference).
    template <class Self, class... Args>
    requires ComponentClass<std::remove_cvref_t<Self>>
    explicit promise_type(Self& self, Args&...) : memberOf(static_cast<const Object&>(self).id()) {}

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    // Waits are small values; taking them by value keeps temporaries out of the frame.
    template <class Awaitable>
    std::remove_cvref_t<Awaitable> await_transform(Awaitable&& awaitable) noexcept {
      return std::forward<Awaitable>(awaitable);
    }
    NestedAwaiter await_transform(Routine nested) noexcept;
    HandleAwaiter await_transform(RoutineHandle awaited) noexcept { return {awaited}; }
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();  // never started
  }

 private:
  friend class RoutinePool;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle release() { return std::exchange(handle_, {}); }
  Handle handle_;
};

struct Routine::NestedAwaiter {
  Routine routine;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle waiter);
  void await_resume() const noexcept {}
};

inline Routine::NestedAwaiter Routine::promise_type::await_transform(Routine nested) noexcept {
  return {std::move(nested)};
}

// Waits, used as `co_await NextFrame();` and so on.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiter) const;
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  explicit WaitSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiter) const;
  void await_resume() const noexcept {}
};

struct NextPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiter) const;
  void await_resume() const noexcept {}
};

// The per-scene clock that routines wait against, and the lists of routines waiting on it.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Called by the scene's frame loop.
  void ResumeAfterPhysicsStep();
  void ResumeFrameWaits(uint64_t frame, double time);

  void SetClock(uint64_t frame, double time) {
    frame_ = frame;
    time_ = time;
  }

 private:
  friend class RoutinePool;
  struct Entry {
    uint32_t index, generation;
  };
  std::vector<Entry> frameWaiting_;
  std::vector<Entry> physicsWaiting_;
  uint64_t frame_ = 0;
  uint64_t physicsStep_ = 0;
  double time_ = 0.0;
};

// Storage and bookkeeping of every routine; used by Component and the scheduler.
class RoutinePool {
 public:
  // Starts `routine` as its owner's (see the rules above); `starter` owns free routines.
  static RoutineHandle Start(Routine routine, Component* starter);
  // Stops `handle` only when `owner` owns it (a component cannot stop another's routines).
  static void Stop(const RoutineHandle& handle, const Component* owner);
  static void StopAllOwnedBy(const Component* owner);
  static size_t RunningCount();

 private:
  friend struct NextFrame;
  friend struct WaitSeconds;
  friend struct NextPhysicsStep;
  friend struct Routine::NestedAwaiter;
  friend struct Routine::HandleAwaiter;
  friend class RoutineHandle;
  friend class RoutineScheduler;
  friend struct Routine::promise_type;
  static Component* OwnerFor(const Routine::promise_type& promise, Component* fallback);
  static uint32_t Allocate(Routine::Handle frame, Component* owner);
  static RoutineHandle HandleOf(uint32_t index);
  // Frees the slot and returns the routines that were waiting for it.
  static std::vector<RoutineHandle> Release(uint32_t index);
  static void ReleaseStopped(uint32_t index);
  static void Detach(uint32_t index);
  static void StopChain(RoutineHandle handle);
  static void Resume(uint32_t index);
  static void Step(uint32_t index, std::vector<RoutineHandle>& due);
  static void WaitFrame(uint32_t index);
  static void WaitSecondsFor(uint32_t index, float seconds);
  static void WaitPhysics(uint32_t index);
  static void WaitRoutine(uint32_t index, const RoutineHandle& awaited, bool nested);
  static bool IsLive(uint32_t index, uint32_t generation);
  static void MarkFailed(uint32_t index);
};

}  // namespace hs
