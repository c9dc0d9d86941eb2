/*
 * Creates the item managers' objects under the build's managers parent and fills the
 * ResourceManager from the content data. BuildItemManagers leaves the MissionManager in
 * build.missions, and BuildItemCatalogue needs the level-progress bar to be there already.
 */
#include "content/items/ItemsBuild.h"

#include "content/items/ItemContent.h"
#include "engine/core/Assert.h"
#include "game/items/DataController.h"
#include "game/items/MissionManager.h"
#include "game/items/ResourceManager.h"

namespace hs::content {

Result<void> BuildItemManagers(GameBuild& build) {
  build.scene.CreateGameObject("DataController", build.managers)->AddComponent<DataController>();
  build.missions =
      build.scene.CreateGameObject("MissionManager", build.managers)->AddComponent<MissionManager>();
  return {};
}

Result<void> BuildItemCatalogue(GameBuild& build) {
  HS_ASSERT(build.levelProgressBar, "the HUD's builder makes the level-progress bar first");
  GameObject* holder = build.scene.CreateGameObject("ResourceManager", build.managers);
  holder->SetActive(false);  // wakes once its lists are filled
  auto* resources = holder->AddComponent<ResourceManager>();
  // On a bad file the holder stays inactive and the error goes to the caller.
  if (Result<void> loaded =
          LoadItemContent(build.contentDir, *resources, *build.levelProgressBar, build.templates);
      !loaded)
    return loaded;
  holder->SetActive(true);
  return {};
}

}  // namespace hs::content
