#pragma once
// Builds the game's scene: the managers, the scene plans with their camera and light poses, the
// main camera and light, the level containers and the objects each scene shows.
//
//   Scene scene;
//   GameSceneHandles handles = BuildGameScene(scene);
//   scene.Step(dt);   // GameManager starts the cycle in its first frame

#include "engine/core/Scene.h"

namespace hs {

class GameManager;

struct GameSceneHandles {
  GameManager* gameManager = nullptr;
  Transform* templates = nullptr;  // inactive root that keeps object templates
};

GameSceneHandles BuildGameScene(Scene& scene);

}  // namespace hs
