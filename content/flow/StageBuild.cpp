#include "content/flow/StageBuild.h"

#include <algorithm>
#include <cmath>

#include "content/common/SceneBuild.h"
#include "content/flow/MapStyles.h"
#include "content/forging/ZoneProps.h"
#include "content/ui/HudSprites.h"
#include "content/ui/IconGlyphs.h"
#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshPrimitives.h"
#include "game/anim/StandardPanel.h"
#include "game/flow/PlayerController.h"
#include "game/flow/StageManager.h"
#include "game/forging/StepZones.h"
#include "game/ui/SimpleProgressBar.h"
#include "game/ui/UIManager.h"

namespace hs::content {
namespace {

constexpr Color kCream = Color::Hex(0xfff3dc);
constexpr Color kPanel = Color::Hex(0x2a1c16, 0.85f);

// Where the steps happen, in world units (the bench top is at y = 0, the floor at y = -2.8). The
// sword set lies along the bench, tip away from the smith, its mold resting on the top.
constexpr Vector3 kMoldSpot{0.f, 0.45f, -0.2f};
constexpr Vector3 kPlateSpot{-1.9f, 0.f, -1.5f};
constexpr Vector3 kSortingBowlSpot{-0.8f, 1.f, -1.4f};
constexpr Vector3 kBrazierSpot{-2.3f, 0.f, 2.4f};
// The bowl tips its ore onto the sorting board from the board's right, towards -x.
constexpr Vector3 kSortingBowlTip{0.f, 0.f, 112.f};
constexpr Vector3 kPotSpot{2.3f, 0.f, 2.9f};
constexpr Vector3 kHandleSpot = kMoldSpot + Vector3(0.f, 3.4f, 0.f);
// Ground across the mold, lifted clear of its top: at the mold's own height the turned blade sank
// into the mold's body and the mold showed over it.
constexpr Vector3 kGrindingSpot = kMoldSpot + Vector3(0.f, 0.2f, 0.f);
constexpr Vector3 kDummySpot{6.f, -2.8f, 2.6f};
constexpr Vector3 kPinataSpot{-6.f, -2.8f, 2.6f};  // apart from the dummies: every level has both zones
// Behind the sword's rig, far enough that the held sword stays clear of the near plane and leaves
// the dummy in view.
constexpr Vector3 kSwordView{0.f, 3.6f, -13.5f};

using Pose = CameraPose;

// A pose at `from` looking at `at` (yaw about y, then pitch down about x).
Pose Looking(Vector3 from, Vector3 at) {
  const Vector3 d = at - from;
  const float yaw = std::atan2(d.x, d.z) * 57.29578f;
  const float pitch = std::atan2(-d.y, std::hypot(d.x, d.z)) * 57.29578f;
  return {from, {pitch, yaw, 0.f}};
}

// A trailer's framing of the view from `from` onto `at`: `closer` times the distance, swung `yaw`
// degrees round `at` and lowered to `lower` times the height over it, still looking at `at`.
struct Framing {
  float closer;
  float yaw;
  float lower;
};
Pose Framed(Vector3 from, Vector3 at, Framing f) {
  const float r = f.yaw * 0.017453292f;
  const Vector3 d = from - at;
  Vector3 swung{d.x * std::cos(r) + d.z * std::sin(r), d.y * f.lower, -d.x * std::sin(r) + d.z * std::cos(r)};
  return Looking(at + swung * f.closer, at);
}

constexpr Framing kSameFraming{1.f, 0.f, 1.f};

// The view of a step's camera pose, with the point it looks at.
struct View {
  Vector3 from;
  Vector3 at;
  Framing capture;  // how the trailer frames it
};

struct StepContent {
  StepName step;
  uint32_t icon;  // the step bar's glyph, a Font Awesome 4 code point
  Vector3 spawn;
  std::vector<View> views;  // the pouring step's are offsets from the mold (the follow adds it)
  const char* hint;         // none: the step's own panel says it; else in the words of its banner
  bool compliment;
};

// The trailer's framings come in closer than play's and from a three-quarter side, low enough to
// see the metal's height, and keep in view whatever the finger has to reach.
std::vector<StepContent> Steps() {
  const Vector3 moldTop = kMoldSpot + Vector3(0.f, 0.1f, 0.f);
  const Vector3 plate = kPlateSpot, bowl = kSortingBowlSpot, brazier = kBrazierSpot + Vector3(0.f, 0.8f, 0.f);
  const Vector3 pit = (plate + brazier) * 0.5f;
  const Vector3 pot = kPotSpot + Vector3(0.f, 0.9f, 0.f), dummies = kDummySpot + Vector3(0.f, 1.2f, 0.f);
  return {
      // The blade list carries its own title where the hint would stand.
      {StepName::SwordSelect,
       IconGlyph::kHandPointer,
       kMoldSpot,
       {{{0.f, 7.f, -6.2f}, moldTop, {0.7f, 24.f, 0.75f}}},
       nullptr,
       false},
      {StepName::Carving,
       IconGlyph::kBolt,
       kMoldSpot,
       {{{0.f, 7.6f, -3.9f}, moldTop, {0.8f, 18.f, 0.85f}}},
       "Hold to cut the mold",
       true},
      {StepName::Sorting,
       IconGlyph::kFilter,
       kPlateSpot,
       // The bowl in the coals; the board with the bowl tipping on its right; the flight back.
       {{{-1.2f, 4.4f, -0.6f}, brazier, {0.75f, -20.f, 0.85f}},
        {{-1.75f, 5.3f, -5.3f}, (plate * 3.f + bowl) * 0.25f, {0.88f, 12.f, 0.9f}},
        {{-0.6f, 6.2f, -3.8f}, pit, {0.8f, 15.f, 0.9f}}},
       nullptr,  // the ore list's title, then the sorting banner, say it
       true},
      {StepName::Melting,
       IconGlyph::kFire,
       kBrazierSpot,
       {{{-1.5f, 4.2f, -1.2f}, brazier, {0.75f, -25.f, 0.8f}}},
       "Hold to melt, keep it green",
       true},
      {StepName::Pouring,
       IconGlyph::kTint,
       kMoldSpot,
       // Over the mold, pitched down 50 degrees and, once the mold is full, 56.
       {{{0.f, 6.6f, -5.2f}, {0.f, 0.f, 0.338f}, {0.8f, 18.f, 0.85f}},
        {{0.f, 5.4f, -3.6f}, {0.f, 0.f, 0.042f}, {0.85f, 18.f, 0.85f}}},
       "Swipe to pour the metal",
       true},
      // From the blade's tip end: the grinder goes along +z for a drag to the right.
      {StepName::Grinding,
       IconGlyph::kCog,
       kGrindingSpot,
       {{{6.2f, 6.8f, -0.2f}, moldTop, {0.8f, 15.f, 0.8f}}},
       "Swerve to smooth the blade",
       true},
      // The blade stands on its tip over the mold, its handle fitted from below at eye height. The
      // handle list carries its own title where the hint would stand.
      {StepName::HandleMaking,
       IconGlyph::kWrench,
       kHandleSpot,
       {{{0.f, 4.2f, -7.f}, kHandleSpot + Vector3(0.f, -1.3f, 0.f), {0.7f, 30.f, 1.f}},
        {{0.f, 4.8f, -8.6f}, kHandleSpot + Vector3(0.f, -0.4f, 0.f), {0.75f, 30.f, 1.f}}},
       nullptr,
       true},
      {StepName::BladeCoating,
       IconGlyph::kPaintBrush,
       kPotSpot,
       // The sword hangs a blade's length above the pot; the camera closes in while it dips.
       // From the bench's side, facing the flat of the hanging blade.
       {{{-6.6f, 5.4f, 2.8f}, pot + Vector3(0.f, 2.6f, 0.f), {0.8f, -15.f, 0.9f}},
        {{-1.2f, 3.5f, 2.8f}, pot + Vector3(0.f, 0.9f, 0.f), {0.9f, -15.f, 1.f}}},
       "Hold to dip the blade",
       true},
      // The trailer keeps play's view from behind the held sword: the swipes are aimed by what the
      // finger sees there, and a closer or lower view puts the tip off the steering's reach.
      {StepName::Wielding,
       IconGlyph::kScissors,
       kDummySpot,
       {{kDummySpot + kSwordView, dummies, kSameFraming}},
       "Swerve to cut the dummies",
       false},
      {StepName::PinataWielding,
       IconGlyph::kBirthdayCake,
       kPinataSpot,
       {{kPinataSpot + kSwordView, kPinataSpot + Vector3(0.f, 1.2f, 0.f), kSameFraming}},
       "Swerve to cut the piñata open",
       false},
  };
}

// The props only a step's zone uses, bound to its fields; most have none here (wielding's and the
// piñata's come with the forging content).
template <class Zone>
void BuildZoneProps(Zone&) {}
void BuildZoneProps(CarvingZone& zone) {
  Transform* spawn = NewGameObject("Sword Set Spawn", zone.transform())->transform();
  spawn->SetLocalEulerAngles({0.f, -90.f, 0.f});  // the sword set's +x, its tip, points away
  zone.swordSetSpawnTr = spawn;
}
void BuildZoneProps(SortingZone& zone) { BuildSortingZoneProps(zone); }
void BuildZoneProps(MeltingZone& zone) { BuildMeltingZoneProps(zone); }

// The step's zone: its component on the root, and its props.
GameObject* BuildZoneTemplate(StepName step, Transform* templates) {
  GameObject* zone = NewGameObject(std::string("Zone : ") + ToString(step), templates);
  switch (step) {
#define HS_BUILD_ZONE(stepName, value) \
  case StepName::stepName: BuildZoneProps(*zone->AddComponent<stepName##Zone>()); break;
    HS_STEP_NAMES(HS_BUILD_ZONE)
#undef HS_BUILD_ZONE
  }
  return zone;
}

// The step's HUD page: a hint at the bottom of the screen, where it has one; its gauge, where it has
// one, comes with the HUD displays.
GameObject* BuildStepPanel(StepPlan& plan, const char* hint) {
  plan.MakeStandardPanel();
  GameObject* panel = plan.sceneObjects.back().Get();
  Transform* p = panel->transform();
  if (!hint) {
    panel->SetActive(false);
    return panel;
  }
  // Sorting opens the ore list first: its hint stands above the list's NEXT button, under the
  // finger prompt.
  const float y = plan.stepName == StepName::Sorting ? 720.f : 340.f;
  UiImage("Hint Backdrop", p, "rounded", {0.5f, 0.f}, {0, y}, {820, 120}, kPanel)->raycastTarget = false;
  UiText("Hint", p, hint, {0.5f, 0.f}, {0, y}, {800, 100}, 52, TextAnchor::MiddleCenter, kCream);
  panel->SetActive(false);
  return panel;
}

}  // namespace

Result<void> CheckEveryStepOnce(const std::vector<StepName>& steps) {
  for (StepName step : EnumValues<StepName>()) {
    const auto count = std::count(steps.begin(), steps.end(), step);
    if (count != 1)
      return Error{std::string("stage: the step ") + ToString(step) +
                   (count == 0 ? " has no" : " has more than one") + " step plan"};
  }
  return {};
}

Result<void> BuildStage(GameBuild& build) {
  HS_ASSERT(build.forgeRoom, "the forge room is built before the stage");
  UIManager* ui = UIManager::Instance();
  HS_ASSERT(ui && ui->stepProgressBar, "the HUD displays are built before the stage");
  const std::vector<StepContent> steps = Steps();
  std::vector<StepName> planned;
  for (const StepContent& content : steps) planned.push_back(content.step);
  if (Result<void> every = CheckEveryStepOnce(planned); !every) return every;
  Scene& scene = build.scene;
  // Both singletons take each other at creation, so they wake together on one object.
  GameObject* stageObject = scene.CreateGameObject("StageManager", build.managers);
  stageObject->SetActive(false);
  stageObject->AddComponent<PlayerController>();
  auto* stage = stageObject->AddComponent<StageManager>();
  Transform* s = stageObject->transform();
  stage->stageEnv = scene.CreateGameObject("StageEnv", s)->transform();
  stage->notImprotantEnv = scene.CreateGameObject("NotImportantEnv", s)->transform();
  stage->swipeSensitivity = 8.f;                     // world units for a drag across the screen's width
  stage->clearParticlePosition = {0.f, 2.2f, 1.2f};  // over the bench, in front of the InGame camera
  stage->mapPlans = BuildMapStyles(build.forgeRoom);
  stage->SetMapOnlyOne(MapName::WoodStyleMap);

  GameObject* spots = scene.CreateGameObject("Stage Spots", s);
  auto spot = [&](const char* name, Vector3 at) {
    GameObject* o = scene.CreateGameObject(name, spots->transform());
    o->transform()->SetPosition(at);
    return o->transform();
  };
  // The bowl tips its ore out onto the sorting board from its right, and sits in the brazier's
  // coals while melting.
  stage->oreBowlSortingTr = spot("Ore Bowl : Sorting", kSortingBowlSpot);
  stage->oreBowlSortingTr->SetLocalEulerAngles(kSortingBowlTip);
  stage->oreBowlMeltingTr = spot("Ore Bowl : Melting", kBrazierSpot + Vector3(0.f, 1.12f, 0.f));

  // The plans sit at the world origin, so their camera poses' local rotations are world ones.
  GameObject* plans = scene.CreateGameObject("Step Plans", s);
  for (const StepContent& content : steps) {
    auto* plan = scene.CreateGameObject("StepPlan", plans->transform())->AddComponent<StepPlan>();
    plan->stepName = content.step;
    plan->RefreshScenePlan();
    for (const View& view : content.views) {
      const Pose pose = Looking(view.from, view.at);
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
    ui->stepProgressBar->iconPlans.push_back({content.step, HudSprites::Glyph(content.icon), {}});
  }
  stageObject->SetActive(true);
  build.stage = stage;
  // The step pages joined the HUD last; the black panel stays over everything.
  if (ui->blackPanel) ui->blackPanel->transform()->SetAsLastSibling();
  return {};
}

std::vector<CameraPose> StepCapturePoses(StepName step) {
  std::vector<CameraPose> poses;
  for (const StepContent& content : Steps())
    if (content.step == step)
      for (const View& view : content.views) poses.push_back(Framed(view.from, view.at, view.capture));
  return poses;
}

}  // namespace hs::content
