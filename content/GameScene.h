#pragma once
// Builds the game's scene from the content: the managers, the HUD, the catalogue and level cycle
// read from the content folder's data files, the room, the camera and the scene plans.
//
//   Scene scene;
//   Result<GameSceneHandles> game = BuildGameScene(scene, contentDir);
//   if (!game) return Fail(game.error());   // bad content: names file, entry and field
//   scene.Step(dt);                          // GameManager starts the cycle in its first frame

#include <filesystem>

#include "engine/core/Result.h"
#include "engine/core/Scene.h"

namespace hs {

class GameManager;

struct GameSceneHandles {
  GameManager* gameManager = nullptr;
  Transform* templates = nullptr;  // inactive root that keeps object templates
};

// `contentDir` holds data/ (catalogue.json, levels.json). The built scene's required references
// are checked (see engine/core/RequiredRefs.h): an empty one is an error naming object and field.
// On an error the scene is left half built and must not be stepped.
Result<GameSceneHandles> BuildGameScene(Scene& scene, const std::filesystem::path& contentDir);

}  // namespace hs
