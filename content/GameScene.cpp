/*
 * Assembles the playable scene by running a fixed table of builder functions over one shared
 * GameBuild record. Each builder receives that record, takes from it what earlier entries stored
 * and adds its own objects, so the table's order is the dependency order. An error from a builder
 * or from the final reference check is passed to the caller in place of the handles.
 */
#include "content/GameScene.h"

#include "content/anim/CurvesBuild.h"
#include "content/common/GameBuild.h"
#include "content/effects/ParticlesBuild.h"
#include "content/effects/SoundsBuild.h"
#include "content/flow/ForgeRoom.h"
#include "content/flow/GameLayers.h"
#include "content/flow/SceneCycleBuild.h"
#include "content/flow/StageBuild.h"
#include "content/forging/ForgingBuild.h"
#include "content/forging/PouringBuild.h"
#include "content/items/ItemsBuild.h"
#include "content/model/CoinModel.h"
#include "content/model/ItemPictures.h"
#include "content/model/OreBowl.h"
#include "content/model/OreTemplates.h"
#include "content/model/SwordSetsBuild.h"
#include "content/ui/AfterPopUpsBuild.h"
#include "content/ui/GameHud.h"
#include "content/ui/HudDisplays.h"
#include "content/ui/ItemListsBuild.h"
#include "content/ui/MissionPopUpsBuild.h"
#include "content/ui/PreviewStudio.h"
#include "content/ui/SettingsBuild.h"
#include "content/ui/TutorialsBuild.h"
#include "engine/core/RequiredRefs.h"
#include "engine/render/RenderPreparations.h"

namespace hs {
namespace {

// Each subsystem's content joins the game here, in the order the builders need each other's
// objects (see content/common/GameBuild.h).
constexpr content::ContentBuilder kBuilders[] = {
    content::BuildCurves,        content::BuildItemManagers,
    content::BuildHud,           content::BuildItemLists,
    content::BuildItemCatalogue, content::BuildLayerManager,
    content::BuildSwordSets,     content::BuildOres,
    content::BuildItemPictures,  content::BuildCoinModel,
    content::BuildHudDisplays,   content::BuildParticles,
    content::BuildSounds,        content::BuildMainCamera,
    content::BuildPreviews,      content::BuildMissionPopUps,
    content::BuildAfterPopUps,   content::BuildSettings,
    content::BuildTutorials,     content::BuildForgeRoomScenery,
    content::BuildStage,         content::BuildOreBowl,
    content::BuildForging,       content::BuildPouring,
    content::BuildSceneCycle,
};

}  // namespace

Result<GameSceneHandles> BuildGameScene(Scene& scene, const std::filesystem::path& contentDir) {
  content::GameBuild build(scene, contentDir);
  GameObject* templates = scene.CreateGameObject("Templates");
  // Inactive before the builders run, so templates such as the one-shot particle effects, which
  // remove themselves once they end, are parented under an inactive root from the start.
  templates->SetActive(false);
  build.templates = templates->transform();
  // These shared parents must be set before the loop: BuildParticles, for one, hangs its manager
  // here and its effects under `templates`.
  build.managers = scene.CreateGameObject("Managers")->transform();
  build.renderPreparations =
      scene.CreateGameObject("Render Preparations", build.managers)->AddComponent<RenderPreparations>();
  // The first error ends the loop, so no later builder works from fields that a failed one left
  // null. Objects already made stay in the scene.
  for (content::ContentBuilder builder : kBuilders)
    if (Result<void> built = builder(build); !built) return Error{built.error()};
  // The game code relies on this wiring without guarding each use.
  if (Result<void> wired = CheckRequiredRefs(scene); !wired) return Error{wired.error()};
  // `build` ends with this call and only these two pointers are handed on. `gameManager` starts
  // null and is filled in during the loop, so it can't be read earlier.
  return GameSceneHandles{build.gameManager, build.templates};
}

}  // namespace hs
