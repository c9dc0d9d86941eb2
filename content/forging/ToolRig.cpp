#include "content/forging/ToolRig.h"

#include "content/common/ConeParticles.h"
#include "content/common/SceneBuild.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "game/forging/LaserBeam.h"
#include "game/forging/ToolsParent.h"

namespace hs::content {
namespace {

// Every tool grows in and shrinks away in a quarter of a second.
constexpr float kToolScaleSpeed = 4.f;

constexpr uint32_t kBrass = 0xc8953a;
constexpr uint32_t kDarkIron = 0x3a3230;
constexpr uint32_t kWood = 0x6b4228;
constexpr uint32_t kEmber = 0xff6a2a;

// Puts the ToolInfo on a direct child of the rig, which is where the collecting loop at the end
// looks for it.
ToolInfo* NewTool(const char* name, ToolName toolName, Transform* rig) {
  GameObject* object = NewGameObject(name, rig);
  auto* tool = object->AddComponent<ToolInfo>();
  tool->toolName = toolName;
  tool->speed_show = tool->speed_hide = kToolScaleSpeed;
  return tool;
}

// The turn is about the part's own centre, so the position given is the middle of the mesh
// whatever its angle.
GameObject* Part(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, Vector3 at,
                 Transform* parent, Vector3 euler = Vector3(0.f)) {
  GameObject* part = AddMeshObject(name, std::move(mesh), std::move(material), at, parent);
  part->transform()->SetLocalEulerAngles(euler);
  return part;
}

// Grey puffs that rise slowly from the cut and spread.
ParticleSystem* Smoke(Transform* parent) {
  // Does not play by itself; something has to start it. At 40 a second and at most 1.4 s of life
  // about 56 puffs are alive, well under the cap of 120.
  return AddConeParticles("Smoke", {0.f, 0.02f, 0.f}, ShaderKind::Particle, parent,
                          {.lifetime = {0.8f, 1.4f},
                           .speed = {0.3f, 0.7f},
                           .size = {0.12f, 0.22f},
                           .color = {Color::Hex(0x8a7a70, 0.55f), Color::Hex(0xb0a498, 0.4f)},
                           .rate = 40.f,
                           .radius = 0.04f,
                           .angle = 20.f,
                           .rotation = {0.f, 360.f},
                           .maxParticles = 120,
                           .playOnAwake = false,
                           .endSize = 3.f,
                           .endColor = Color(1.f, 1.f, 1.f, 0.f)});
}

// Bright streaks thrown out of the cut, falling back onto the mold.
ParticleSystem* CutSparks(const char* name, Transform* parent, Vector3 at, float angle) {
  // The caller picks the spread: the laser passes a wide 70 degrees, the grinder a narrower 35.
  // The cap of 200 also covers the grinder's higher rate, since 160 a second for at most 0.55 s is
  // about 88 streaks.
  return AddConeParticles(name, at, ShaderKind::ParticleAdditive, parent,
                          {.lifetime = {0.25f, 0.55f},
                           .speed = {1.5f, 3.5f},
                           .size = {0.02f, 0.04f},
                           .color = {Color::Hex(0xffe9a0), Color::Hex(0xff9a3a)},
                           .rate = 90.f,
                           .radius = 0.02f,
                           .angle = angle,
                           .gravity = 0.5f,
                           .maxParticles = 200,
                           .playOnAwake = false,
                           .endSize = 0.5f,
                           .endColor = Color(1.f, 0.6f, 0.3f, 0.f),
                           .stretched = true,
                           .lengthScale = 3.f});
}

// A brass laser head on a short arm: the beam runs from its nozzle down to the origin.
void BuildLaser(Transform* rig) {
  ToolInfo* laser = NewTool("Laser", ToolName::Laser, rig);
  Transform* l = laser->transform();
  // The height of the whole head hangs on this length. The beam is centred at half of it and spans
  // 0 to 0.5, and the nozzle, 0.14 tall and centred at 0.57, starts exactly where the beam ends.
  // Changing the length lifts the head and keeps the two joined.
  constexpr float kBeamLength = 0.5f;
  auto brass = MetalMaterial(kBrass), iron = ToonMaterial(kDarkIron);
  Part("Nozzle", MeshPrimitives::Cylinder(0.05f, 0.14f, 12), iron, {0.f, kBeamLength + 0.07f, 0.f}, l);
  Part("Lens Ring", MeshPrimitives::Cylinder(0.1f, 0.05f, 16), GlowingToonMaterial(0x8a2a1a, kEmber, 1.5f),
       {0.f, kBeamLength + 0.16f, 0.f}, l);
  Part("Head", MeshPrimitives::Cylinder(0.17f, 0.5f, 16), brass, {0.f, kBeamLength + 0.43f, 0.f}, l);
  Part("Cap", MeshPrimitives::Cylinder(0.19f, 0.08f, 16), iron, {0.f, kBeamLength + 0.72f, 0.f}, l);
  Part("Cooling Fins", MeshPrimitives::Cylinder(0.2f, 0.04f, 16), iron, {0.f, kBeamLength + 0.3f, 0.f}, l);
  // Runs from z 0.15 to 1.05, so its near end is sunk in the head, whose radius is 0.17, and no
  // gap shows.
  Part("Arm", MeshPrimitives::Cube({0.12f, 0.12f, 0.9f}), ToonMaterial(kWood),
       {0.f, kBeamLength + 0.5f, 0.6f}, l);
  auto beamMaterial = Material::Create(ShaderKind::Unlit, "laser beam");
  beamMaterial->SetColor(Color::Hex(0xff8a4a));
  GameObject* beam = Part("Beam", MeshPrimitives::Cylinder(0.018f, kBeamLength, 8), beamMaterial,
                          {0.f, kBeamLength * 0.5f, 0.f}, l);
  // The beam stands for light, so it must not darken the mold beneath it.
  beam->GetComponent<MeshRenderer>()->castShadows = false;
  ParticleSystem* smoke = Smoke(l);
  ParticleSystem* sparks = CutSparks("Cut Sparks", l, {0.f, 0.01f, 0.f}, 70.f);
  // The beam, smoke and sparks are grouped here as the laser's special objects; the solid parts of
  // the head are left out.
  laser->specialObjs = {beam, smoke->gameObject(), sparks->gameObject()};
  // The switch is given the beam's renderer and the sparks, but not the smoke.
  auto* beamSwitch = laser->gameObject()->AddComponent<LaserBeam>();
  beamSwitch->beam = beam->GetComponent<MeshRenderer>();
  beamSwitch->sparks = sparks;
}

// A hand grinder: motor housing and grip above a vertical disc whose lowest edge is the origin.
void BuildGrinder(Transform* rig) {
  ToolInfo* grinder = NewTool("Grinder", ToolName::Grinder, rig);
  Transform* g = grinder->transform();
  constexpr float kDiscRadius = 0.32f;
  // The roll about z lays the disc's axis along x, so it stands on edge. Raised by its own radius
  // of 0.32, its lowest point touches y 0.
  GameObject* disc = Part("Disc", MeshPrimitives::Cylinder(kDiscRadius, 0.04f, 24), ToonMaterial(0x9a938a),
                          {0.f, kDiscRadius, 0.f}, g, {0.f, 0.f, 90.f});
  // A child of the disc, so it needs no offset or turn of its own and follows the disc when that
  // rotates.
  Part("Disc Hub", MeshPrimitives::Cylinder(0.08f, 0.06f, 12), ToonMaterial(kDarkIron), {0.f, 0.f, 0.f},
       disc->transform());
  // Set 0.12 to the side and 0.08 thick, it covers x 0.08 to 0.16 and clears the disc, which ends
  // at 0.02.
  Part("Guard", MeshPrimitives::Cylinder(kDiscRadius + 0.05f, 0.08f, 20), ToonMaterial(0xb04a2a),
       {0.12f, kDiscRadius + 0.1f, 0.f}, g, {0.f, 0.f, 90.f});
  Part("Gear Head", MeshPrimitives::Cube({0.22f, 0.2f, 0.24f}), MetalMaterial(0x8a8a90),
       {0.2f, kDiscRadius, 0.f}, g);
  // Turned to lie along z, the motor ends at 0.83, which is where the grip begins: 0.98 less half
  // of its 0.3 length.
  Part("Motor", MeshPrimitives::Cylinder(0.13f, 0.7f, 14), ToonMaterial(0x2f6fa8), {0.2f, kDiscRadius, 0.48f},
       g, {90.f, 0.f, 0.f});
  Part("Grip", MeshPrimitives::Cylinder(0.09f, 0.3f, 12), ToonMaterial(kDarkIron), {0.2f, kDiscRadius, 0.98f},
       g, {90.f, 0.f, 0.f});
  ParticleSystem* sparks = CutSparks("Grind Sparks", g, {0.f, 0.02f, 0.f}, 35.f);
  sparks->transform()->SetLocalEulerAngles({-120.f, 0.f, 0.f});  // thrown back along the table
  // Replaces the rate of 90 that CutSparks sets, so it has to come after that call.
  sparks->emission.rateOverTime = 160.f;
  grinder->specialObjs = {disc, sparks->gameObject()};
}

constexpr Vector3 kBowlMountFromStream{0.9f, 0.f, -0.4f};

// A wooden bail over the bowl, a crucible's handle; the bowl hangs from the pivots at the mount's
// origin and tips about them. No rod to a hoist: tipped with the bowl, it swept across the mold
// and hid the cavity. The mount hangs beside the rig's point so that the tipped bowl's stream
// lands on that point: its lip leans out towards -x and +z, and the drops fly on a little towards
// -x.
void BuildBowlMount(Transform* rig) {
  ToolInfo* mount = NewTool("Bowl Mount", ToolName::Bowl, rig);
  Transform* m = mount->transform();
  m->SetLocalPosition(kBowlMountFromStream);
  auto wood = ToonMaterial(kWood);
  Part("Yoke", MeshPrimitives::Cube({1.5f, 0.14f, 0.16f}), wood, {0.f, 0.9f, 0.f}, m);
  for (float x : {-0.7f, 0.7f}) {
    Part("Arm", MeshPrimitives::Cube({0.1f, 0.9f, 0.12f}), wood, {x, 0.45f, 0.f}, m);
    Part("Pivot", MeshPrimitives::Sphere(0.08f, 10, 8), MetalMaterial(kBrass), {x, 0.f, 0.f}, m);
  }
}

}  // namespace

ToolsParent* BuildToolRigTemplate(Transform* templates) {
  GameObject* object = NewGameObject("Tools Parent", templates);
  auto* rig = object->AddComponent<ToolsParent>();
  BuildLaser(object->transform());
  BuildGrinder(object->transform());
  BuildBowlMount(object->transform());
  // Looks at direct children, so the tools are listed in build order: laser, grinder, bowl mount.
  // A further tool must be built before this loop to be listed.
  for (Transform* child : object->transform()->children())
    if (auto* tool = child->gameObject()->GetComponent<ToolInfo>()) rig->toolInfos.push_back(tool);
  return rig;
}

}  // namespace hs::content
