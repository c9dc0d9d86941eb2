#pragma once
// A sound loop that lasts as long as a step's action: a forging routine keeps one as a local and
// sets it each frame from what the finger does.
//
//   ActionLoop laser(SoundName::Laser);
//   for (;;) { laser.Set(Input::GetMouseButton(0)); ...; co_await NextFrame(); }
//
// Being a local of the routine, it stops its loop on every way out: the routine ends, the level
// stops it, or its zone is destroyed or deactivated with the routine inside (the routine's frame
// goes, and this with it). A scene without a SoundManager makes this do nothing.

#include "engine/core/Object.h"
#include "game/effects/SoundManager.h"

namespace hs {

class ActionLoop {
 public:
  explicit ActionLoop(SoundName name) : name_(name) {}
  ~ActionLoop() { Set(false); }
  ActionLoop(const ActionLoop&) = delete;
  ActionLoop& operator=(const ActionLoop&) = delete;

  // On asks the loop to play (again, if the manager stopped it meanwhile); off fades it out.
  void Set(bool on);

 private:
  SoundName name_;
  bool on_ = false;
  Ref<SoundManager> manager_;  // the one that started the loop, so the same one stops it
};

}  // namespace hs
