#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/store/SaveStore.h"
#include "game/flow/GameManager.h"
#include "game/items/MissionManager.h"
#include "tests/support/TestGameScene.h"

namespace hs {
namespace {

// FNV-1a over the bytes of every value that the run leaves behind.
struct Hasher {
  uint64_t h = 1469598103934665603ULL;
  template <class T>
  void Add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ULL;
  }
};

// A fixed-dt run that accepts two missions, shakes the camera and denies one.
uint64_t RunAndHash(uint64_t seed) {
  Random::Seed(seed);
  SaveStore::UseInMemory();
  Scene scene;
  testing::BuildTestGameScene(scene);
  GameManager* game = GameManager::Instance();
  Hasher hash;
  int accepted = 0;
  for (int frame = 0; frame < 1500; ++frame) {
    scene.Step(0.02f);
    if (game->SceneEquals(SceneName::StageSelect) && frame % 97 == 0) {
      MissionManager* missions = MissionManager::Instance();
      if (accepted++ < 2)
        missions->OnClickedMissionAccept();
      else
        missions->OnClickedMissionDeny();
    }
    if (frame % 50 == 0) game->CameraShake(0.05f, 0.05f);
    const Transform* camera = game->mainCamera->transform();
    hash.Add(camera->position());
    hash.Add(camera->localRotation());
    hash.Add(static_cast<int>(game->nowScenePlan->sceneName));
  }
  return hash.h;
}

TEST(Determinism, SameSeedSameRun) {
  const uint64_t first = RunAndHash(7);
  EXPECT_EQ(RunAndHash(7), first);
  EXPECT_NE(RunAndHash(8), first);  // the shake draws from the seeded source
}

}  // namespace
}  // namespace hs
