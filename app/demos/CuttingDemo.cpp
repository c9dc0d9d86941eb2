/*
 * Builds a small stage with a dummy on a post, cuts the dummy once while the scene is still being
 * set up, and sends the two halves apart. The build fails if that first cut does not give exactly
 * two pieces, and the runner then prints the error and exits with 1. On success the scene goes to
 * the windowed runner, or is stepped for a fixed number of frames when headless, after which the
 * cuttable objects are counted.
 */
#include "app/demos/CuttingDemo.h"

#include <cstdio>

#include "app/Registry.h"
#include "app/WindowedRunner.h"
#include "app/demos/DemoStudio.h"
#include "content/common/SceneBuild.h"
#include "engine/cutting/CutPieces.h"
#include "engine/cutting/SwipeCutter.h"
#include "engine/geometry/Lathe.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderSystem.h"

namespace hs {
namespace {

// A stuffed sack turned on a lathe: waist, body, neck and head in one closed solid, 1.9 tall.
std::shared_ptr<Mesh> DummyBody() {
  // Each pair is a radius and a height. The first and last radius are 0, so the outline meets the
  // axis at both ends and the solid needs no separate caps.
  const Vector2 profile[] = {{0.f, 0.f},     {0.3f, 0.02f},  {0.45f, 0.12f}, {0.52f, 0.35f},
                             {0.55f, 0.6f},  {0.53f, 0.85f}, {0.46f, 1.05f}, {0.34f, 1.18f},
                             {0.15f, 1.25f}, {0.15f, 1.35f}, {0.26f, 1.41f}, {0.32f, 1.53f},
                             {0.34f, 1.66f}, {0.3f, 1.79f},  {0.2f, 1.88f},  {0.f, 1.93f}};
  geometry::LatheOptions o;
  o.segments = 14;
  return geometry::Lathe(profile, o, "dummy");
}

void SetUpStage(Scene& scene) {
  AddDemoStudio(scene, {{0.f, 3.4f, -6.f}, {0.f, 1.4f, 0.f}, 42.f, {0.5f, -0.6f, 0.6f}});

  content::AddMeshObject("Backdrop", MeshPrimitives::Cube({30.f, 16.f, 0.4f}),
                         content::ToonMaterial(0x4b362b), {0.f, 4.f, 4.f});
  GameObject* floor = content::AddMeshObject("Floor", MeshPrimitives::Cube({30.f, 0.4f, 12.f}),
                                             content::ToonMaterial(0x6a452e), {0.f, -0.2f, 0.f});
  // The collider repeats the mesh's size. Both are 0.4 thick and centred at -0.2, which puts the
  // surface the pieces land on at y = 0.
  floor->AddComponent<BoxCollider>()->SetSize({30.f, 0.4f, 12.f});
  // The post the dummy is tied to, and its foot.
  content::AddMeshObject("Post", MeshPrimitives::Cylinder(0.09f, 1.1f, 10), content::ToonMaterial(0x5a3a26),
                         {0.f, 0.55f, 0.f});
  content::AddMeshObject("Foot", MeshPrimitives::Cylinder(0.4f, 0.12f, 12), content::ToonMaterial(0x4a2f1f),
                         {0.f, 0.06f, 0.f});
}

}  // namespace

Result<void> BuildCuttingDemo(Scene& scene) {
  scene.System<PhysicsWorld>();
  SetUpStage(scene);
  GameObject* dummy =
      content::AddMeshObject("Dummy", DummyBody(), content::ToonMaterial(0xc9a36b), {0.f, 0.95f, 0.f});
  auto* target = dummy->AddComponent<CuttableTarget>();
  target->capMaterial = content::ToonMaterial(0xf0d9a0);  // the pale straw inside
  auto* cutter = scene.CreateGameObject("Cutter")->AddComponent<SwipeCutter>();
  cutter->cutsOnRelease = true;

  // A slash from upper left to lower right. The bottom is knocked off its post, tumbling with its
  // cut face up to the camera; the top drops after it.
  const Vector3 start{-1.5f, 2.2f, 0.f}, end{1.5f, 1.1f, 0.f};
  // At x = 0 the slash passes y = 1.65, about 0.7 above the dummy's base at 0.95, so it goes
  // through the body.
  const std::vector<GameObject*> pieces = cutter->Cut(target, start, end);
  if (pieces.size() != 2) return Error{"the demo dummy could not be cut"};
  const Vector3 across = SegmentPlane(start, end)->normal;
  // The first piece is on the normal's side.
  GameObject* bottom = across.y < 0.f ? pieces[0] : pieces[1];
  GameObject* top = bottom == pieces[0] ? pieces[1] : pieces[0];
  // The normal may face either way along y, so it is flipped when needed to point to the lower
  // piece's side. Both pushes below are built from it.
  const Vector3 down = across.y < 0.f ? across : -across;
  auto* knocked = bottom->GetComponent<Rigidbody>();
  knocked->AddForce(down * 1.6f + Vector3(-0.6f, 1.4f, 0.f), ForceMode::VelocityChange);
  knocked->AddTorque({0.f, 0.f, 3.f}, ForceMode::VelocityChange);
  // The negative factor sends the top gently away from the cut, opposite to the bottom's stronger
  // push.
  top->GetComponent<Rigidbody>()->AddForce(down * -0.3f, ForceMode::VelocityChange);
  return {};
}

namespace {

int RunCuttingDemo(const Options& options) {
  Scene scene;
  if (Result<void> built = BuildCuttingDemo(scene); !built) {
    std::fprintf(stderr, "hearthsmith: %s\n", built.error().c_str());
    return 1;
  }
  if (!options.headless) return RunWindowed(scene, options);
  // Without options this simulates one second: 60 steps of 1/60.
  const int frames = options.frames.value_or(60);
  for (int i = 0; i < frames; ++i) scene.Step(options.fixedDt.value_or(1.f / 60.f));
  std::printf("cutting demo: %d frames headless, %zu cuttable objects\n", frames,
              scene.FindObjectsOfType<CuttableTarget>().size());
  return 0;
}

const DemoRegistration kCuttingDemo("cut", &RunCuttingDemo);

}  // namespace
}  // namespace hs
