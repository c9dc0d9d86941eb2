/*
 * Lays out a table of props that exercise the renderer: heated and glowing metal, liquid, a fill
 * gauge, particles, a line, a trail and a camera drawing into a texture. The builder hands the
 * materials and objects that move to one animator component, which recomputes them from the scene
 * time on each update. The preview sword is kept apart by a layer, and its texture is shown twice,
 * on a quad in the scene and in a screen overlay that the runner adds after the build.
 */
#include "app/demos/RenderDemo.h"

#include <cmath>
#include <cstdio>

#include "app/Registry.h"
#include "app/WindowedRunner.h"
#include "content/common/SceneBuild.h"
#include "content/flow/ForgeRoom.h"
#include "engine/math/Rotation.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/TrailRenderer.h"

namespace hs {
namespace {

// The preview camera's mask holds only this layer's bit and the main camera's mask holds all the
// others, so neither draws what is meant for the other.
constexpr int kPreviewLayer = 9;

// Moves what the demo animates: heat, glow, fill, wobble, the orbiting ember and the preview.
class DemoAnimator final : public ComponentT<DemoAnimator> {
 public:
  // BuildRenderDemo must fill these four and the fire before the first step, because Update uses
  // them without a check. The Ref members below are tested and skipped when empty.
  std::shared_ptr<Material> hotBlade, glowBlade, liquid, fillBar;
  Ref<GameObject> ember, previewSword, finishedSword;
  ParticleSystem* fire = nullptr;

  // Each Ref member is passed to the visitor here, so one added to the class needs a line of its
  // own.
  void VisitRefs(RefVisitor& v) override {
    v(ember);
    v(previewSword);
    v(finishedSword);
  }
  // Values are computed from absolute time rather than added up, so the pose at a given moment
  // does not depend on the frame rate. The offsets and amplitudes keep the fractions within 0 to
  // 1: heat covers the whole range, glow 0.1 to 1, and the liquid's fill 0.2 to 0.9.
  void Update() override {
    const float t = static_cast<float>(Time::time());
    hotBlade->SetFloat("_HeatingPerone", 0.5f + 0.5f * std::sin(t * 0.9f));
    glowBlade->SetFloat("_GlowPerone", 0.55f + 0.45f * std::sin(t * 1.7f));
    liquid->SetFloat("_FillPerone", 0.55f + 0.35f * std::sin(t * 0.6f));
    liquid->SetFloat("_WobbleX", 0.012f * std::sin(t * 6.3f));
    liquid->SetFloat("_WobbleZ", 0.008f * std::cos(t * 5.1f));
    // A sawtooth, unlike the sines above: it climbs from 0 to 1 in four seconds and drops straight
    // back. At t = 5 it stands at 0.25.
    fillBar->SetFloat("_FillPerone", std::fmod(t * 0.25f, 1.f));
    // Flames breathe with the bellows.
    fire->emission.rateOverTime = 150.f + 70.f * std::sin(t * 2.f);
    // An ellipse 1.1 by 0.7 around the anvil, between heights 1.3 and 1.8, above the anvil face's
    // top at 1.16. The height runs at twice the orbit's rate, giving two bobs a lap.
    if (GameObject* e = ember.Get())
      e->transform()->SetPosition(
          {std::cos(t * 2.2f) * 1.1f, 1.55f + 0.25f * std::sin(t * 4.4f), std::sin(t * 2.2f) * 0.7f});
    // One full turn takes six seconds.
    if (GameObject* s = previewSword.Get()) s->transform()->SetRotation(Euler(0, t * 60.f, 12.f));
    if (GameObject* s = finishedSword.Get())
      s->transform()->SetRotation(Euler(0, -20.f + 8.f * std::sin(t * 0.8f), -8.f));
  }
};

// Blade, guard and grip of a standing sword under `parent`.
void AddSword(Transform* parent, std::shared_ptr<Material> blade, int layer) {
  // The layer is set on each part as well as by the caller on the parent, since the cameras sort
  // out what they draw by layer.
  const auto put = [&](GameObject* o) { o->SetLayer(layer); };
  // Keep the blade as the first part: the aura looks up a mesh and a renderer among the rack's
  // children and is meant to get this one.
  put(content::AddMeshObject("blade", MeshPrimitives::Cube({0.26f, 1.9f, 0.06f}), std::move(blade),
                             {0, 1.05f, 0}, parent));
  put(content::AddMeshObject("guard", MeshPrimitives::Cube({0.75f, 0.1f, 0.14f}),
                             content::MetalMaterial(0xd9a441), {0, 0.07f, 0}, parent));
  put(content::AddMeshObject("grip", MeshPrimitives::Cylinder(0.06f, 0.5f, 12),
                             content::ToonMaterial(0x6b3a22), {0, -0.23f, 0}, parent));
  put(content::AddMeshObject("pommel", MeshPrimitives::Sphere(0.09f, 12, 8), content::MetalMaterial(0xd9a441),
                             {0, -0.52f, 0}, parent));
}

void BuildBrazier(DemoAnimator& animator) {
  // The particle system is kept so that Update can vary its emission rate.
  animator.fire = content::BuildBrazier(nullptr, {-1.35f, 0.f, 1.9f});
}

void BuildPreview(Scene& scene, DemoAnimator& animator) {
  // One texture serves as the camera's target and as the main texture of the quad's material, so
  // the quad shows what the camera renders.
  auto target = Texture::CreateRenderTarget(256, 256, "preview");
  GameObject* camObject = scene.CreateGameObject("Preview Camera");
  // The preview set stands 50 units along x, well clear of the table, which is 5.6 wide.
  camObject->transform()->SetPosition({50.f, 1.0f, -3.2f});
  auto* cam = camObject->AddComponent<Camera>();
  cam->fieldOfView = 35.f;
  cam->targetTexture = target;
  cam->cullingMask = 1u << kPreviewLayer;
  cam->clearFlags = CameraClearFlags::SoftBackground;
  cam->backgroundColor = Color::Hex(0x4a3a5a);

  GameObject* sword = scene.CreateGameObject("preview sword");
  sword->transform()->SetPosition({50.f, 0.55f, 0.f});
  sword->SetLayer(kPreviewLayer);
  auto gold = content::MetalMaterial(0xf0c060);
  // This glow is constant; the animator only turns this sword and does not touch its material.
  gold->SetFloat("_GlowPerone", 0.35f);
  AddSword(sword->transform(), gold, kPreviewLayer);
  animator.previewSword = sword;

  // The preview on a frame at the back of the table, as a raw image would show it in a pop-up.
  auto shown = Material::Create(ShaderKind::Unlit);
  shown->SetMainTexture(target);
  content::AddMeshObject("preview frame", MeshPrimitives::Cube({1.75f, 1.75f, 0.12f}),
                         content::MetalMaterial(0x7a5a3a), {0.15f, 2.35f, 3.72f});
  // The frame's front face is at z = 3.66, so the quad sits 0.01 nearer the main camera and is not
  // hidden by the frame.
  content::AddMeshObject("preview quad", MeshPrimitives::Quad({1.5f, 1.5f}), shown, {0.15f, 2.35f, 3.65f});
}

}  // namespace

// Fills an empty scene with the whole set. The animator is created early and its members are
// assigned as their props are made, so the scene must not be stepped before this returns.
void BuildRenderDemo(Scene& scene) {
  GameObject* camObject = scene.CreateGameObject("Main Camera");
  camObject->transform()->SetPosition({0.f, 6.6f, -7.6f});
  camObject->transform()->LookAt({0.f, 1.0f, 0.9f});
  auto* camera = camObject->AddComponent<Camera>();
  camera->fieldOfView = 42.f;
  camera->clearFlags = CameraClearFlags::SoftBackground;
  camera->backgroundColor = Color::Hex(0x3b2a22);
  camera->cullingMask = ~(1u << kPreviewLayer);

  GameObject* sun = scene.CreateGameObject("Light");
  sun->transform()->SetRotation(LookRotation({0.45f, -0.8f, 0.45f}));
  auto* light = sun->AddComponent<Light>();
  light->color = Color::Hex(0xffd2a0);
  light->intensity = 1.05f;
  auto& render = scene.System<RenderSystem>();
  render.ambientSky = Color::Hex(0x6e5246);
  render.ambientGround = Color::Hex(0x2c1a12);

  auto* animator = scene.CreateGameObject("animator")->AddComponent<DemoAnimator>();

  // The table is 0.4 thick and centred at -0.2, so its top is y = 0 and the props' heights are
  // measured from there.
  content::AddMeshObject("table", MeshPrimitives::Cube({5.6f, 0.4f, 9.f}), content::ToonMaterial(0x5e3e2a),
                         {0.f, -0.2f, 1.2f});
  content::AddMeshObject("stone", MeshPrimitives::Cube({2.6f, 0.06f, 1.8f}), content::ToonMaterial(0x5c5652),
                         {0.f, 0.03f, 0.f});

  // Anvil with a blade being heated on it.
  auto iron = content::MetalMaterial(0x51545c);
  // The three anvil blocks overlap slightly in height, about 0.06 to 0.41, 0.40 to 0.85 and 0.84
  // to 1.16, which leaves no gaps between them.
  content::AddMeshObject("anvil base", MeshPrimitives::Cube({1.1f, 0.35f, 0.8f}), iron, {0.f, 0.23f, 0.f});
  content::AddMeshObject("anvil waist", MeshPrimitives::Cube({0.55f, 0.45f, 0.45f}), iron, {0.f, 0.62f, 0.f});
  content::AddMeshObject("anvil face", MeshPrimitives::Cube({1.9f, 0.32f, 0.78f}), iron, {0.f, 1.0f, 0.f});
  animator->hotBlade = content::MetalMaterial(0x9aa0aa);
  GameObject* hot = content::AddMeshObject("hot blade", MeshPrimitives::Cube({1.6f, 0.07f, 0.3f}),
                                           animator->hotBlade, {-0.1f, 1.2f, 0.f});
  hot->transform()->SetEulerAngles({0, -12.f, 0});

  // A finished sword standing in a rack, glowing.
  GameObject* rack = scene.CreateGameObject("finished sword");
  // The pommel reaches 0.61 below the sword's origin, so at 0.62 the sword ends just above the
  // table, with its lower end inside the rack block.
  rack->transform()->SetPosition({1.45f, 0.62f, 1.9f});
  animator->glowBlade = content::MetalMaterial(0x8a98ae);
  AddSword(rack->transform(), animator->glowBlade, 0);
  animator->finishedSword = rack;
  content::AddMeshObject("rack", MeshPrimitives::Cube({0.9f, 0.14f, 0.5f}), content::ToonMaterial(0x4a3020),
                         {1.45f, 0.07f, 1.9f});
  ParticleSystem* aura = content::AddParticleObject("aura", {0, 0, 0}, ShaderKind::ParticleAdditive);
  // The aura becomes a child of the blade with its local pose kept, then has its rotation cleared,
  // so the emitting surface lines up with the blade mesh it is taken from.
  aura->transform()->SetParent(rack->GetComponentInChildren<MeshRenderer>()->transform(), false);
  aura->transform()->SetLocalRotation(kIdentityRotation);
  aura->shape.type = ParticleShape::MeshSurface;
  aura->shape.mesh = rack->GetComponentInChildren<MeshFilter>()->sharedMesh();
  aura->main.startSpeed = {0.05f, 0.2f};
  aura->main.startLifetime = {0.6f, 1.2f};
  aura->main.startSize = {0.05f, 0.12f};
  aura->main.startColor = {Color(0.7f, 0.85f, 1.f, 0.9f), Color(1.f, 0.95f, 0.7f, 0.9f)};
  // At 40 a second and lifetimes of 0.6 to 1.2 seconds, some 36 particles are alive on average.
  aura->emission.rateOverTime = 40.f;
  aura->endSizeMultiplier = 0.2f;

  BuildBrazier(*animator);

  // Bowl of molten metal.
  GameObject* bowl = content::AddMeshObject("bowl", MeshPrimitives::Bowl(0.66f, 0.56f, 0.6f, 0.08f),
                                            content::MetalMaterial(0x4a4240), {-1.35f, 0.3f, -0.75f});
  animator->liquid = Material::Create(ShaderKind::Liquid);
  animator->liquid->SetColor(Color::Hex(0xff6a10));
  animator->liquid->SetColor("_TopColor", Color::Hex(0xffa436));
  animator->liquid->SetFloat("_HeatingPerone", 0.8f);
  // These limits are in the liquid mesh's local space. The cylinder is 0.5 tall, so they lie close
  // to its ends at -0.25 and 0.25 and have to change with its height.
  animator->liquid->SetFloat("_FillMinLocalPos", -0.2f);
  animator->liquid->SetFloat("_FillMaxLocalPos", 0.26f);
  // Parented to the bowl, so the position is relative to it and the liquid follows if the bowl is
  // moved.
  content::AddMeshObject("liquid", MeshPrimitives::Cylinder(0.555f, 0.5f, 28), animator->liquid,
                         {0.f, 0.05f, 0.f}, bowl->transform());

  // A gauge that fills and empties.
  animator->fillBar = Material::Create(ShaderKind::FillBar);
  animator->fillBar->SetColor("_CompleteColor", Color::Hex(0xffb03a));
  animator->fillBar->SetColor("_InCompleteColor", Color::Hex(0x3a2e2a));
  content::AddMeshObject("gauge", MeshPrimitives::Cylinder(0.2f, 1.3f, 20), animator->fillBar,
                         {1.55f, 0.65f, -0.8f});

  // The two-colour dividing line across the front of the table.
  GameObject* lineObject = scene.CreateGameObject("sorting line");
  auto* line = lineObject->AddComponent<LineRenderer>();
  std::vector<Vector3> points;
  // The inclusive bound gives 25 points for 24 equal segments, from x = -2.2 to 2.2; i = 12 lands
  // on x = 0, z = -2.5. The height of 0.03 keeps the line off the table top.
  for (int i = 0; i <= 24; ++i) {
    const float x = -2.2f + 4.4f * static_cast<float>(i) / 24.f;
    points.push_back({x, 0.03f, -2.5f + 0.12f * std::sin(x * 2.2f)});
  }
  line->SetPositions(points);
  line->startWidth = line->endWidth = 0.3f;
  line->castShadows = false;
  auto lineMat = Material::Create(ShaderKind::TwoColorLine);
  lineMat->SetColor("_LineColor1", Color::Hex(0x4ab0ff));
  lineMat->SetColor("_LineColor2", Color::Hex(0xff6a4a));
  line->SetSharedMaterial(lineMat);

  // An ember circling the anvil, leaving a trail.
  auto ember = content::ToonMaterial(0xffb040);
  ember->SetInt("_LightObject", 1);
  // This is where Update puts the ember at time 0, so the trail does not begin with a long jump.
  GameObject* emberObject =
      content::AddMeshObject("ember", MeshPrimitives::Sphere(0.07f, 12, 8), ember, {1.1f, 1.55f, 0.f});
  emberObject->GetComponent<MeshRenderer>()->castShadows = false;
  auto* trail = emberObject->AddComponent<TrailRenderer>();
  // In 0.6 seconds the ember covers about 1.3 radians, so the trail spans roughly a fifth of a
  // lap. Its width and alpha both run out to 0 at the tail.
  trail->time = 0.6f;
  trail->minVertexDistance = 0.04f;
  trail->startWidth = 0.14f;
  trail->endWidth = 0.f;
  trail->startColor = Color(1.f, 0.8f, 0.4f, 1.f);
  trail->endColor = Color(1.f, 0.3f, 0.1f, 0.f);
  trail->castShadows = false;
  auto trailMat = Material::Create(ShaderKind::Unlit);
  trailMat->SetBlendMode(BlendMode::Additive);
  trail->SetSharedMaterial(trailMat);
  animator->ember = emberObject;

  BuildPreview(scene, *animator);
}

namespace {

// The preview again in the screen's top-right corner, as the canvas's raw images draw it.
class PreviewOverlay final : public ComponentT<PreviewOverlay> {
 public:
  std::shared_ptr<Texture> preview;
  // The draw list is built and submitted anew on each call, from the current screen size. At a
  // width of 1000 the picture is 300 square with a margin of 24, so its right edge is at 976.
  void LateUpdate() override {
    const float size = static_cast<float>(Screen::width()) * 0.3f, margin = size * 0.08f;
    const Vector2 max(static_cast<float>(Screen::width()) - margin,
                      static_cast<float>(Screen::height()) - margin);
    ScreenDrawList list;
    // The gold quad goes in first, 6 pixels larger on each side, so that the preview drawn over it
    // leaves a border.
    list.AddQuad(nullptr, max - Vector2(size + 6.f), max + Vector2(6.f), {0, 0}, {1, 1},
                 Color::Hex(0xd9a441));
    list.AddQuad(preview, max - Vector2(size), max, {0, 0}, {1, 1}, Color::White());
    scene()->System<RenderSystem>().SubmitScreen(std::move(list));
  }
};

int RunRenderDemo(const Options& options) {
  Scene scene;
  BuildRenderDemo(scene);
  Camera* preview = nullptr;
  // The preview camera is recognised by its target texture. The next statement reads that texture
  // without a check, so the build has to provide such a camera.
  for (Camera* c : scene.FindObjectsOfType<Camera>())
    if (c->targetTexture) preview = c;
  scene.CreateGameObject("overlay")->AddComponent<PreviewOverlay>()->preview = preview->targetTexture;
  if (!options.headless) return RunWindowed(scene, options);
  // By default five seconds of scene time, 300 steps of 1/60.
  const int frames = options.frames.value_or(300);
  scene.System<RenderSystem>().SetRecordHeadlessPasses(true);  // the draw count below needs them
  for (int i = 0; i < frames; ++i) scene.Step(options.fixedDt.value_or(1.f / 60.f));
  const auto& counters = scene.System<RenderSystem>().headlessBackend().counters();
  std::printf("render demo: %d frames headless, %llu camera passes, %llu mesh draws\n", frames,
              static_cast<unsigned long long>(counters.cameraPasses),
              static_cast<unsigned long long>(counters.meshDraws));
  return 0;
}

const DemoRegistration kRenderDemo("render", &RunRenderDemo);

}  // namespace
}  // namespace hs
