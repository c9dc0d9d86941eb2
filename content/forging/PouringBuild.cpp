#include "content/forging/PouringBuild.h"

#include "content/common/SceneBuild.h"
#include "engine/core/Assert.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPreparations.h"
#include "engine/render/ScreenMatchedCamera.h"
#include "game/anim/StaticMethod.h"
#include "game/common/LayerManager.h"
#include "game/flow/StageManager.h"
#include "game/forging/PouringZone.h"
#include "game/forging/WaterDrop.h"

namespace hs::content {
namespace {

// The molten metal: a deep orange that turns yellow-white where it lies thick.
constexpr Color kMoltenDeep = Color::Hex(0xd2410c);
constexpr Color kMoltenBright = Color::Hex(0xffc85a);

// The bench top catches what misses the mold (and ore knocked off the sorting board, and lumps
// ground off the blade); the floor, on the bottom layer, ends what falls off.
void BuildSpillCatchers(Scene& scene, const LayerManager& layers) {
  GameObject* bench = scene.CreateGameObject("Bench Top Collider");
  bench->transform()->SetPosition({0.f, -0.2f, 1.1f});
  bench->AddComponent<BoxCollider>()->SetSize({6.4f, 0.4f, 5.2f});
  GameObject* floor = scene.CreateGameObject("Floor Collider");
  floor->SetLayer(StaticMethod::ToLayer(static_cast<int>(layers.bottomLayerMask)));
  floor->transform()->SetPosition({0.f, -3.f, 4.f});
  floor->AddComponent<BoxCollider>()->SetSize({60.f, 0.4f, 60.f});
}

}  // namespace

// A small ball for physics and a larger soft disc for the combine target, so that drops a ball
// apart already merge into one surface.
WaterDrop* BuildWaterDropTemplate(Transform* templates, const LayerManager& layers) {
  const int waterDropLayer = StaticMethod::ToLayer(static_cast<int>(layers.waterDropLayerMask));
  GameObject* o = NewGameObject("Water Drop", templates);
  o->SetLayer(waterDropLayer);
  o->AddComponent<SphereCollider>()->SetRadius(0.05f);
  auto* body = o->AddComponent<Rigidbody>();
  body->SetMass(1.f);  // the stream's impulses are velocities of about a metre a second
  body->SetDrag(0.2f);
  body->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
  auto* drop = o->AddComponent<WaterDrop>();
  auto field = Material::Create(ShaderKind::WaterDropField, "water drop field");
  GameObject* graphic =
      AddMeshObject("Water Drop Graphic", MeshPrimitives::Quad(), field, {0.f, 0.f, 0.f}, o->transform());
  graphic->SetLayer(waterDropLayer);
  graphic->GetComponent<MeshRenderer>()->castShadows = false;
  drop->waterDropGraphic = graphic->transform();
  drop->scaleCurve = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
  drop->waterSpreadTotalTime = 1.f;
  drop->graphicScaleForInitialRange = {0.17f, 0.22f};
  drop->graphicScaleForSpreadRange = {0.3f, 0.38f};
  return drop;
}

// The camera draws the water-drop layer only, from the main camera's pose, into a half-float target
// that keeps the nearest drop's depth beside the field. The plane that thresholds its picture
// draws the metal at that depth, so whatever stands in front of a drop hides it, in the mold or on
// the bench. The plane only has to cover the view where drops show: laid over the mold by the step,
// it reaches well past it, behind the stream above the mold and under the spills around it.
WaterDropCombineSystem BuildWaterDropCombineSystem(Camera& mainCamera, const LayerManager& layers) {
  mainCamera.cullingMask &= ~layers.waterDropLayerMask;
  GameObject* cameraObject = NewGameObject("Water Drop Camera", mainCamera.transform());
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->cullingMask = layers.waterDropLayerMask;
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = Color(0.f, 0.f, 0.f, 0.f);
  camera->SetEnabled(false);

  auto combine = Material::Create(ShaderKind::WaterCombine, "water drop combine");
  combine->SetColor(kMoltenDeep);
  combine->SetColor("_TopColor", kMoltenBright);
  combine->SetFloat("_Threshold", 0.45f);
  combine->SetFloat("_EdgeSoftness", 0.05f);
  GameObject* plane = AddMeshObject("Water Drop Combine Plane", MeshPrimitives::Plane({16.f, 16.f}), combine,
                                    {0.f, 0.f, 0.f});
  auto* planeRender = plane->GetComponent<MeshRenderer>();
  planeRender->castShadows = false;
  planeRender->SetEnabled(false);

  auto* match = cameraObject->AddComponent<ScreenMatchedCamera>();
  match->display = planeRender;
  match->resolutionScale = 0.5f;
  match->targetFormat = TextureFormat::Rgba16F;
  return {camera, planeRender};
}

Result<void> BuildPouring(GameBuild& build) {
  HS_ASSERT(build.stage, "the stage's builder makes the StageManager first");
  Camera* mainCamera = nullptr;
  for (Camera* camera : build.scene.FindObjectsOfType<Camera>())
    if (camera->gameObject()->name() == "Main Camera") mainCamera = camera;
  HS_ASSERT(mainCamera, "the main camera's builder runs before the pouring step's");
  StepPlan* plan = build.stage->GetStepPlan(StepName::Pouring);
  HS_ASSERT(plan && plan->zoneObjTemplate, "the stage has the pouring zone's template");
  auto* zone = plan->zoneObjTemplate->GetComponent<PouringZone>();
  HS_ASSERT(zone, "the pouring zone's template carries its zone");
  const LayerManager* layers = build.scene.FindObjectOfType<LayerManager>();
  HS_ASSERT(layers, "the layer registry's builder runs before the pouring step's");

  zone->waterDropParent = NewGameObject("Water Drops", zone->transform())->transform();
  zone->waterDropTemplate = BuildWaterDropTemplate(build.templates, *layers);
  zone->waterDropMoveCurv = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
  zone->toolsParentHeightRange = {1.35f, 2.f};
  const WaterDropCombineSystem combine = BuildWaterDropCombineSystem(*mainCamera, *layers);
  build.stage->waterDropCamera = combine.camera;
  build.stage->waterDropCombinePlaneRender = combine.plane;
  // The field's target, the drops' shader into it and the combine's onto the screen are made in
  // the fade before a level, not in the pour's first frame.
  const Transform* dropGraphic = zone->waterDropTemplate->waterDropGraphic.Get();
  const RenderPreparation field{nullptr, dropGraphic->GetComponent<MeshFilter>()->sharedMesh(),
                                dropGraphic->GetComponent<MeshRenderer>()->sharedMaterial()};
  const RenderPreparation plane{nullptr, combine.plane->GetComponent<MeshFilter>()->sharedMesh(),
                                combine.plane->sharedMaterial()};
  build.renderPreparations->Add(
      [match = Ref<ScreenMatchedCamera>(combine.camera->GetComponent<ScreenMatchedCamera>()), field, plane] {
        std::vector<RenderPreparation> made;
        ScreenMatchedCamera* camera = match.Get();
        if (!camera) return made;
        camera->Match();
        made.push_back({camera->target(), field.mesh, field.material});
        made.push_back(plane);
        return made;
      });
  BuildSpillCatchers(build.scene, *layers);
  return {};
}

}  // namespace hs::content
