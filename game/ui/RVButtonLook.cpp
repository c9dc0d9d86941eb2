/*
 * Runs one routine that hands a single ready flag to both lists, as it is to the buttons and
 * inverted to the spinners.
 */
#include "game/ui/RVButtonLook.h"

#include "engine/core/GameObject.h"
#include "game/ui/AdManager.h"

namespace hs {

void RVButtonLook::Start() {
  StopRoutine(lookRoutine_);
  lookRoutine_ = StartRoutine(LookRoutine());
}

void RVButtonLook::Apply(bool ready) {
  for (const Ref<Button>& button : rvButtons)
    if (Button* b = button.Get()) b->interactable = ready;
  for (const Ref<SimpleRotating>& circle : loadingCircles)
    if (SimpleRotating* c = circle.Get()) c->gameObject()->SetActive(!ready);
}

Routine RVButtonLook::LookRoutine() {
  const Ref<RVButtonLook> self(this);
  Apply(true);
  while (true) {
    // Waiting before the first query keeps the ready look for the opening frame.
    co_await NextFrame();
    RVButtonLook* look = self.Get();
    if (!look) co_return;
    const AdManager* ads = AdManager::Instance();
    look->Apply(ads && ads->IsRewardedReady());
  }
}

}  // namespace hs
