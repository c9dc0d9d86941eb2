/*
 * Fills a mission window with its sword preview and name, and keeps the video button in step with
 * the ad manager frame by frame.
 */
#include "game/ui/MissionPopUp.h"

#include "engine/core/GameObject.h"
#include "game/anim/StaticMethod.h"
#include "game/model/SwordSet.h"
#include "game/ui/AdManager.h"
#include "game/ui/PreviewCameraManager.h"

namespace hs {

void MissionPopUp::InitializeMissionPopUp(const MissionTarget& target) {
  if (PreviewCameraManager* previews = PreviewCameraManager::Instance())
    previews->SetPreview_MissionPopUp(target);
  Text* label = descText.Get();
  const SwordSet* set = target.swordSet ? target.swordSet->GetComponent<SwordSet>() : nullptr;
  if (label && set) label->text = set->swordSetNameForUser;
}

void MissionPopUp::Start() {
  // Without a loading circle no polling starts, and the button is left as the content set it.
  if (!loadingCircle) return;
  StopRoutine(readyRoutine_);
  readyRoutine_ = StartRoutine(RVReadyRoutine());
}

Routine MissionPopUp::RVReadyRoutine() {
  // Looked up again after each frame, so the loop ends once the window is gone.
  const Ref<MissionPopUp> self(this);
  while (MissionPopUp* popUp = self.Get()) {
    const AdManager* ads = AdManager::Instance();
    // A missing ad manager counts as not ready, which disables the button and shows the circle.
    const bool ready = ads && ads->IsRewardedReady();
    if (Button* button = popUp->rvImageParent.Get()) button->interactable = ready;
    if (GameObject* circle = popUp->loadingCircle.Get()) circle->SetActive(!ready);
    co_await NextFrame();
  }
}

void MissionPopUp::SetShown(bool b) { StaticMethod::CustomSetActive(gameObject(), b); }

}  // namespace hs
