/*
 * Models three hanging piñatas from simple meshes and returns one plan per nation. For each
 * design, NewPinata makes the root, rope and empty body, a builder function fills that body with
 * parts, and Bake then runs on the result. The order matters, because the parts have to exist
 * under the body before they are baked. Positions are relative to the body's centre, with the
 * player's side towards -z.
 */
#include "content/forging/Pinatas.h"

#include "content/common/SceneBuild.h"
#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshPrimitives.h"
#include "game/forging/Pinata.h"

namespace hs::content {
namespace {

constexpr uint32_t kRope = 0x8a6a3a;

// One part of a body: a mesh at a place, turn and stretch of its own.
GameObject* Part(Transform* body, const char* name, std::shared_ptr<Mesh> mesh, uint32_t colour, Vector3 at,
                 Vector3 euler = Vector3(0.f), Vector3 scale = Vector3(1.f)) {
  // The mesh is moved into the object, so each call needs a mesh of its own. Turn and stretch are
  // set on the part's own transform, so the stretch follows the mesh's axes before the turn.
  GameObject* part = AddMeshObject(name, std::move(mesh), ToonMaterial(colour), at, body);
  part->transform()->SetLocalEulerAngles(euler);
  part->transform()->SetLocalScale(scale);
  return part;
}

// The piñata root with its rope and an empty body; the parts go under the body.
Pinata* NewPinata(const char* name, Transform* templates, Transform*& body) {
  // The rope is 4 long and centred at 2.6, so it runs from 0.6 to 4.6, and its lower end meets the
  // top of the rooster's 0.6 ball. It hangs under the root rather than the body, so it is not one
  // of the parts and does not swell with them.
  GameObject* root = NewGameObject(name, templates);
  AddMeshObject("Rope", MeshPrimitives::Cylinder(0.03f, 4.f, 6), ToonMaterial(kRope), {0.f, 2.6f, 0.f},
                root->transform());
  // Handed back through the reference parameter, so the caller can fill the body after this
  // returns.
  body = NewGameObject("Body", root->transform())->transform();
  auto* pinata = root->AddComponent<Pinata>();
  pinata->pinataBody = body;
  // A quick swell and a slower settle back: each hit pops the body and lets it go.
  pinata->wieldedScaleCurv =
      AnimationCurve({{0.f, 0.f, 0.f, 0.f}, {0.35f, 1.f, 0.f, 0.f}, {1.f, 0.f, 0.f, 0.f}});
  return pinata;
}

// France: a tricolour rooster, head to the right.
void Rooster(Transform* b) {
  const uint32_t blue = 0x2f5cc0, white = 0xfff3dc, red = 0xe0402e, gold = 0xffc93c;
  Part(b, "Body", MeshPrimitives::Sphere(0.6f, 14, 10), blue, {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f},
       {1.2f, 1.f, 0.9f});
  Part(b, "Breast", MeshPrimitives::Sphere(0.42f, 12, 8), white, {0.5f, 0.05f, -0.08f});
  Part(b, "Head", MeshPrimitives::Sphere(0.3f, 12, 8), white, {0.78f, 0.62f, 0.f});
  // Each comb piece sits further forward, a little lower and more tilted: the first is upright at
  // x 0.68, the last leans 24 degrees towards the beak at x 0.90.
  for (int i = 0; i < 3; ++i)
    Part(b, "Comb", MeshPrimitives::Cube({0.12f, 0.26f, 0.1f}), red,
         {0.68f + 0.11f * i, 0.95f - 0.03f * i, 0.f}, {0.f, 0.f, -12.f * i});
  Part(b, "Beak", MeshPrimitives::Cube({0.18f, 0.12f, 0.12f}), gold, {1.1f, 0.6f, 0.f}, {0.f, 0.f, -20.f});
  Part(b, "Wattle", MeshPrimitives::Sphere(0.1f, 8, 6), red, {1.0f, 0.42f, 0.f});
  const uint32_t tail[] = {blue, white, red};
  // Takes one colour per feather, so the count must not exceed the tail array. The feathers lean
  // back by 35, 53 and 71 degrees and step from z -0.15 to 0.15, which opens them into a fan.
  for (int i = 0; i < 3; ++i)
    Part(b, "Tail Feather", MeshPrimitives::Cylinder(0.14f, 0.9f, 8), tail[i],
         {-0.75f, 0.45f, -0.15f + 0.15f * i}, {0.f, 0.f, 35.f + 18.f * i}, {1.f, 1.f, 0.45f});
  for (float z : {-0.18f, 0.18f})
    Part(b, "Leg", MeshPrimitives::Cylinder(0.06f, 0.5f, 6), gold, {0.1f, -0.75f, z});
}

// Japan: a red daruma with its pale face towards the player and golden brows.
void Daruma(Transform* b) {
  const uint32_t red = 0xd8342a, cream = 0xfff0d8, ink = 0x2a1c16, gold = 0xffc93c;
  Part(b, "Body", MeshPrimitives::Sphere(0.75f, 16, 12), red, {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f},
       {1.f, 1.08f, 1.f});
  // A cylinder stands along y, so the quarter turn about x points its flat end at the player.
  Part(b, "Face", MeshPrimitives::Cylinder(0.42f, 0.12f, 16), cream, {0.f, 0.18f, -0.66f}, {90.f, 0.f, 0.f});
  for (float x : {-0.16f, 0.16f}) {
    // The eye's front reaches z -0.77, past the face disc's front at -0.72, so it is not buried in
    // the face.
    Part(b, "Eye", MeshPrimitives::Cylinder(0.09f, 0.06f, 10), ink, {x, 0.24f, -0.74f}, {90.f, 0.f, 0.f});
    // The sign of x mirrors the tilt: 0.16 gives -9.6 degrees and -0.16 gives 9.6, so both brows
    // drop towards their outer ends.
    Part(b, "Brow", MeshPrimitives::Cube({0.22f, 0.06f, 0.06f}), gold, {x, 0.42f, -0.72f},
         {0.f, 0.f, x * -60.f});
  }
  Part(b, "Belly Band", MeshPrimitives::Cylinder(0.8f, 0.1f, 16), gold, {0.f, -0.38f, 0.f}, {0.f, 0.f, 0.f},
       {1.f, 1.f, 1.f});
  Part(b, "Top Knot", MeshPrimitives::Sphere(0.16f, 10, 6), gold, {0.f, 0.84f, 0.f});
}

// Turkey: a red tulip on its stem, two leaves spread.
void Tulip(Transform* b) {
  const uint32_t red = 0xd83a3a, deepRed = 0xa82430, gold = 0xffc93c, green = 0x5a9a4a;
  Part(b, "Heart", MeshPrimitives::Sphere(0.3f, 12, 8), gold, {0.f, 0.15f, 0.f});
  // Five petals at 72 degrees close the circle. With an odd count the two reds cannot alternate
  // all the way round, so petals 4 and 0 are neighbours of the same red.
  for (int i = 0; i < 5; ++i) {
    const float a = 72.f * static_cast<float>(i);
    const Quaternion around = Euler(0.f, a, 0.f);
    // The same angle turns both the offset and the petal, so each one keeps its broad side to the
    // centre and its top leaning outwards by 18 degrees.
    Part(b, "Petal", MeshPrimitives::Sphere(0.4f, 12, 8), i % 2 ? deepRed : red,
         around * Vector3(0.f, 0.3f, -0.32f), {-18.f, a, 0.f}, {0.75f, 1.55f, 0.5f});
  }
  Part(b, "Stem", MeshPrimitives::Cylinder(0.07f, 1.1f, 8), green, {0.f, -0.85f, 0.f});
  for (float side : {-1.f, 1.f})
    Part(b, "Leaf", MeshPrimitives::Sphere(0.3f, 10, 6), green, {0.32f * side, -0.95f, 0.f},
         {0.f, 0.f, -40.f * side}, {0.45f, 1.5f, 0.25f});
}

}  // namespace

std::vector<PinataPlan> BuildPinataPlans(Transform* templates) {
  struct Design {
    NationName nation;
    const char* name;
    void (*build)(Transform*);
  };
  const Design designs[] = {{NationName::France, "Pinata : Rooster", &Rooster},
                            {NationName::Japan, "Pinata : Daruma", &Daruma},
                            {NationName::Turkey, "Pinata : Tulip", &Tulip}};
  std::vector<PinataPlan> plans;
  for (const Design& d : designs) {
    // NewPinata sets this before the design's builder uses it.
    Transform* body = nullptr;
    Pinata* pinata = NewPinata(d.name, templates, body);
    d.build(body);
    // Must follow the builder: baking earlier would find the body empty.
    pinata->Bake();
    plans.push_back({d.nation, pinata->gameObject()});
  }
  return plans;
}

}  // namespace hs::content
