/*
 * Checks how transforms combine along a hierarchy: world values read and set under a turned and
 * scaled parent, reparenting, sibling order, and the version number that tells when a world
 * placement has changed. World values depend on the ancestors as well as on the object's own local
 * values, so several tests change the parent and then read the child.
 */
#include "engine/math/Rotation.h"
#include "tests/support/MathExpect.h"
#include "tests/support/SceneFixture.h"

namespace hs {
namespace {

using testing::ExpectVec;
using SceneTest = testing::SceneFixture;

TEST_F(SceneTest, WorldValuesUnderARotatedScaledParent) {
  Transform* parent = scene.CreateGameObject("parent")->transform();
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalRotation(Euler(0, 90, 0));
  parent->SetLocalScale({2, 2, 2});
  Transform* child = scene.CreateGameObject("child", parent)->transform();
  child->SetLocalPosition({0, 0, 1});
  child->SetLocalRotation(Euler(0, 90, 0));

  ExpectVec(child->position(), {12, 0, 0});  // local +z turned to +x, scaled by 2
  // The two turns of 90 degrees about y add up to 180, which also points forward at -z below.
  EXPECT_NEAR(Angle(child->rotation(), Euler(0, 180, 0)), 0.f, 1e-2f);
  ExpectVec(child->lossyScale(), {2, 2, 2});
  ExpectVec(child->forward(), {0, 0, -1});
  ExpectVec(parent->InverseTransformPoint(child->position()), {0, 0, 1});

  // Moving the parent moves the child (cached matrices are refreshed).
  parent->SetLocalPosition({0, 5, 0});
  // The child's offset of (2, 0, 0) from its parent is unchanged; only the parent's position is
  // new.
  ExpectVec(child->position(), {2, 5, 0});
}

TEST_F(SceneTest, SettingWorldValuesUnderAParent) {
  Transform* parent = scene.CreateGameObject("parent")->transform();
  parent->SetLocalPosition({1, 2, 3});
  parent->SetLocalRotation(Euler(0, 0, 90));
  // Uneven scale under a turn: to reach a world position the setter must take off the parent's
  // position, then its rotation, then its scale. In another order the stretch would fall on the
  // wrong axis.
  parent->SetLocalScale({1, 3, 1});
  Transform* child = scene.CreateGameObject("child", parent)->transform();
  child->SetPosition({4, 4, 4});
  child->SetRotation(Euler(10, 20, 30));
  ExpectVec(child->position(), {4, 4, 4});
  EXPECT_NEAR(Angle(child->rotation(), Euler(10, 20, 30)), 0.f, 1e-2f);
}

TEST_F(SceneTest, SetParentKeepsWorldPlacementOrLocalValues) {
  struct Case {
    bool keepWorld;
    Vector3 expectedWorld;
    Vector3 expectedLocal;
  };
  const Case cases[] = {
      {true, {1, 1, 1}, {-2, 0, 0}},  // (1,1,1) seen from a parent at (5,1,1) scaled by 2 and turned
      {false, {1, 1, 5}, {1, 1, 1}},  // local stays, so the world moves
  };
  for (const Case& c : cases) {
    // A new scene for each case, so no earlier parent or child is left in it.
    Scene local;
    Transform* parent = local.CreateGameObject("parent")->transform();
    parent->SetLocalPosition({5, 1, 1});
    parent->SetLocalRotation(Euler(0, 0, 0));
    parent->SetLocalScale({2, 2, 2});
    Transform* child = local.CreateGameObject("child")->transform();
    child->SetLocalPosition({1, 1, 1});
    child->SetLocalRotation(Euler(0, 30, 0));
    child->SetParent(parent, c.keepWorld);
    if (c.keepWorld) {
      ExpectVec(child->position(), c.expectedWorld);
      ExpectVec(child->localPosition(), c.expectedLocal);
      EXPECT_NEAR(Angle(child->rotation(), Euler(0, 30, 0)), 0.f, 1e-2f);
      // The parent scales by 2, so keeping the world size means the child's local scale has become
      // 0.5.
      ExpectVec(child->lossyScale(), {1, 1, 1});
    } else {
      ExpectVec(child->localPosition(), c.expectedLocal);
      // Local (1, 1, 1) doubled by the parent's scale and added to (5, 1, 1).
      ExpectVec(child->position(), {7, 3, 3});
    }
  }
}

TEST_F(SceneTest, SetParentRefusesCycles) {
  Transform* a = scene.CreateGameObject("a")->transform();
  Transform* b = scene.CreateGameObject("b", a)->transform();
  // `b` is already a child of `a`, so this would close a loop; the call leaves both links as they
  // were.
  a->SetParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
}

TEST_F(SceneTest, SiblingOrder) {
  Transform* p = scene.CreateGameObject("p")->transform();
  Transform* a = scene.CreateGameObject("a", p)->transform();
  Transform* b = scene.CreateGameObject("b", p)->transform();
  Transform* c = scene.CreateGameObject("c", p)->transform();
  // The order goes from a, b, c to c, a, b, and after the second move to c, b, a.
  c->SetAsFirstSibling();
  EXPECT_EQ(p->GetChild(0), c);
  EXPECT_EQ(a->GetSiblingIndex(), 1);
  a->SetAsLastSibling();
  EXPECT_EQ(p->GetChild(2), a);
  EXPECT_EQ(p->Find("b"), b);
}

TEST_F(SceneTest, WorldVersionChangesWhenAnAncestorMoves) {
  Transform* p = scene.CreateGameObject("p")->transform();
  Transform* c = scene.CreateGameObject("c", p)->transform();
  const uint64_t before = c->worldVersion();
  // Reading alone must not change the version, or every reader would believe the object had moved.
  EXPECT_EQ(c->worldVersion(), before);
  // Only the parent is touched; the child's local values stay the same, yet its world placement is
  // new.
  p->SetLocalPosition({1, 0, 0});
  EXPECT_NE(c->worldVersion(), before);
}

}  // namespace
}  // namespace hs
