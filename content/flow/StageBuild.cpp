#include "content/flow/StageBuild.h"

#include <cmath>

#include "content/common/SceneBuild.h"
#include "content/flow/MapStyles.h"
#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshPrimitives.h"
#include "game/anim/StandardPanel.h"
#include "game/flow/PlayerController.h"
#include "game/flow/StageManager.h"
#include "game/forging/BladeCoatingZone.h"
#include "game/forging/CarvingZone.h"
#include "game/forging/GrindingZone.h"
#include "game/forging/HandleMakingZone.h"
#include "game/forging/MeltingZone.h"
#include "game/forging/PinataWieldingZone.h"
#include "game/forging/PouringZone.h"
#include "game/forging/SortingZone.h"
#include "game/forging/SwordSelectZone.h"
#include "game/forging/WieldingZone.h"
#include "game/ui/UIManager.h"

namespace hs::content {
namespace {

constexpr Color kCream = Color::Hex(0xfff3dc);
constexpr Color kPanel = Color::Hex(0x2a1c16, 0.85f);

// Where the steps happen, in world units (the bench top is at y = 0, the floor at y = -2.8). The
// sword set lies along the bench, tip away from the smith, its mold resting on the top.
constexpr Vector3 kMoldSpot{0.f, 0.45f, -0.2f};
constexpr Vector3 kPlateSpot{-2.1f, 0.f, -1.6f};
constexpr Vector3 kSortingBowlSpot{-2.2f, 0.f, 0.3f};
constexpr Vector3 kBrazierSpot{-2.3f, 0.f, 2.4f};
constexpr Vector3 kPotSpot{2.3f, 0.f, 2.9f};
constexpr Vector3 kDummySpot{6.f, -2.8f, 2.6f};
constexpr Vector3 kPinataSpot{-6.f, -2.8f, 2.6f};  // apart from the dummies: every level has both zones

struct Pose {
  Vector3 position;
  Vector3 euler;
};

// A pose at `from` looking at `at` (yaw about y, then pitch down about x).
Pose Looking(Vector3 from, Vector3 at) {
  const Vector3 d = at - from;
  const float yaw = std::atan2(d.x, d.z) * 57.29578f;
  const float pitch = std::atan2(-d.y, std::hypot(d.x, d.z)) * 57.29578f;
  return {from, {pitch, yaw, 0.f}};
}

struct StepContent {
  StepName step;
  Vector3 spawn;
  std::vector<Pose> cameras;  // the pouring step's are offsets from the mold (the follow adds it)
  const char* hint;
  bool compliment;
};

std::vector<StepContent> Steps() {
  const Vector3 moldTop = kMoldSpot + Vector3(0.f, 0.1f, 0.f);
  const Vector3 plate = kPlateSpot, bowl = kSortingBowlSpot, brazier = kBrazierSpot + Vector3(0.f, 0.8f, 0.f);
  const Vector3 pot = kPotSpot + Vector3(0.f, 0.9f, 0.f), dummies = kDummySpot + Vector3(0.f, 1.4f, 0.f);
  return {
      {StepName::SwordSelect, kMoldSpot, {Looking({0.f, 7.f, -6.2f}, moldTop)}, "Choose your blade", false},
      {StepName::Carving, kMoldSpot, {Looking({0.f, 7.6f, -3.9f}, moldTop)}, "Hold to carve the mold", true},
      {StepName::Sorting,
       kPlateSpot,
       {Looking({-1.6f, 4.8f, -4.6f}, plate), Looking({-1.6f, 5.f, -4.4f}, (plate + bowl) * 0.5f),
        Looking({-1.7f, 4.6f, -3.2f}, bowl)},
       "Drag the right ore into the bowl",
       true},
      {StepName::Melting,
       kBrazierSpot,
       {Looking({-1.5f, 4.2f, -1.2f}, brazier)},
       "Hold to melt, keep it green",
       true},
      {StepName::Pouring,
       kMoldSpot,
       {{{0.f, 6.6f, -5.2f}, {50.f, 0.f, 0.f}}, {{0.f, 5.4f, -3.6f}, {56.f, 0.f, 0.f}}},
       "Drag to pour the metal",
       true},
      {StepName::Grinding,
       kMoldSpot,
       {Looking({0.f, 6.4f, -4.6f}, moldTop)},
       "Swipe to grind the blade",
       true},
      {StepName::HandleMaking,
       kMoldSpot,
       {Looking({0.f, 6.4f, -4.8f}, moldTop), Looking({0.f, 7.4f, -7.f}, moldTop)},
       "Pick a handle",
       true},
      {StepName::BladeCoating,
       kPotSpot,
       {Looking({1.6f, 3.6f, 0.1f}, pot), Looking({2.0f, 2.8f, 1.1f}, pot)},
       "Hold to dip the blade",
       true},
      {StepName::Wielding,
       kDummySpot,
       {Looking(kDummySpot + Vector3(0.f, 3.6f, -10.5f), dummies)},
       "Swipe to cut the dummies",
       false},
      {StepName::PinataWielding,
       kPinataSpot,
       {Looking(kPinataSpot + Vector3(0.f, 3.6f, -10.5f), kPinataSpot + Vector3(0.f, 1.4f, 0.f))},
       "Swipe to smash the pinata",
       false},
  };
}

GameObject* Mesh(const char* name, std::shared_ptr<hs::Mesh> mesh, std::shared_ptr<Material> material,
                 Vector3 at, Transform* parent) {
  return AddMeshObject(name, std::move(mesh), std::move(material), at, parent);
}

// The step's zone: its component on the root, and the props only this step uses.
GameObject* BuildZoneTemplate(StepName step, Transform* templates) {
  GameObject* zone = NewGameObject(std::string("Zone : ") + ToString(step), templates);
  Transform* z = zone->transform();
  switch (step) {
    case StepName::SwordSelect: zone->AddComponent<SwordSelectZone>(); break;
    case StepName::Carving: {
      Transform* spawn = NewGameObject("Sword Set Spawn", z)->transform();
      spawn->SetLocalEulerAngles({0.f, -90.f, 0.f});  // the sword set's +x, its tip, points away
      zone->AddComponent<CarvingZone>()->swordSetSpawnTr = spawn;
      break;
    }
    case StepName::Sorting:
      zone->AddComponent<SortingZone>();
      Mesh("Sorting Plate", MeshPrimitives::Cylinder(0.75f, 0.06f, 28), ToonMaterial(0x8a5a36),
           {0.f, 0.03f, 0.f}, z);
      break;
    case StepName::Melting: zone->AddComponent<MeltingZone>(); break;
    case StepName::Pouring: zone->AddComponent<PouringZone>(); break;
    case StepName::Grinding: zone->AddComponent<GrindingZone>(); break;
    case StepName::HandleMaking: zone->AddComponent<HandleMakingZone>(); break;
    // Their props, dummies and piñatas come with the forging content.
    case StepName::Wielding: zone->AddComponent<WieldingZone>(); break;
    case StepName::PinataWielding: zone->AddComponent<PinataWieldingZone>(); break;
    case StepName::BladeCoating: zone->AddComponent<BladeCoatingZone>(); break;
  }
  return zone;
}

// The step's HUD page: a hint at the bottom of the screen; its gauge, where it has one, comes with
// the HUD displays.
GameObject* BuildStepPanel(StepPlan& plan, const char* hint) {
  plan.MakeStandardPanel();
  GameObject* panel = plan.sceneObjects.back().Get();
  Transform* p = panel->transform();
  UiImage("Hint Backdrop", p, "rounded", {0.5f, 0.f}, {0, 340}, {820, 120}, kPanel)->raycastTarget = false;
  UiText("Hint", p, hint, {0.5f, 0.f}, {0, 340}, {800, 100}, 52, TextAnchor::MiddleCenter, kCream);
  panel->SetActive(false);
  return panel;
}

}  // namespace

Result<void> BuildStage(GameBuild& build) {
  HS_ASSERT(build.forgeRoom, "the forge room is built before the stage");
  Scene& scene = build.scene;
  // Both singletons take each other at creation, so they wake together on one object.
  GameObject* stageObject = scene.CreateGameObject("StageManager", build.managers);
  stageObject->SetActive(false);
  stageObject->AddComponent<PlayerController>();
  auto* stage = stageObject->AddComponent<StageManager>();
  Transform* s = stageObject->transform();
  stage->stageEnv = scene.CreateGameObject("StageEnv", s)->transform();
  stage->notImprotantEnv = scene.CreateGameObject("NotImportantEnv", s)->transform();
  stage->swipeSensitivity = 1.f;
  stage->clearParticlePosition = {0.f, 2.2f, 1.2f};  // over the bench, in front of the InGame camera
  stage->mapPlans = BuildMapStyles(build.forgeRoom);
  stage->SetMapOnlyOne(MapName::WoodStyleMap);

  GameObject* spots = scene.CreateGameObject("Stage Spots", s);
  auto spot = [&](const char* name, Vector3 at) {
    GameObject* o = scene.CreateGameObject(name, spots->transform());
    o->transform()->SetPosition(at);
    return o->transform();
  };
  stage->oreBowlSortingTr = spot("Ore Bowl : Sorting", kSortingBowlSpot);
  stage->oreBowlMeltingTr = spot("Ore Bowl : Melting", kBrazierSpot + Vector3(0.f, 0.8f, 0.f));

  // The plans sit at the world origin, so their camera poses' local rotations are world ones.
  GameObject* plans = scene.CreateGameObject("Step Plans", s);
  for (const StepContent& content : Steps()) {
    auto* plan = scene.CreateGameObject("StepPlan", plans->transform())->AddComponent<StepPlan>();
    plan->stepName = content.step;
    plan->RefreshScenePlan();
    for (const Pose& pose : content.cameras) {
      plan->AddCameraPlan();
      Transform* camera = plan->cameraPlans.back()->transform();
      camera->SetLocalPosition(pose.position);
      camera->SetLocalEulerAngles(pose.euler);
    }
    plan->AddLightPlan();
    plan->lightPlan->transform()->SetLocalEulerAngles({55.f, -35.f, 0.f});
    BuildStepPanel(*plan, content.hint);
    for (GameObject* o : build.stepObjects[content.step]) plan->sceneObjects.push_back(o);
    plan->useComplimentMent = content.compliment;
    plan->zoneObjTemplate = BuildZoneTemplate(content.step, build.templates);
    plan->spawnTr = spot((std::string("Spawn : ") + ToString(content.step)).c_str(), content.spawn);
    stage->stepPlans.push_back(plan);
  }
  stageObject->SetActive(true);
  build.stage = stage;
  // The step pages joined the HUD last; the black panel stays over everything.
  if (UIManager* ui = UIManager::Instance(); ui && ui->blackPanel)
    ui->blackPanel->transform()->SetAsLastSibling();
  return {};
}

}  // namespace hs::content
