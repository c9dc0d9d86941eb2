/*
 * Passes every on to the manager but an off only after an on, so idle frames cost nothing.
 */
#include "game/effects/ActionLoop.h"

namespace hs {

void ActionLoop::Set(bool on) {
  if (on) {
    if (!manager_) manager_ = SoundManager::Instance();
    if (SoundManager* manager = manager_.Get()) manager->StartLoop(name_);
  } else if (on_) {
    if (SoundManager* manager = manager_.Get()) manager->StopLoop(name_);
  }
  on_ = on;
}

}  // namespace hs
