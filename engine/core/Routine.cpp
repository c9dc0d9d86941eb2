#include "engine/core/Routine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace hs {
namespace {

enum class WaitKind : uint8_t { None, Frame, Seconds, Physics, Routine };

struct Slot {
  Routine::Handle frame;
  uint32_t generation = 1;
  bool inUse = false;
  bool running = false;        // on the resume stack right now
  bool stopRequested = false;  // stopped while running: destroyed when it next suspends
  WaitKind wait = WaitKind::None;
  uint64_t issuedAt = 0;  // frame or physics step in which the wait began
  double resumeAt = 0.0;
  Component* owner = nullptr;  // null once stopped while running: the owner may be gone
  RoutineScheduler* scheduler = nullptr;
  RoutineHandle awaited;       // while waiting for a routine
  bool awaitsNested = false;   // that routine is nested in this one and stops with it
  bool nestedPending = false;  // the nested routine is made but has not run its first step
  std::vector<RoutineHandle> waiters;
};

struct Pool {
  std::vector<Slot> slots{Slot{}};  // slot 0 unused so that a zero handle reads empty
  std::vector<uint32_t> freeList;
  size_t running = 0;
  // Routines due to run now, the next one last. Shared by nested Resume calls (a routine that
  // starts another), each of which runs only what it pushed.
  std::vector<RoutineHandle> due;
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

Slot& At(uint32_t index) { return ThePool().slots[index]; }

std::string OwnerName(const Slot& slot) { return slot.owner ? slot.owner->name() : std::string("?"); }

}  // namespace

bool RoutineHandle::IsRunning() const { return RoutinePool::IsLive(index_, generation_); }

bool RoutinePool::IsLive(uint32_t index, uint32_t generation) {
  Pool& pool = ThePool();
  return index != 0 && index < pool.slots.size() && pool.slots[index].inUse &&
         pool.slots[index].generation == generation && !pool.slots[index].stopRequested;
}

size_t RoutinePool::RunningCount() { return ThePool().running; }

Component* RoutinePool::OwnerFor(const Routine::promise_type& promise, Component* fallback) {
  Component* owner = fallback;
  if (!promise.memberOf.IsEmpty()) {
    owner = dynamic_cast<Component*>(ObjectRegistry::Find(promise.memberOf));
    if (!owner) {
      Log::Error("routine couldn't be started because its component is destroyed");
      return nullptr;
    }
  }
  if (!owner || !owner->CanRunRoutines()) {
    const GameObject* object = owner ? owner->gameObject() : nullptr;
    Log::Error("routine couldn't be started because the game object '", object ? object->name() : "?",
               "' is inactive");
    return nullptr;
  }
  return owner;
}

uint32_t RoutinePool::Allocate(Routine::Handle frame, Component* owner) {
  Pool& pool = ThePool();
  uint32_t index;
  if (!pool.freeList.empty()) {
    index = pool.freeList.back();
    pool.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(pool.slots.size());
    pool.slots.emplace_back();
  }
  Slot& slot = pool.slots[index];
  slot.frame = frame;
  slot.inUse = true;
  slot.owner = owner;
  slot.scheduler = &owner->scene()->scheduler();
  frame.promise().slot = index;
  ++pool.running;
  owner->routineSlots_.push_back(index);
  return index;
}

RoutineHandle RoutinePool::HandleOf(uint32_t index) { return RoutineHandle(index, At(index).generation); }

void RoutinePool::Detach(uint32_t index) {
  Slot& slot = At(index);
  if (!slot.owner) return;
  auto& owned = slot.owner->routineSlots_;
  *std::find(owned.begin(), owned.end(), index) = owned.back();
  owned.pop_back();
  slot.owner = nullptr;
}

std::vector<RoutineHandle> RoutinePool::Release(uint32_t index) {
  Pool& pool = ThePool();
  Detach(index);
  Slot& slot = pool.slots[index];
  Routine::Handle frame = slot.frame;
  std::vector<RoutineHandle> waiters = std::move(slot.waiters);
  slot.waiters.clear();
  slot.frame = {};
  slot.inUse = false;
  slot.running = false;
  slot.stopRequested = false;
  slot.wait = WaitKind::None;
  slot.awaited = {};
  slot.awaitsNested = slot.nestedPending = false;
  slot.scheduler = nullptr;
  if (++slot.generation == 0) slot.generation = 1;
  pool.freeList.push_back(index);
  --pool.running;
  // Destroy last: the frame's locals may start or stop routines, which can reallocate slots.
  frame.destroy();
  return waiters;
}

void RoutinePool::ReleaseStopped(uint32_t index) {
  // Resuming waiters here could run game code in the middle of a destruction; next frame is safe.
  for (const RoutineHandle& waiter : Release(index)) {
    if (IsLive(waiter.index_, waiter.generation_) && At(waiter.index_).wait == WaitKind::Routine)
      WaitFrame(waiter.index_);
  }
}

RoutineHandle RoutinePool::Start(Routine routine, Component* starter) {
  HS_ASSERT(routine.handle_, "starting an empty routine");
  Component* owner = OwnerFor(routine.handle_.promise(), starter);
  if (!owner) return {};
  const uint32_t index = Allocate(routine.release(), owner);
  const RoutineHandle handle = HandleOf(index);
  Resume(index);
  return handle;
}

void RoutinePool::Resume(uint32_t index) {
  std::vector<RoutineHandle>& due = ThePool().due;
  const size_t base = due.size();
  due.push_back(HandleOf(index));
  while (due.size() > base) {
    const RoutineHandle next = due.back();
    due.pop_back();
    if (IsLive(next.index_, next.generation_) && !At(next.index_).running) Step(next.index_, due);
  }
}

// Runs one routine to its next wait and pushes what is due because of it: the nested routine it
// just made, or the routines that waited for it to end.
void RoutinePool::Step(uint32_t index, std::vector<RoutineHandle>& due) {
  Slot& before = At(index);
  const uint32_t generation = before.generation;
  before.running = true;
  before.wait = WaitKind::None;
  before.awaited = {};
  before.awaitsNested = false;
  Routine::Handle frame = before.frame;
  frame.resume();
  // The slot vector may have grown while the routine ran: index again.
  Slot& slot = At(index);
  HS_ASSERT(slot.generation == generation, "routine slot reused while running");
  slot.running = false;
  if (slot.stopRequested) {
    ReleaseStopped(index);
    return;
  }
  if (slot.nestedPending) {
    slot.nestedPending = false;
    due.push_back(slot.awaited);
    return;
  }
  if (!frame.done()) return;
  // Finished: waiters resume now, in this frame, first waiter first.
  const std::vector<RoutineHandle> waiters = Release(index);
  for (auto it = waiters.rbegin(); it != waiters.rend(); ++it) {
    if (IsLive(it->index_, it->generation_) && At(it->index_).wait == WaitKind::Routine) due.push_back(*it);
  }
}

void RoutinePool::StopChain(RoutineHandle handle) {
  // Down the chain of nested routines, without recursion: chains can be long.
  while (IsLive(handle.index_, handle.generation_)) {
    const uint32_t index = handle.index_;
    Slot& slot = At(index);
    handle = slot.awaitsNested ? slot.awaited : RoutineHandle();
    if (slot.running) {
      slot.stopRequested = true;
      Detach(index);  // the owner may be on its way out; the slot must not reach it again
    } else {
      ReleaseStopped(index);
    }
  }
}

void RoutinePool::Stop(const RoutineHandle& handle, const Component* owner) {
  if (!IsLive(handle.index_, handle.generation_) || At(handle.index_).owner != owner) return;
  StopChain(handle);
}

void RoutinePool::StopAllOwnedBy(const Component* owner) {
  // Stopping edits the owner's list, so work from a copy.
  const std::vector<uint32_t> owned = owner->routineSlots_;
  for (uint32_t index : owned)
    if (At(index).inUse && At(index).owner == owner) StopChain(HandleOf(index));
}

void RoutinePool::WaitFrame(uint32_t index) {
  Slot& slot = At(index);
  slot.wait = WaitKind::Frame;
  slot.issuedAt = slot.scheduler->frame_;
  slot.scheduler->frameWaiting_.push_back({index, slot.generation});
}

void RoutinePool::WaitSecondsFor(uint32_t index, float seconds) {
  Slot& slot = At(index);
  if (std::isnan(seconds)) {
    Log::Error("WaitSeconds(NaN) in a routine of '", OwnerName(slot), "' waits one frame instead");
    seconds = 0.f;
  }
  slot.wait = WaitKind::Seconds;
  slot.issuedAt = slot.scheduler->frame_;
  slot.resumeAt = slot.scheduler->time_ + static_cast<double>(seconds);
  slot.scheduler->frameWaiting_.push_back({index, slot.generation});
}

void RoutinePool::WaitPhysics(uint32_t index) {
  Slot& slot = At(index);
  slot.wait = WaitKind::Physics;
  slot.issuedAt = slot.scheduler->physicsStep_;
  slot.scheduler->physicsWaiting_.push_back({index, slot.generation});
}

void RoutinePool::WaitRoutine(uint32_t index, const RoutineHandle& awaited, bool nested) {
  Slot& slot = At(index);
  slot.wait = WaitKind::Routine;
  slot.awaited = awaited;
  slot.awaitsNested = nested;
  At(awaited.index_).waiters.push_back(HandleOf(index));
}

void RoutinePool::MarkFailed(uint32_t index) {
  Log::Error("routine of '", OwnerName(At(index)), "' ended with an exception");
}

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& error) { Log::Error("routine exception: ", error.what()); } catch (...) {
  }
  RoutinePool::MarkFailed(slot);
}

bool Routine::NestedAwaiter::await_suspend(Handle waiter) {
  const uint32_t parent = waiter.promise().slot;
  if (At(parent).stopRequested) return true;  // stopped while running: start nothing more
  Component* owner = RoutinePool::OwnerFor(routine.handle_.promise(), At(parent).owner);
  if (!owner) return false;  // not started: carry on at once
  // Its first step runs as soon as the parent has suspended, from the resume loop.
  const uint32_t child = RoutinePool::Allocate(routine.release(), owner);
  RoutinePool::WaitRoutine(parent, RoutinePool::HandleOf(child), true);
  At(parent).nestedPending = true;
  return true;
}

bool Routine::HandleAwaiter::await_suspend(Handle waiter) {
  const uint32_t self = waiter.promise().slot;
  if (awaited == RoutinePool::HandleOf(self)) {
    Log::Error("a routine of '", OwnerName(At(self)),
               "' waits for its own handle, which never ends; it goes on");
    return false;
  }
  RoutinePool::WaitRoutine(self, awaited, false);
  return true;
}

void NextFrame::await_suspend(Routine::Handle waiter) const { RoutinePool::WaitFrame(waiter.promise().slot); }

void WaitSeconds::await_suspend(Routine::Handle waiter) const {
  RoutinePool::WaitSecondsFor(waiter.promise().slot, seconds);
}

void NextPhysicsStep::await_suspend(Routine::Handle waiter) const {
  RoutinePool::WaitPhysics(waiter.promise().slot);
}

RoutineScheduler::~RoutineScheduler() {
  // Every owner is gone by now (the scene destroys its objects first).
  Pool& pool = ThePool();
  for (uint32_t i = 1; i < pool.slots.size(); ++i) {
    HS_ASSERT(!(pool.slots[i].inUse && pool.slots[i].scheduler == this), "routine outlived its scene");
  }
}

void RoutineScheduler::ResumeAfterPhysicsStep() {
  ++physicsStep_;
  std::vector<Entry> due;
  due.swap(physicsWaiting_);
  for (const Entry& entry : due) {
    if (!RoutinePool::IsLive(entry.index, entry.generation)) continue;
    const Slot& slot = At(entry.index);
    if (slot.wait != WaitKind::Physics) continue;
    if (slot.issuedAt < physicsStep_) {
      RoutinePool::Resume(entry.index);
    } else {
      physicsWaiting_.push_back(entry);
    }
  }
}

void RoutineScheduler::ResumeFrameWaits(uint64_t frame, double time) {
  frame_ = frame;
  time_ = time;
  std::vector<Entry> due;
  due.swap(frameWaiting_);
  // Seconds are summed frame times; allow for the rounding of those sums.
  constexpr double kTimeSlack = 1e-6;
  for (const Entry& entry : due) {
    if (!RoutinePool::IsLive(entry.index, entry.generation)) continue;
    const Slot& slot = At(entry.index);
    const bool ready =
        slot.issuedAt < frame && (slot.wait == WaitKind::Frame ||
                                  (slot.wait == WaitKind::Seconds && time + kTimeSlack >= slot.resumeAt));
    if (ready) {
      RoutinePool::Resume(entry.index);
    } else if (slot.wait == WaitKind::Frame || slot.wait == WaitKind::Seconds) {
      frameWaiting_.push_back(entry);
    }
  }
}

}  // namespace hs
