/*
 * Drives a component through its activation hooks, from two directions: its own enabled flag and
 * its object's active state. enableCalled_ is set while an OnEnable awaits its OnDisable, which
 * keeps the two paired whichever side changes first. The flag and the scene's activation version
 * are updated before the hook runs, so reentrant calls see the new state.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace hs {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }
Scene* Component::scene() const { return gameObject_->scene(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // On an inactive or missing object only the flag changes; NotifyActivated reads it later.
  if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
  if (value)
    NotifyActivated();
  else if (enableCalled_) {
    enableCalled_ = false;
    ++scene()->activationVersion_;
    OnDisable();
  }
}

void Component::NotifyActivated() {
  if (destroying_) return;
  if (!awoken_) {
    awoken_ = true;
    Awake();
    if (!gameObject_->activeInHierarchy()) return;  // Awake deactivated its own object
  }
  // Awake may itself have toggled SetEnabled and so run OnEnable already; enableCalled_ stops a
  // second call.
  if (enabled_ && !enableCalled_) {
    enableCalled_ = true;
    ++scene()->activationVersion_;
    OnEnable();
    if (!started_) scene()->QueueStart(this);
  }
}

void Component::NotifyDeactivated() {
  // Routines stop even if the component was disabled, since disabling alone leaves them running.
  RoutinePool::StopAllOwnedBy(this);
  if (enableCalled_) {
    enableCalled_ = false;
    ++scene()->activationVersion_;
    OnDisable();
  }
}

bool Component::CanRunRoutines() const {
  return gameObject_ && gameObject_->activeInHierarchy() && !destroying_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return RoutinePool::Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) const { RoutinePool::Stop(handle, this); }
void Component::StopAllRoutines() const { RoutinePool::StopAllOwnedBy(this); }

}  // namespace hs
