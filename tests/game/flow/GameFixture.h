#pragma once
// The base scene fixture holding the game's scene built from the content.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/services/Platform.h"
#include "engine/store/SaveStore.h"
#include "game/flow/GameManager.h"
#include "game/flow/StageManager.h"
#include "game/flow/StepPlan.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TestGameScene.h"

namespace hs::testing {

class GameTest : public SceneFixture {
 protected:
  void SetUp() override {
    Random::Seed(1);
    SaveStore::UseInMemory();
    Analytics::Instance().ResetForTesting();
    AdMediation::Instance().ResetForTesting();
    handles = testing::BuildTestGameScene(scene);
    game = handles.gameManager;
  }
  // Steps until the current scene is `name`, at most `limit` frames.
  bool RunUntil(SceneName name, int limit = 4000) {  // a level with melting plays for a while
    for (int i = 0; i < limit; ++i) {
      if (game->SceneEquals(name)) return true;
      Frames(1);
    }
    return game->SceneEquals(name);
  }
  std::vector<std::string> SceneEntries() const {
    std::vector<std::string> out;
    for (const std::string& line : log.Matching("step : ")) out.push_back(line);
    return out;
  }

  // Holds the main camera where `step`'s first camera plan stands, as while that step plays, for
  // tests that run a step's routine on its own.
  void ViewFromStep(StepName step) {
    game->isCameraManualControl = true;
    const StepPlan* plan = StageManager::Instance()->GetStepPlan(step);
    ASSERT_TRUE(plan && !plan->cameraPlans.empty() && plan->cameraPlans.front());
    const Transform* pose = plan->cameraPlans.front()->transform();
    Transform* camera = game->mainCamera->transform();
    camera->SetPosition(pose->position());
    camera->SetRotation(pose->rotation());
  }
  GameSceneHandles handles;
  GameManager* game = nullptr;
};

}  // namespace hs::testing
