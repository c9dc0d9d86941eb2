/*
 * Turns three hard-coded outlines into lathed meshes and makes each one a dummy object under the
 * given templates parent. Designs supplies the outlines and colours, and
 * BuildTrainingDummyTemplates walks them once, adding the outside material, the cut material, the
 * components and the collider. The result keeps the order of Designs: straw, sack, log.
 */
#include "content/forging/TrainingDummies.h"

#include "content/common/SceneBuild.h"
#include "engine/cutting/CuttableTarget.h"
#include "engine/geometry/Lathe.h"
#include "engine/meshcollider/RendererColliders.h"
#include "game/forging/Dummy.h"

namespace hs::content {
namespace {

struct DummyDesign {
  const char* name;
  // In all three designs the first and last points have radius 0, so the turned outline meets the
  // axis at both ends and the solid is closed. The Straw Dummy, for example, runs from (0, 0) to
  // (0, 2.58).
  std::vector<Vector2> profile;  // (radius, height) from the foot up
  int segments;
  uint32_t outside, inside;  // the cut face shows the filling
};

// A foot, a post, a body, a neck and a round head; rope bands are the body's bulges.
std::vector<DummyDesign> Designs() {
  return {
      {"Straw Dummy",
       {{0.f, 0.f},
        {0.5f, 0.f},
        {0.5f, 0.12f},
        {0.22f, 0.22f},
        {0.22f, 0.7f},
        {0.44f, 0.82f},
        {0.52f, 1.05f},
        {0.55f, 1.4f},
        {0.5f, 1.7f},
        {0.4f, 1.88f},
        {0.26f, 1.98f},
        {0.32f, 2.08f},
        {0.37f, 2.26f},
        {0.34f, 2.42f},
        {0.22f, 2.54f},
        {0.f, 2.58f}},
       12,
       0xd8b35a,
       0xf2dca0},
      {"Sack Dummy",
       {{0.f, 0.f},
        {0.48f, 0.f},
        {0.48f, 0.12f},
        {0.14f, 0.18f},
        {0.14f, 0.62f},
        {0.5f, 0.72f},
        {0.6f, 1.f},
        {0.62f, 1.3f},
        {0.56f, 1.6f},
        {0.44f, 1.82f},
        {0.2f, 1.9f},
        {0.2f, 1.98f},
        {0.34f, 2.04f},
        {0.4f, 2.2f},
        {0.38f, 2.38f},
        {0.26f, 2.5f},
        {0.f, 2.54f}},
       10,
       0xb08a5a,
       0xead2a4},
      {"Log Dummy",
       {{0.f, 0.f},
        {0.46f, 0.f},
        {0.46f, 0.14f},
        {0.4f, 0.2f},
        {0.4f, 1.7f},
        {0.44f, 1.76f},
        {0.44f, 1.84f},
        {0.26f, 1.9f},
        {0.26f, 1.98f},
        {0.36f, 2.06f},
        {0.4f, 2.24f},
        {0.36f, 2.42f},
        {0.2f, 2.52f},
        {0.f, 2.54f}},
       9,
       0x8a5a36,
       0xe0b47a},
  };
}

}  // namespace

std::vector<Ref<GameObject>> BuildTrainingDummyTemplates(Transform* templates) {
  std::vector<Ref<GameObject>> out;
  for (const DummyDesign& d : Designs()) {
    geometry::LatheOptions o;
    o.segments = d.segments;
    GameObject* dummy = AddMeshObject(d.name, geometry::Lathe(d.profile, o, d.name), ToonMaterial(d.outside),
                                      Vector3(0.f), templates);
    dummy->AddComponent<Dummy>();
    auto* target = dummy->AddComponent<CuttableTarget>();
    target->capMaterial = ToonMaterial(d.inside);
    target->SetEnabled(false);
    // Works from the renderer that AddMeshObject set up, so it has to come after that call. Being
    // convex, the collider spans the hollows at the post and neck and is wider there than the
    // visible mesh.
    AddMeshColliderFromRenderer(*dummy, /*convex=*/true);
    out.push_back(dummy);
  }
  return out;
}

}  // namespace hs::content
