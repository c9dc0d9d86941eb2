// Cutting scene objects: the pieces that replace a target, the plane a segment gives, what is
// refused, the hand-over of the pieces, and cuts made by swiping.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/cutting/CutPieces.h"
#include "engine/cutting/CutPiecesReceiver.h"
#include "engine/cutting/SwipeCutter.h"
#include "engine/math/Rotation.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "tests/support/MathExpect.h"

namespace hs {
namespace {

// Keeps what it was handed, as the wielding step does.
class PieceCatcher final : public ComponentT<PieceCatcher>, public CutPiecesReceiver {
 public:
  // One inner list for each call, so the outer size counts the hand-overs.
  std::vector<std::vector<Ref<GameObject>>> handovers;
  void WhenCreatedObjs(const std::vector<GameObject*>& createdObjs) override {
    handovers.emplace_back(createdObjs.begin(), createdObjs.end());
  }
};

class CuttingTest : public ::testing::Test {
 protected:
  // Must stay the first member: the initialisers below create their systems and objects in it.
  Scene scene;
  PhysicsWorld& world = scene.System<PhysicsWorld>();
  // Two separate materials, so a test can tell the old surface from the cut face.
  std::shared_ptr<Material> wood = Material::Create(ShaderKind::Toon);
  std::shared_ptr<Material> heart = Material::Create(ShaderKind::Toon);
  GameObject* stand = scene.CreateGameObject("stand");
  SwipeCutter* cutter = scene.CreateGameObject("cutter")->AddComponent<SwipeCutter>();
  PieceCatcher* catcher = scene.CreateGameObject("zone")->AddComponent<PieceCatcher>();

  void SetUp() override { cutter->piecesReceiver = catcher; }

  // A 1 x 2 x 1 block (a stand-in dummy) under `stand`, turned and scaled so the cut must go
  // through the object's frame.
  CuttableTarget* Dummy(Vector3 position) {
    // Given a parent, so the tests can see that pieces are put under the same one.
    GameObject* o = scene.CreateGameObject("dummy", stand->transform());
    o->transform()->SetPosition(position);
    o->transform()->SetRotation(Euler(0, 30, 10));
    // Under an uneven scale a plane's normal does not transform like a direction, so a cut that
    // treated it as one would leave the world plane.
    o->transform()->SetLocalScale({1.5f, 1.f, 1.f});
    o->SetLayer(9);
    o->AddComponent<MeshFilter>()->SetSharedMesh(MeshPrimitives::Cube({1, 2, 1}));
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(wood);
    auto* target = o->AddComponent<CuttableTarget>();
    target->capMaterial = heart;
    return target;
  }

  // Each object has one Transform, and `true` takes in inactive ones, so hidden leftovers count as
  // well.
  size_t ObjectCount() const { return scene.FindObjectsOfType<Transform>(true).size(); }
};

// Volume in the mesh's own units times the determinant of the linear part, which turning leaves
// alone. For the 1 x 2 x 1 block stretched by 1.5 that is 2 * 1.5 = 3.
double WorldVolume(GameObject& o) {
  const Mesh& mesh = *o.GetComponent<MeshFilter>()->sharedMesh();
  const glm::mat3 linear(o.transform()->localToWorldMatrix());
  return geometry::MeshVolume(mesh) * static_cast<double>(glm::determinant(linear));
}

TEST_F(CuttingTest, PiecesReplaceTheTargetAlongThePlaneOfTheSegmentAndForward) {
  CuttableTarget* target = Dummy({0, 1, 5});
  GameObject& dummy = *target->gameObject();
  const double whole = WorldVolume(dummy);
  const Vector3 start{-2, 1.4f, 4}, end{2, 0.6f, 4};  // a downward slash in front of the dummy
  const std::vector<GameObject*> pieces = cutter->Cut(target, start, end);
  ASSERT_EQ(pieces.size(), 2u);
  // The target is switched off, not destroyed, so its transform can still be compared with the
  // pieces below.
  EXPECT_FALSE(dummy.activeSelf());

  // The plane is worked out again from the same segment. Dereferencing is fine here because the
  // segment runs across world forward, not along it.
  const geometry::SlicePlane plane = *SegmentPlane(start, end);
  EXPECT_NEAR(glm::dot(plane.normal, {0, 0, 1}), 0.f, 1e-6f);                    // holds world forward
  EXPECT_NEAR(glm::dot(plane.normal, glm::normalize(end - start)), 0.f, 1e-6f);  // and the segment
  double volume = 0.0;
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    GameObject& piece = *pieces[i];
    EXPECT_TRUE(piece.activeInHierarchy());
    EXPECT_EQ(piece.transform()->parent(), stand->transform());
    EXPECT_EQ(piece.layer(), 9);
    // Pieces take over the target's local placement unchanged, so their vertices remain in the
    // target's own frame.
    EXPECT_EQ(piece.transform()->localPosition(), dummy.transform()->localPosition());
    testing::ExpectSameRotation(piece.transform()->localRotation(), dummy.transform()->localRotation());
    EXPECT_EQ(piece.transform()->localScale(), dummy.transform()->localScale());
    const Mesh& mesh = *piece.GetComponent<MeshFilter>()->sharedMesh();
    // Materials go by submesh: the old surface is submesh 0 with wood, the cut face submesh 1 with
    // heart.
    EXPECT_EQ(piece.GetComponent<MeshRenderer>()->sharedMaterials(),
              (std::vector<std::shared_ptr<Material>>{wood, heart}));
    auto* collider = piece.GetComponent<MeshCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->convex());
    ASSERT_NE(piece.GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(piece.GetComponent<Rigidbody>()->collider(), collider);
    // Pieces are targets themselves and pass on the cap material, so they can be cut again.
    EXPECT_EQ(piece.GetComponent<CuttableTarget>()->capMaterial, heart);
    // The first piece lies on the normal's side; every cap corner is on the world plane.
    const float side = i == 0 ? 1.f : -1.f;
    // Vertices on the cut itself lie at distance 0, give or take rounding, hence the small
    // negative bound.
    for (const Vector3& v : mesh.vertices())
      EXPECT_GE(side * glm::dot(piece.transform()->TransformPoint(v) - plane.point, plane.normal), -1e-4f);
    for (uint32_t c : mesh.GetTriangles(1))
      EXPECT_NEAR(glm::dot(piece.transform()->TransformPoint(mesh.vertices()[c]) - plane.point, plane.normal),
                  0.f, 1e-4f);
    volume += WorldVolume(piece);
  }
  EXPECT_NEAR(volume, whole, 1e-4 * whole);
  ASSERT_EQ(catcher->handovers.size(), 1u);
  // The receiver gets the pieces in the order Cut returns them, the one on the normal's side
  // first.
  EXPECT_EQ(catcher->handovers[0], (std::vector<Ref<GameObject>>{pieces[0], pieces[1]}));
}

TEST_F(CuttingTest, PiecesAreSimulatedBodies) {
  const std::vector<GameObject*> pieces = cutter->Cut(Dummy({0, 1, 5}), {-2, 1, 5}, {2, 1, 5});
  ASSERT_EQ(pieces.size(), 2u);
  const float before = pieces[0]->transform()->position().y;
  // Half a second in all. Free fall at ordinary gravity covers about 1.2 units in that time, well
  // over the 0.5 asked for.
  for (int i = 0; i < 30; ++i) scene.Step(1.f / 60.f);
  EXPECT_TRUE(pieces[0]->GetComponent<MeshCollider>()->isInWorld());
  EXPECT_LT(pieces[0]->transform()->position().y, before - 0.5f);  // falling under gravity
}

TEST_F(CuttingTest, RefusedCutsLeaveTheTargetWholeAndWarn) {
  // The last two cases give no plane: only the part of a segment that runs across world forward
  // counts, and a segment along z has none, however long it is.
  const struct {
    const char* name;
    Vector3 start, end;
    bool disabled;
    const char* warning;
  } cases[] = {
      {"disabled target", {-2, 1, 5}, {2, 1, 5}, true, "not cuttable"},
      {"segment beside the mesh", {-2, 4, 5}, {2, 4, 5}, false, "misses"},
      {"segment along forward", {0, 1, 0}, {0, 1, 9}, false, "too short"},
      {"no segment", {0, 1, 5}, {0, 1, 5}, false, "too short"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CuttableTarget* target = Dummy({0, 1, 5});
    target->SetEnabled(!c.disabled);
    // Taken after the dummy is made and compared after the refusal, so a piece created and then
    // abandoned would show.
    const size_t objects = ObjectCount();
    LogCapture capture;
    EXPECT_TRUE(cutter->Cut(target, c.start, c.end).empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, c.warning));
    EXPECT_TRUE(target->gameObject()->activeSelf());
    EXPECT_EQ(ObjectCount(), objects);
    // The list is never cleared between cases, so a hand-over in an earlier one would show here
    // too.
    EXPECT_TRUE(catcher->handovers.empty());
    // Leaves the next case with a single dummy at this spot.
    DestroyImmediate(target->gameObject());
  }
}

TEST_F(CuttingTest, CutAlongASegmentTakesEveryCuttableTargetOnce) {
  CuttableTarget* near = Dummy({-2, 1, 5});
  CuttableTarget* far = Dummy({2, 1, 8});
  CuttableTarget* resting = Dummy({5, 1, 5});
  resting->SetEnabled(false);
  // The segment lies at z 0 and the targets at z 5 and 8, but the plane runs on along forward, so
  // depth does not matter. At x 5 its height is 1.2 - 0.4 * 14 / 18, about 0.89, which is inside
  // `resting` too; only being disabled spares that one.
  EXPECT_EQ(cutter->Cut({-9, 1.2f, 0}, {9, 0.8f, 0}), 2);
  EXPECT_FALSE(near->gameObject()->activeSelf());
  EXPECT_FALSE(far->gameObject()->activeSelf());
  EXPECT_TRUE(resting->gameObject()->activeSelf());
  EXPECT_EQ(catcher->handovers.size(), 2u);  // one hand-over per cut; the new pieces stay whole
  // The two cut originals are inactive and left out of this search. Cutting the new pieces in the
  // same call would raise the count.
  EXPECT_EQ(scene.FindObjectsOfType<CuttableTarget>().size(), 5u);  // four pieces and the resting one
}

TEST_F(CuttingTest, SwipingCutsOnlyWhenAskedAndEnabled) {
  // Set before any point is projected, since screen positions depend on the size.
  Screen::SetSize(540, 960);
  GameObject* eye = scene.CreateGameObject("Main Camera");
  eye->transform()->SetPosition({0, 1, -10});
  Camera* camera = eye->AddComponent<Camera>();
  const struct {
    const char* name;
    bool enabled, cutsOnRelease, cut;
  } cases[] = {
      {"enabled, cuts on release", true, true, true},
      {"enabled, leaves cutting to the game", true, false, false},
      {"disabled", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CuttableTarget* target = Dummy({0, 1, 5});
    cutter->SetEnabled(c.enabled);
    cutter->cutsOnRelease = c.cutsOnRelease;
    // Matches the depth of the two world points below, so the screen positions made from them lead
    // back to the same x and y.
    cutter->swipePlaneZ = 5.f;
    // The catcher is shared by the cases, so hand-overs of the one before must go.
    catcher->handovers.clear();
    const Vector3 from = camera->WorldToScreenPoint({-3, 1.3f, 5}),
                  to = camera->WorldToScreenPoint({3, 0.7f, 5});
    ScriptedInput script;
    // Frames keep counting from case to case, so the script is placed relative to the next step.
    const uint64_t first = Time::frameCount() + 1;
    script.Press(first, Vector2(from));
    script.Move(first + 1, glm::mix(Vector2(from), Vector2(to), 0.5f));
    script.Move(first + 2, Vector2(to));
    script.Release(first + 3, Vector2(to));
    scene.input().SetSource(&script);
    // The release comes in the fourth step; the fifth leaves one frame to spare.
    for (int i = 0; i < 5; ++i) scene.Step(1.f / 60.f);
    // The script ends with this loop pass while the scene lives on, so the scene must let go of it
    // first.
    scene.input().SetSource(nullptr);
    EXPECT_EQ(!target->gameObject()->activeSelf(), c.cut);
    EXPECT_EQ(catcher->handovers.size(), c.cut ? 1u : 0u);
    // The swipe is recorded even when cutting is left to the game; a disabled cutter is not asked
    // for one.
    if (c.enabled) {
      EXPECT_NEAR(cutter->swipeStart().x, -3.f, 1e-3f);
      EXPECT_NEAR(cutter->swipeEnd().y, 0.7f, 1e-3f);
    }
    // Inactive targets are included, so the switched-off dummy goes along with its pieces.
    // Anything left would be in the way of the next case's swipe.
    for (CuttableTarget* t : scene.FindObjectsOfType<CuttableTarget>(true)) DestroyImmediate(t->gameObject());
  }
}

}  // namespace
}  // namespace hs
