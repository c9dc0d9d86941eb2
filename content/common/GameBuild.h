#pragma once
// What the content builders share while the game scene is put together. The game scene calls the
// builders in one list (content/GameScene.cpp); each reads what the builders before it made and
// adds its own objects, so a subsystem's content lives in its own folder and joins the game by one
// line in that list.
//
//   Result<void> BuildForgeRoomScenery(GameBuild& build) {
//     GameObject* room = BuildForgeRoom(build.scene, nullptr);
//     for (auto& [scene, objects] : build.sceneObjects) objects.push_back(room);
//     return {};
//   }
//
// A builder that meets bad content returns its error (naming file, entry and field) and the game
// refuses to start.

#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Result.h"
#include "engine/core/Scene.h"
#include "game/common/SceneName.h"
#include "game/common/StepName.h"

namespace hs {
class GameManager;
class LevelProgressBar;
class Light;
class MissionManager;
class RenderPreparations;
class StageManager;
}  // namespace hs

namespace hs::content {

struct GameBuild {
  GameBuild(Scene& scene, std::filesystem::path contentDir)
      : scene(scene), contentDir(std::move(contentDir)) {}

  Scene& scene;
  std::filesystem::path contentDir;  // holds data/ with the catalogue and the level cycle
  Transform* templates = nullptr;    // inactive root that keeps object templates
  Transform* managers = nullptr;     // parent of the manager objects
  // What a level first draws, for the GPU to make during the fade before it.
  RenderPreparations* renderPreparations = nullptr;

  // Made by the builders, in list order.
  MissionManager* missions = nullptr;
  GameObject* hudRoot = nullptr;
  GameObject* stageSelectPanel = nullptr;  // holds the mission pop-ups
  LevelProgressBar* levelProgressBar = nullptr;
  Light* mainLight = nullptr;
  Transform* forgeRoom = nullptr;                              // the room the map styles dress
  std::map<SceneName, std::vector<GameObject*>> sceneObjects;  // what each scene shows
  std::map<StepName, std::vector<GameObject*>> stepObjects;    // what each forging step shows
  StageManager* stage = nullptr;
  GameManager* gameManager = nullptr;
};

using ContentBuilder = Result<void> (*)(GameBuild& build);

}  // namespace hs::content
