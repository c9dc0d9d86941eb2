#pragma once
// The shipped game scene with a level built and its sword set ready for one forging step: the tests
// set the stage on the step, prepare the blade as the steps before would have left it, run the
// zone's routine and drive it with a scripted finger.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/services/Platform.h"
#include "engine/store/SaveStore.h"
#include "game/flow/GameManager.h"
#include "game/flow/StageManager.h"
#include "game/items/MissionManager.h"
#include "game/model/Blade.h"
#include "game/model/SwordSet.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TestGameScene.h"

namespace hs::testing {

class ForgingTest : public SceneFixture {
 protected:
  void SetUp() override {
    Random::Seed(1);
    SaveStore::UseInMemory();
    Analytics::Instance().ResetForTesting();
    AdMediation::Instance().ResetForTesting();
    handles = BuildTestGameScene(scene);
    game = handles.gameManager;
    for (int i = 0; i < 1000 && !game->SceneEquals(SceneName::StageSelect); ++i) scene.Step(kDt);
    ASSERT_TRUE(game->SceneEquals(SceneName::StageSelect));
    stage = StageManager::Instance();
    ASSERT_NE(stage, nullptr);
  }

  // Rebuilds the level as a mission of `levelType` would have it.
  void BuildLevel(LevelType levelType) {
    MissionManager* missions = MissionManager::Instance();
    missions->nowMissionLevelType = levelType;
    *missions->nowMissionTarget() = missions->GetRandomMissionTarget(levelType);
    stage->ConsistMap();
  }

  // The stage on `step` with `previous` before it in the level's list, and the blade shown for it.
  void EnterStep(StepName step, std::vector<StepName> list) {
    stage->nowSelectedStepNames = std::move(list);
    stage->MakeStepPlan(step);
    blade()->MakeBladeStatus(step);
  }

  Blade* blade() const { return stage->nowSwordSet->blade.Get(); }

  // Holds the finger at `at` from the next frame for `frames` frames, then lifts it.
  void Hold(Vector2 at, int frames) {
    script.Press(nextFrame(), at);
    Frames(frames);
    script.Release(nextFrame(), at);
    Frames(1);
  }

  // Steps until the routine `handle` of `owner` ends, at most `limit` frames; true when it did.
  // Steps until `routine` ends, at most `limit` frames; true when it did.
  bool RunToEnd(const RoutineHandle& routine, int limit) {
    for (int i = 0; i < limit && routine.IsRunning(); ++i) scene.Step(kDt);
    return !routine.IsRunning();
  }

  GameSceneHandles handles;
  GameManager* game = nullptr;
  StageManager* stage = nullptr;
};

}  // namespace hs::testing
