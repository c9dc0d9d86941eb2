/*
 * Runs the static scene helpers and two small components against a live test scene. Rows built by
 * the fixture carry children that append their names to one shared list when destroyed, which
 * makes destruction order visible. Stepping the scene with Frames separates what a call does at
 * once from what waits for the end of the frame or for a physics step. Several tests finish with a
 * null argument, where coming back without a crash is the whole check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "game/anim/ChildAlign.h"
#include "game/anim/SimpleRotating.h"
#include "game/anim/StaticMethod.h"
#include "game/anim/TamsoTransform.h"
#include "tests/game/anim/AnimFixture.h"

namespace hs {
namespace {

namespace SM = StaticMethod;

class DestroyRecorder final : public ComponentT<DestroyRecorder> {
 public:
  std::vector<std::string>* order = nullptr;
  // The order pointer is used unchecked, so it has to be set before the object can be destroyed;
  // MakeRow does so right after adding the component.
  void OnDestroy() override { order->push_back(name()); }
};

class SceneUtilitiesTest : public testing::AnimTest {
 protected:
  // Children are named c0, c1 and so on in sibling order. Rows in one test share the same events
  // list, so names from different rows can look alike.
  Transform* MakeRow(const char* name, int count) {
    Transform* row = scene.CreateGameObject(name)->transform();
    for (int i = 0; i < count; ++i) {
      GameObject* child = scene.CreateGameObject("c" + std::to_string(i), row);
      child->AddComponent<DestroyRecorder>()->order = &events;
    }
    return row;
  }
};

TEST_F(SceneUtilitiesTest, DestroyAllChildrenLastFirstAtEndOfFrame) {
  Transform* row = MakeRow("Row", 3);
  SM::DestroyAllChildren(row);
  // The call just schedules the destruction: the children stay in the hierarchy until the frame
  // has run.
  EXPECT_EQ(row->childCount(), 3);
  Frames(1);
  EXPECT_EQ(row->childCount(), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"c2", "c1", "c0"}));
}

TEST_F(SceneUtilitiesTest, ImmediateDestructionLastFirstAtOnce) {
  Transform* row = MakeRow("Row", 3);
  SM::DestroyImmediateAllChildren(row);
  EXPECT_EQ(row->childCount(), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"c2", "c1", "c0"}));

  Transform* other = MakeRow("Other", 2);
  // The first row left c2, c1, c0 behind, and this row reuses those names.
  events.clear();
  // The null in the middle must be skipped without ending the walk, which goes from the back: c1,
  // then c0.
  std::vector<Ref<GameObject>> list = {other->GetChild(0)->gameObject(), nullptr,
                                       other->GetChild(1)->gameObject()};
  SM::DestroyImmediateObjects(list);
  EXPECT_EQ(events, (std::vector<std::string>{"c1", "c0"}));
  SM::DestroyAllChildren(nullptr);
}

TEST_F(SceneUtilitiesTest, CustomSetActiveFallsBackToActivation) {
  GameObject* panel = scene.CreateGameObject("Panel");
  SM::CustomSetActive(panel, false);
  EXPECT_FALSE(panel->activeSelf());
  SM::CustomSetActive(panel, true);
  EXPECT_TRUE(panel->activeSelf());
  SM::CustomSetActive(nullptr, true);
}

TEST_F(SceneUtilitiesTest, LayersSetOnObjectOrWholeHierarchy) {
  Transform* row = MakeRow("Row", 2);
  Transform* grandChild = scene.CreateGameObject("g", row->GetChild(1))->transform();
  // The argument is a bit mask while layer() is a bit index, so 1 << 6 (64) gives layer 6. The
  // child keeping layer 0 shows that this variant stops at the object itself.
  SM::SetLayerFromMask(row->gameObject(), 1 << 6);
  EXPECT_EQ(row->gameObject()->layer(), 6);
  EXPECT_EQ(row->GetChild(0)->gameObject()->layer(), 0);
  SM::SetLayerRecursivelyFromMask(row->gameObject(), 1 << 9);
  for (Transform* t : {row, row->GetChild(0), row->GetChild(1), grandChild})
    EXPECT_EQ(t->gameObject()->layer(), 9) << t->gameObject()->name();
  SM::SetLayerRecursively(nullptr, 3);
}

TEST_F(SceneUtilitiesTest, MousePositionPrefersFirstTouch) {
  // The mouse stays at (30, 40) in the second frame, so reading (7, 8) there proves that the touch
  // wins over it.
  script.Move(1, {30, 40});
  script.Add(2, {InputEvent::Kind::TouchDown, {7, 8}, KeyCode::None, 1});
  Frames(1);
  EXPECT_EQ(SM::MousePosition(), Vector3(30, 40, 0));
  Frames(1);
  EXPECT_EQ(SM::MousePosition(), Vector3(7, 8, 0));
}

TEST_F(SceneUtilitiesTest, GlobalScaleUnderScaledParent) {
  Transform* parent = scene.CreateGameObject("Parent")->transform();
  parent->SetLocalScale({2, 4, 0.5f});
  Transform* child = scene.CreateGameObject("Child", parent)->transform();
  // The old local scale must not leak into the result. The local scale needed is the wanted one
  // divided by the parent's: 1/2, 2/4 and 3/0.5, so (0.5, 0.5, 6).
  child->SetLocalScale({7, 7, 7});
  SM::SetGlobalScale(child, {1, 2, 3});
  const Vector3 world = child->lossyScale();
  EXPECT_NEAR(world.x, 1.f, 1e-5f);
  EXPECT_NEAR(world.y, 2.f, 1e-5f);
  EXPECT_NEAR(world.z, 3.f, 1e-5f);
}

TEST_F(SceneUtilitiesTest, TamsoTrAddsOnlyOnce) {
  Transform* t = scene.CreateGameObject("Lid")->transform();
  TamsoTransform* first = SM::TamsoTr(t);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(SM::TamsoTr(t), first);
  EXPECT_EQ(t->gameObject()->GetComponents<TamsoTransform>().size(), 1u);
  EXPECT_EQ(SM::TamsoTr(nullptr), nullptr);
}

TEST_F(SceneUtilitiesTest, SimpleRotatingTurnsEveryPhysicsStepUntilStopped) {
  GameObject* fan = scene.CreateGameObject("Fan");
  auto* rotating = fan->AddComponent<SimpleRotating>();
  rotating->persistantRotatingVec = {0, 50, 0};
  // Frames spent starting up are left out of the measurement by taking the reference rotation
  // after them.
  Frames(2);
  const Quaternion before = fan->transform()->localRotation();
  Frames(10);  // one fixed step per 0.02 s frame
  // 50 degrees a second over ten steps of 0.02 s makes 10 degrees.
  EXPECT_NEAR(Angle(before, fan->transform()->localRotation()), 50.f * 0.02f * 10, 1e-2f);

  rotating->RotateStart(false);
  const Quaternion stopped = fan->transform()->localRotation();
  Frames(5);
  EXPECT_EQ(fan->transform()->localRotation(), stopped);
}

TEST_F(SceneUtilitiesTest, SimpleRotatingWaitsWhenNotPlayingOnAwake) {
  GameObject* fan = scene.CreateGameObject("Fan");
  // Kept inactive while it is set up, so that playOnAwake is already false when the component
  // wakes.
  fan->SetActive(false);
  auto* rotating = fan->AddComponent<SimpleRotating>();
  rotating->playOnAwake = false;
  rotating->persistantRotatingVec = {0, 50, 0};
  fan->SetActive(true);
  Frames(5);
  EXPECT_EQ(fan->transform()->localRotation(), kIdentityRotation);
}

TEST_F(SceneUtilitiesTest, ChildAlignLaysChildrenInARow) {
  Transform* row = MakeRow("Row", 3);
  auto* align = row->gameObject()->AddComponent<ChildAlign>();
  align->alignPos = {0.5f, 0, 1};
  align->rot = {0, 90, 0};
  align->Align();
  for (int i = 0; i < 3; ++i) {
    // Child i sits at i times alignPos: the origin, (0.5, 0, 1), then (1, 0, 2). The rotation is
    // the same for the three and does not build up.
    EXPECT_EQ(row->GetChild(i)->localPosition(), Vector3(0.5f, 0, 1) * static_cast<float>(i));
    EXPECT_LT(Angle(row->GetChild(i)->localRotation(), Euler(0, 90, 0)), 1e-3f);
  }
}

}  // namespace
}  // namespace hs
