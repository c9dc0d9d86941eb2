#include "content/GameScene.h"

#include "content/anim/CurvesBuild.h"
#include "content/common/GameBuild.h"
#include "content/effects/ParticlesBuild.h"
#include "content/flow/ForgeRoom.h"
#include "content/flow/GameLayers.h"
#include "content/flow/SceneCycleBuild.h"
#include "content/flow/StageBuild.h"
#include "content/forging/ForgingBuild.h"
#include "content/items/ItemsBuild.h"
#include "content/model/SwordSetsBuild.h"
#include "content/ui/GameHud.h"
#include "content/ui/HudDisplays.h"

namespace hs {
namespace {

// Each subsystem's content joins the game here, in the order the builders need each other's
// objects (see content/common/GameBuild.h).
constexpr content::ContentBuilder kBuilders[] = {
    content::BuildCurves,           content::BuildItemManagers, content::BuildHud,
    content::BuildItemCatalogue,    content::BuildLayerManager, content::BuildSwordSets,
    content::BuildHudDisplays,      content::BuildParticles,    content::BuildMainCamera,
    content::BuildForgeRoomScenery, content::BuildStage,        content::BuildForging,
    content::BuildSceneCycle,
};

}  // namespace

Result<GameSceneHandles> BuildGameScene(Scene& scene, const std::filesystem::path& contentDir) {
  content::GameBuild build(scene, contentDir);
  GameObject* templates = scene.CreateGameObject("Templates");
  templates->SetActive(false);
  build.templates = templates->transform();
  build.managers = scene.CreateGameObject("Managers")->transform();
  for (content::ContentBuilder builder : kBuilders)
    if (Result<void> built = builder(build); !built) return Error{built.error()};
  return GameSceneHandles{build.gameManager, build.templates};
}

}  // namespace hs
