#pragma once
// The shipped game scene stopped on the mission pop-up, with the after-level panels at hand and
// taps that reach them through the canvas, as a player's finger does.

#include <string>

#include "engine/core/GameObject.h"
#include "game/items/DataController.h"
#include "game/items/MissionManager.h"
#include "game/items/ResourceManager.h"
#include "game/ui/AfterPopUpManager.h"
#include "game/ui/PreviewCameraManager.h"
#include "tests/game/flow/GameFixture.h"
#include "tests/support/PopUpButtons.h"

namespace hs::testing {

class PopUpTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(RunUntil(SceneName::StageSelect));
    Frames(60);  // the fade-in ends
    after = AfterPopUpManager::Instance();
    resources = ResourceManager::Instance();
    data = DataController::Instance();
  }

  // Runs a panel's routine and waits until its page has popped in.
  template <class Panel>
  RoutineHandle Open(Panel* panel) {
    RoutineHandle handle = panel->StartRoutine(panel->PopUpRoutine());
    Frames(80);  // "No thanks" comes in last
    return handle;
  }
  template <class Panel>
  static int Page(const Panel* panel) {
    const PopUpPlan* plan = panel->simpleUISystem->nowPopUpPlan();
    return plan ? plan->stepIndex : -1;
  }
  void TapPrimary() {
    TapAt(PrimaryButtonOnScreen());
    Frames(3);
  }
  void TapNoThanks() {
    TapAt(NoThanksOnScreen());
    Frames(3);
  }
  ItemData* Item(ItemType type, int uniqueIndex) const {
    return resources->GetItemList(type)->GetItemData(uniqueIndex);
  }
  void OwnAll(ItemType type, ItemGrade grade) const {
    for (ItemData* item : resources->GetItemDatas(type, grade, ItemOwnStatus::DontCare))
      item->SetIsOwned(true);
  }
  // Children under the three after-level spawn points together.
  int AfterPopUpPreviewCount() const {
    const PreviewCameraManager* previews = PreviewCameraManager::Instance();
    return previews->spawnTr_blade->childCount() + previews->spawnTr_sword->childCount() +
           previews->spawnTr_coin->childCount();
  }

  AfterPopUpManager* after = nullptr;
  ResourceManager* resources = nullptr;
  DataController* data = nullptr;
};

}  // namespace hs::testing
