// The game scene's wiring is checked when it is built: a required reference the content leaves
// empty stops the game at start, naming the object and the field.
#include <gtest/gtest.h>

#include "engine/core/RequiredRefs.h"
#include "game/flow/StageManager.h"
#include "game/flow/StepPlan.h"
#include "game/forging/CarvingZone.h"
#include "game/items/ResourceManager.h"
#include "game/ui/UIManager.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TestGameScene.h"

namespace hs {
namespace {

using WiringTest = testing::SceneFixture;

// One way to spoil a freshly built scene, with the complete error it must lead to. Break is a
// plain function pointer, so the lambdas that fill it can't capture and reach the scene only
// through their argument.
struct Broken {
  void (*Break)(Scene& scene);
  const char* expected;
};

TEST_F(WiringTest, TheShippedSceneIsWiredAndABrokenReferenceIsNamed) {
  const Broken cases[] = {
      {[](Scene& s) { s.FindObjectOfType<UIManager>()->mainCanvas = nullptr; },
       "Managers/UIManager (UIManager): required reference `mainCanvas` is not set"},
      {[](Scene& s) { s.FindObjectOfType<ResourceManager>()->bladeAuraTemplate = nullptr; },
       "Managers/ResourceManager (ResourceManager): required reference `bladeAuraTemplate` is not set"},
      {[](Scene& s) {
         s.FindObjectOfType<StageManager>()->GetStepPlan(StepName::Pouring)->spawnTr = nullptr;
       },
       "Managers/StageManager/Step Plans/StepPlan : Pouring (StepPlan): required reference `spawnTr` is not "
       "set"},
      {[](Scene& s) { s.FindObjectOfType<CarvingZone>(true)->swordSetSpawnTr = nullptr; },
       "Templates/Zone : Carving (CarvingZone): required reference `swordSetSpawnTr` is not set"},
  };
  for (const Broken& broken : cases) {
    // Built anew for each case: a reference cleared by one case would otherwise still be missing
    // in the next.
    Scene game;
    ASSERT_TRUE(testing::BuildTestGameScene(game).gameManager);
    // Must pass before the break, so that the error found afterwards comes from the cleared
    // reference alone.
    EXPECT_TRUE(CheckRequiredRefs(game).ok());
    broken.Break(game);
    const Result<void> checked = CheckRequiredRefs(game);
    // Compared whole, not searched for a fragment, so the object's path, the component type in
    // brackets and the field must all match.
    EXPECT_EQ(checked.error(), broken.expected);
  }
}

}  // namespace
}  // namespace hs
