#include "app/GameRunner.h"

#include "app/InputScript.h"
#include "app/bot/AutoplayRun.h"

#include <cstdio>

#include "content/GameScene.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/services/Settings.h"
#include "game/flow/GameManager.h"

namespace hs {

int RunGameHeadless(const Options& options) {
  ScriptedInput script;  // outlives the scene that reads it
  if (!options.inputScript.empty()) {
    if (Result<void> loaded = LoadInputScript(options.inputScript, script); !loaded) {
      std::fprintf(stderr, "hearthsmith: %s\n", loaded.error().c_str());
      return 2;
    }
  }
  Scene scene;
  scene.input().SetSource(&script);
  if (Result<GameSceneHandles> built = BuildGameScene(scene, options.contentDir); !built) {
    std::fprintf(stderr, "hearthsmith: the game cannot start: %s\n", built.error().c_str());
    return 1;
  }
  const float dt = options.fixedDt.value_or(1.f / 60.f);
  if (options.autoplay) {
    bot::AutoplayRun run(script, options);
    while (run.Frame(scene)) scene.Step(dt);
    return run.Finish();
  }
  const int frames = options.frames.value_or(600);
  for (int i = 0; i < frames; ++i) scene.Step(dt);
  const GameManager* game = GameManager::Instance();
  const ScenePlan* now = game ? game->nowScenePlan.Get() : nullptr;
  std::printf("hearthsmith: %d frames headless, scene %s\n", frames, now ? ToString(now->sceneName) : "none");
  return 0;
}

}  // namespace hs
