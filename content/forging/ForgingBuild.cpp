/*
 * Adds the forging content to a stage that already exists: the tool rig, the props of the grinding
 * and coating zones, and, when there is a resource manager, the sword rig, dummies, piñatas and
 * swipe cutting. It changes the zone templates held by the step plans in place, so that the copies
 * made from them carry the props.
 */
#include "content/forging/ForgingBuild.h"

#include "content/forging/Pinatas.h"
#include "content/forging/SwordRig.h"
#include "content/forging/FinishingZones.h"
#include "content/forging/ToolRig.h"
#include "content/forging/TrainingDummies.h"
#include "content/forging/WieldingZoneProps.h"
#include "engine/core/Assert.h"
#include "engine/cutting/SwipeCutter.h"
#include "engine/render/Material.h"
#include "game/flow/StageManager.h"
#include "game/forging/CuttingManager.h"
#include "game/forging/PinataWieldingZone.h"
#include "game/forging/BladeCoatingZone.h"
#include "game/forging/GrindingZone.h"
#include "game/forging/ToolsParent.h"
#include "game/forging/WieldingZone.h"
#include "game/items/ResourceManager.h"

namespace hs::content {
namespace {

// Null when the step has no plan, the plan has no template, or the template lacks a Zone
// component; callers then skip the props.
template <class Zone>
Zone* ZoneTemplate(const StageManager& stage, StepName step) {
  const StepPlan* plan = stage.GetStepPlan(step);
  const GameObject* zone = plan ? plan->zoneObjTemplate.Get() : nullptr;
  return zone ? zone->GetComponent<Zone>() : nullptr;
}

// The rig, the dummies, the piñatas and the swipe trail; the wielding zones' props; the cutting
// behaviour, which the stage enables only while the wielding step runs.
void BuildWielding(GameBuild& build, ResourceManager& resources) {
  resources.bladeAnimFormatTemplate = BuildSwordRigTemplate(build.templates);
  resources.dummyTemplates = BuildTrainingDummyTemplates(build.templates);
  resources.pinataPlans = BuildPinataPlans(build.templates);
  // One trail template serves both wielding zones.
  GameObject* trail = BuildSwipeTrailTemplate(build.templates);
  if (auto* zone = ZoneTemplate<WieldingZone>(*build.stage, StepName::Wielding))
    BuildWieldingZoneProps(*zone, trail);
  if (auto* zone = ZoneTemplate<PinataWieldingZone>(*build.stage, StepName::PinataWielding))
    BuildPinataZoneProps(*zone, trail);

  GameObject* cutting = build.scene.CreateGameObject("CuttingManager", build.managers);
  auto* cutter = cutting->AddComponent<SwipeCutter>();
  // The cutter starts off so that a swipe in an earlier step, such as grinding, cuts nothing.
  cutter->SetEnabled(false);
  cutting->AddComponent<CuttingManager>()->mouseBehaviour = cutter;
}

}  // namespace

Result<void> BuildForging(GameBuild& build) {
  HS_ASSERT(build.stage, "the stage is built before the forging content");
  build.stage->toolsParentTemplate = BuildToolRigTemplate(build.templates);
  for (const Ref<StepPlan>& plan : build.stage->stepPlans) {
    GameObject* zone = plan ? plan->zoneObjTemplate.Get() : nullptr;
    if (!zone) continue;
    // The zone is recognised by its component, not by step name, so plans with other zones pass
    // through untouched.
    if (auto* grinding = zone->GetComponent<GrindingZone>()) DressGrindingZone(*grinding);
    if (auto* coating = zone->GetComponent<BladeCoatingZone>()) DressBladeCoatingZone(*coating);
  }
  // Without a resource manager the line material and everything in BuildWielding, the
  // CuttingManager included, are left out and the build still succeeds.
  if (ResourceManager* resources = ResourceManager::Instance()) {
    // A hot, glowing groove: brighter and warmer than the pale answer line it follows.
    auto line = Material::Create(ShaderKind::Unlit, "user cut line");
    line->SetColor(Color::Hex(0xff7a2a));
    resources->mat_swordLineForUser = std::move(line);
    BuildWielding(build, *resources);
  }
  return {};
}

}  // namespace hs::content
