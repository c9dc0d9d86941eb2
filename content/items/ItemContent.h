#pragma once
// Loads the item content (data/catalogue.json, data/levels.json under the content folder) into the
// scene's catalogue and level cycle.
//
//   GameObject* holder = scene.CreateGameObject("ResourceManager");
//   holder->SetActive(false);                       // Awake must see the filled lists
//   auto* resources = holder->AddComponent<ResourceManager>();
//   if (Result<void> r = LoadItemContent(contentDir, *resources, *bar, templates); !r)
//     return r;                                     // names file, entry and field
//   holder->SetActive(true);

#include <filesystem>

#include "engine/core/Result.h"

namespace hs {

class LevelProgressBar;
class ResourceManager;
class Transform;

// Validates both files before touching either manager, so a bad file leaves them as they were.
Result<void> LoadItemContent(const std::filesystem::path& contentDir, ResourceManager& resources,
                             LevelProgressBar& levelProgressBar, Transform* templatesParent);

}  // namespace hs
