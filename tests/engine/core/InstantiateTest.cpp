/*
 * Checks that copying an object copies everything below it and redirects references. A reference
 * to something inside the copied tree must lead to its counterpart in the copy, while one leading
 * outside keeps its target. The original sits under an inactive parent, so waking can be seen on
 * the copy alone.
 */
#include "engine/core/Instantiate.h"

#include "tests/support/SceneFixture.h"

namespace hs {
namespace {

using SceneTest = testing::SceneFixture;

class Bowl : public ComponentT<Bowl> {
 public:
  Ref<GameObject> liquid;
  Ref<GameObject> outside;
  std::vector<Ref<Transform>> slots;
  int awakeCount = 0;
  void Awake() override { ++awakeCount; }
  // Names the references a copy has to redirect; a Ref left out here would be unknown to the
  // visitor.
  void VisitRefs(RefVisitor& v) override { v(liquid, outside, slots); }
};

TEST_F(SceneTest, InstantiateRemapsReferencesInsideTheCopy) {
  GameObject* world = scene.CreateGameObject("world");
  GameObject* templates = scene.CreateGameObject("templates");
  templates->SetActive(false);
  GameObject* bowlObject = scene.CreateGameObject("bowl", templates->transform());
  GameObject* liquid = scene.CreateGameObject("liquid", bowlObject->transform());
  GameObject* slot = scene.CreateGameObject("slot", liquid->transform());
  slot->SetLayer(7);
  slot->transform()->SetLocalPosition({0, 2, 0});
  auto* bowl = bowlObject->AddComponent<Bowl>();
  bowl->liquid = liquid;
  bowl->outside = world;
  // One target inside the copied tree and one outside, so entries of a single list must be decided
  // one by one.
  bowl->slots = {slot->transform(), world->transform()};
  EXPECT_EQ(bowl->awakeCount, 0);  // templates sleep

  Transform* stage = scene.CreateGameObject("stage")->transform();
  // Passing a component copies its whole object and returns the matching component of the copy,
  // here placed under an active parent so that it wakes.
  Bowl* copy = Instantiate(bowl, stage);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, bowl);
  EXPECT_EQ(copy->awakeCount, 1);
  EXPECT_TRUE(copy->gameObject()->activeInHierarchy());
  EXPECT_EQ(copy->transform()->parent(), stage);
  // Inside references point into the copy; outside ones stay.
  ASSERT_TRUE(copy->liquid);
  EXPECT_NE(copy->liquid.Get(), liquid);
  EXPECT_EQ(copy->liquid->transform()->parent(), copy->transform());
  EXPECT_EQ(copy->outside.Get(), world);
  EXPECT_EQ(copy->slots[0]->gameObject()->name(), "slot");
  EXPECT_NE(copy->slots[0].Get(), slot->transform());
  EXPECT_EQ(copy->slots[0]->gameObject()->layer(), 7);
  EXPECT_FLOAT_EQ(copy->slots[0]->localPosition().y, 2.f);
  EXPECT_EQ(copy->slots[1].Get(), world->transform());
  // The original is untouched.
  EXPECT_EQ(bowl->liquid.Get(), liquid);
}

TEST_F(SceneTest, CopyOfACopyAndOfInactiveObjects) {
  GameObject* a = scene.CreateGameObject("a");
  GameObject* hidden = scene.CreateGameObject("hidden", a->transform());
  hidden->SetActive(false);
  GameObject* b = Instantiate(a);
  GameObject* c = Instantiate(b);
  EXPECT_EQ(c->transform()->childCount(), 1);
  EXPECT_FALSE(c->transform()->GetChild(0)->gameObject()->activeSelf());
  // Three trees of two objects each: a copy of a copy brings nothing extra along.
  EXPECT_EQ(scene.objectCount(), 6u);
}

}  // namespace
}  // namespace hs
