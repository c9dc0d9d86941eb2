#pragma once
// Loads the item content (catalogue.json, levels.json) into the scene's catalogue and level cycle.
//
//   GameObject* holder = scene.CreateGameObject("ResourceManager");
//   holder->SetActive(false);                       // Awake must see the filled lists
//   auto* resources = holder->AddComponent<ResourceManager>();
//   if (Result<void> r = LoadItemContent(ContentDataDir(), *resources, *bar, templates); !r) {
//     Log::Error(r.error());                        // names file, entry and field
//   }
//   holder->SetActive(true);

#include <filesystem>

#include "engine/core/Result.h"

namespace hs {

class LevelProgressBar;
class ResourceManager;
class Transform;

// The source tree's content/data folder, fixed when the game is built.
std::filesystem::path ContentDataDir();

// Validates both files before touching either manager, so a bad file leaves them as they were.
Result<void> LoadItemContent(const std::filesystem::path& dataDir, ResourceManager& resources,
                             LevelProgressBar& levelProgressBar, Transform* templatesParent);

}  // namespace hs
