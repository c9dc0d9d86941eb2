#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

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
  Component* owner = nullptr;
  RoutineScheduler* scheduler = nullptr;
  uint32_t parent = 0;  // slot of the routine this one is nested in, 0 for none
  uint32_t parentGeneration = 0;
  std::vector<RoutineHandle> waiters;
};

struct Pool {
  std::vector<Slot> slots{Slot{}};  // slot 0 unused so that a zero handle reads empty
  std::vector<uint32_t> freeList;
  size_t running = 0;
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

Slot& At(uint32_t index) { return ThePool().slots[index]; }

}  // namespace

bool RoutineHandle::IsRunning() const { return RoutinePool::IsLive(index_, generation_); }

bool RoutinePool::IsLive(uint32_t index, uint32_t generation) {
  Pool& pool = ThePool();
  return index != 0 && index < pool.slots.size() && pool.slots[index].inUse &&
         pool.slots[index].generation == generation && !pool.slots[index].stopRequested;
}

size_t RoutinePool::RunningCount() { return ThePool().running; }

uint32_t RoutinePool::Allocate(Routine::Handle frame, Component* owner, RoutineScheduler* scheduler) {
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
  slot.scheduler = scheduler;
  frame.promise().slot = index;
  ++pool.running;
  if (owner) owner->routineSlots_.push_back(index);
  return index;
}

std::vector<RoutineHandle> RoutinePool::Release(uint32_t index) {
  Pool& pool = ThePool();
  Slot& slot = pool.slots[index];
  Routine::Handle frame = slot.frame;
  std::vector<RoutineHandle> waiters = std::move(slot.waiters);
  slot.waiters.clear();
  slot.frame = {};
  slot.inUse = false;
  slot.running = false;
  slot.stopRequested = false;
  slot.wait = WaitKind::None;
  slot.parent = slot.parentGeneration = 0;
  if (slot.owner) {
    auto& owned = slot.owner->routineSlots_;
    *std::find(owned.begin(), owned.end(), index) = owned.back();
    owned.pop_back();
  }
  slot.owner = nullptr;
  slot.scheduler = nullptr;
  if (++slot.generation == 0) slot.generation = 1;
  pool.freeList.push_back(index);
  --pool.running;
  // Destroy last: the frame's locals may start or stop routines, which can reallocate slots.
  frame.destroy();
  return waiters;
}

RoutineHandle RoutinePool::Start(Routine routine, Component* owner, RoutineScheduler* scheduler) {
  Routine::Handle frame = routine.release();
  HS_ASSERT(frame, "starting an empty routine");
  const uint32_t index = Allocate(frame, owner, scheduler);
  const RoutineHandle handle(index, At(index).generation);
  Resume(index);
  return handle;
}

RoutineHandle RoutinePool::StartNested(Routine routine, uint32_t parentSlot) {
  Routine::Handle frame = routine.release();
  HS_ASSERT(frame, "starting an empty routine");
  Component* owner = At(parentSlot).owner;
  RoutineScheduler* scheduler = At(parentSlot).scheduler;
  const uint32_t parentGeneration = At(parentSlot).generation;
  const uint32_t index = Allocate(frame, owner, scheduler);
  At(index).parent = parentSlot;
  At(index).parentGeneration = parentGeneration;
  const RoutineHandle handle(index, At(index).generation);
  Resume(index);
  return handle;
}

void RoutinePool::Resume(uint32_t index) {
  const uint32_t generation = At(index).generation;
  At(index).running = true;
  At(index).wait = WaitKind::None;
  Routine::Handle frame = At(index).frame;
  frame.resume();
  // The slot vector may have grown while the routine ran: index again.
  Slot& slot = At(index);
  HS_ASSERT(slot.generation == generation, "routine slot reused while running");
  slot.running = false;
  if (slot.stopRequested) {
    RoutineScheduler* scheduler = slot.scheduler;
    for (const RoutineHandle& waiter : Release(index)) {
      if (IsLive(waiter.index_, waiter.generation_) && scheduler) WaitFrame(waiter.index_);
    }
    return;
  }
  if (!frame.done()) return;
  // Finished: waiters resume now, in this frame.
  for (const RoutineHandle& waiter : Release(index)) {
    if (IsLive(waiter.index_, waiter.generation_) && At(waiter.index_).wait == WaitKind::Routine) {
      Resume(waiter.index_);
    }
  }
}

void RoutinePool::Stop(const RoutineHandle& handle, const Component* owner) {
  if (!IsLive(handle.index_, handle.generation_)) return;
  Slot& slot = At(handle.index_);
  if (slot.owner != owner) return;
  const uint32_t index = handle.index_;
  const uint32_t generation = slot.generation;

  // Nested routines go with their parent; they share its owner.
  const std::vector<uint32_t> owned = owner->routineSlots_;
  for (uint32_t i : owned) {
    if (At(i).inUse && At(i).parent == index && At(i).parentGeneration == generation) {
      Stop(RoutineHandle(i, At(i).generation), owner);
    }
  }

  Slot& target = At(index);
  if (target.generation != generation || !target.inUse) return;
  if (target.running) {
    target.stopRequested = true;
    return;
  }
  RoutineScheduler* scheduler = target.scheduler;
  for (const RoutineHandle& waiter : Release(index)) {
    // Resuming here could run game code in the middle of a destruction; next frame is safe.
    if (IsLive(waiter.index_, waiter.generation_) && scheduler) WaitFrame(waiter.index_);
  }
}

void RoutinePool::StopAllOwnedBy(const Component* owner) {
  if (owner->routineSlots_.empty()) return;
  // Parents first, as they take their nested routines along. Stopping edits the owner's list, so
  // work from a copy.
  std::vector<uint32_t> owned = owner->routineSlots_;
  std::stable_partition(owned.begin(), owned.end(), [](uint32_t i) { return At(i).parent == 0; });
  for (uint32_t index : owned)
    if (At(index).inUse && At(index).owner == owner) Stop(RoutineHandle(index, At(index).generation), owner);
}

void RoutinePool::WaitFrame(uint32_t index) {
  Slot& slot = At(index);
  slot.wait = WaitKind::Frame;
  slot.issuedAt = slot.scheduler->frame_;
  slot.scheduler->frameWaiting_.push_back({index, slot.generation});
}

void RoutinePool::WaitSecondsFor(uint32_t index, float seconds) {
  Slot& slot = At(index);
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

void RoutinePool::WaitRoutine(uint32_t index, const RoutineHandle& awaited) {
  At(index).wait = WaitKind::Routine;
  At(awaited.index_).waiters.push_back(RoutineHandle(index, At(index).generation));
}

void RoutinePool::MarkFailed(uint32_t index) {
  Log::Error("routine of '", At(index).owner ? At(index).owner->name() : std::string("?"),
             "' ended with an exception");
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
  const RoutineHandle child = RoutinePool::StartNested(std::move(routine), parent);
  if (!child.IsRunning()) return false;  // finished in its first step: carry on at once
  RoutinePool::WaitRoutine(parent, child);
  return true;
}

void Routine::HandleAwaiter::await_suspend(Handle waiter) {
  RoutinePool::WaitRoutine(waiter.promise().slot, awaited);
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
