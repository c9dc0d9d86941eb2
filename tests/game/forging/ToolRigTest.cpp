// The tool rig on its own: the boundary excess, the anchored drag, one tool shown at a time with
// its scale routine, and the eased target position.

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/forging/AnchoredDrag.h"
#include "game/forging/BoundaryExcess.h"
#include "game/forging/ToolsParent.h"
#include "tests/support/MathExpect.h"
#include "tests/support/SceneFixture.h"

namespace hs {
namespace {

using testing::ExpectVec;

// A 2 x 2 rectangle on the table around (1, 0, 3), as a plate's renderer bounds would give it.
const Bounds kPlate(Vector3(1.f, 0.5f, 3.f), Vector3(2.f, 1.f, 2.f));

struct ExcessCase {
  const char* what;
  Vector3 p;
  float margin;
  Vector3 corner;
  Vector3 excess;
};

TEST(BoundaryExcessTest, CornerAndExcessByQuadrant) {
  const ExcessCase cases[] = {
      {"inside, +x +z", {1.5f, 7.f, 3.5f}, 0.f, {2.f, 0.f, 4.f}, {0.f, 0.f, 0.f}},
      {"beyond +x by 0.3, inside in z", {2.3f, 0.f, 3.5f}, 0.f, {2.f, 0.f, 4.f}, {0.3f, 0.f, 0.f}},
      {"beyond -x -z on both axes", {-0.5f, 0.f, 1.5f}, 0.f, {0.f, 0.f, 2.f}, {-0.5f, 0.f, -0.5f}},
      {"beyond -x +z in z only", {0.5f, 0.f, 4.2f}, 0.f, {0.f, 0.f, 4.f}, {0.f, 0.f, 0.2f}},
      {"+x -z, widened by 0.5: inside", {2.4f, 0.f, 1.6f}, 0.5f, {2.5f, 0.f, 1.5f}, {0.f, 0.f, 0.f}},
      {"+x +z, narrowed by 0.5: outside", {1.7f, 0.f, 3.2f}, -0.5f, {1.5f, 0.f, 3.5f}, {0.2f, 0.f, 0.f}},
      {"level with the centre in x", {1.f, 0.f, 9.f}, 0.f, {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}},
      {"level with the centre in z", {9.f, 0.f, 3.f}, 0.f, {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}},
  };
  for (const ExcessCase& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectVec(GetExtrudeStandardVec(c.p, kPlate, c.margin), c.corner);
    ExpectVec(GetExtrudeDeltaVec(c.p, kPlate, c.margin), c.excess);
  }
}

TEST(AnchoredDragTest, MovementIsMeasuredFromTheAnchor) {
  AnchoredDrag drag;
  drag.TakeAnchor({1.f, 3.f, 2.f}, {100.f, 200.f, 5.f});
  ExpectVec(drag.previousMousePos, {100.f, 200.f, 0.f});
  // Two frames of movement: the second is measured from the anchor, not from the first.
  ExpectVec(drag.PointerDelta({110.f, 200.f, 0.f}), {10.f, 0.f, 0.f});
  ExpectVec(drag.PointerDelta({130.f, 190.f, 0.f}), {30.f, -10.f, 0.f});
  ExpectVec(drag.AnchorAtHeight(0.4f), {1.f, 0.4f, 2.f});
  // Re-anchoring where the finger now is drops what went before.
  drag.TakeAnchor({1.5f, 3.f, 2.f}, {130.f, 190.f, 0.f});
  ExpectVec(drag.PointerDelta({120.f, 190.f, 0.f}), {-10.f, 0.f, 0.f});
}

class ToolRigTest : public testing::SceneFixture {
 protected:
  ToolRigTest() {
    GameObject* object = scene.CreateGameObject("Rig");
    rig = object->AddComponent<ToolsParent>();
    laser = AddTool("Laser", ToolName::Laser, 1.f, 2.f, 4.f);
    grinder = AddTool("Grinder", ToolName::Grinder, 0.8f, 1.f, 1.f);
    rig->InitializeToolsParent();
  }
  ToolInfo* AddTool(const char* name, ToolName toolName, float scale, float show, float hide) {
    GameObject* object = scene.CreateGameObject(name, rig->transform());
    auto* tool = object->AddComponent<ToolInfo>();
    tool->toolName = toolName;
    tool->targetScaleFactor = scale;
    tool->speed_show = show;
    tool->speed_hide = hide;
    rig->toolInfos.push_back(tool);
    return tool;
  }
  static float Scale(const ToolInfo* tool) { return tool->transform()->localScale().x; }

  ToolsParent* rig = nullptr;
  ToolInfo* laser = nullptr;
  ToolInfo* grinder = nullptr;
};

TEST_F(ToolRigTest, InitializeHidesEveryToolAtOnce) {
  EXPECT_EQ(Scale(laser), 0.f);
  EXPECT_EQ(Scale(grinder), 0.f);
  EXPECT_FALSE(rig->nowToolInfo);
}

TEST_F(ToolRigTest, SwitchingShowsOneToolAtATime) {
  rig->MakeToolInfo(ToolName::Laser, false);
  EXPECT_EQ(rig->nowToolInfo.Get(), laser);
  EXPECT_TRUE(laser->isActive);
  EXPECT_EQ(Scale(laser), 1.f);

  rig->MakeToolInfo(ToolName::Grinder, true);
  EXPECT_EQ(rig->nowToolInfo.Get(), grinder);
  EXPECT_FALSE(laser->isActive);
  EXPECT_TRUE(grinder->isActive);
  Frames(13);  // 0.26 s: the laser (hide speed 4) is gone, the grinder (show speed 1) still growing
  EXPECT_EQ(Scale(laser), 0.f);
  EXPECT_GT(Scale(grinder), 0.f);
  EXPECT_LT(Scale(grinder), 0.8f);

  // None is no tool's name: nothing is selected and everything shrinks.
  rig->MakeToolInfo(ToolName::None, true);
  EXPECT_FALSE(rig->nowToolInfo);
  EXPECT_FALSE(grinder->isActive);
  Frames(60);
  EXPECT_EQ(Scale(grinder), 0.f);
}

TEST_F(ToolRigTest, ScaleRoutineEndsOnTheFirstFramePastItsCourse) {
  // Speed 1 in frames of 0.02 s: still growing after 0.98 s, done at the exact size right after
  // the accumulated time passes 1.
  grinder->SetOn(true, true);  // its first step runs now, before any frame: no time yet
  Frames(49);
  EXPECT_TRUE(grinder->nowScaleRoutine.IsRunning());
  EXPECT_NEAR(Scale(grinder), 0.8f * 0.98f, 1e-4f);
  int more = 0;
  while (grinder->nowScaleRoutine.IsRunning() && more < 5) {
    Frames(1);
    ++more;
  }
  EXPECT_LE(more, 2);
  EXPECT_EQ(Scale(grinder), 0.8f);
}

TEST_F(ToolRigTest, HideDuringAGrowShrinksFromWhereItIsOverTheWholeHideTime) {
  grinder->SetOn(true, true);
  Frames(25);  // half way
  const float midway = Scale(grinder);
  EXPECT_NEAR(midway, 0.4f, 1e-4f);
  grinder->SetOn(false, true);  // hide speed 1: its first step (now) takes the last frame's 0.02 s
  Frames(24);
  EXPECT_NEAR(Scale(grinder), midway * 0.5f, 1e-4f);
  Frames(26);
  EXPECT_EQ(Scale(grinder), 0.f);
  EXPECT_FALSE(grinder->nowScaleRoutine.IsRunning());
}

TEST_F(ToolRigTest, TargetPositionIsPlacedAtOnceOrEased) {
  rig->SetTargetPos({2.f, 3.f, 4.f}, false);
  ExpectVec(rig->transform()->position(), {2.f, 3.f, 4.f});
  Frames(5);  // the easing holds it there
  ExpectVec(rig->transform()->position(), {2.f, 3.f, 4.f});

  // Eased: across the table at 15 per second, up and down at 2.5 per second.
  rig->SetTargetPos({3.f, 1.f, 4.f}, true);
  Frames(1);
  const Vector3 p = rig->transform()->position();
  EXPECT_NEAR(p.x, 2.f + 1.f * 0.3f, 1e-4f);
  EXPECT_NEAR(p.y, 3.f - 2.f * 0.05f, 1e-4f);
  Frames(20);
  EXPECT_NEAR(rig->transform()->position().x, 3.f, 1e-3f);
  EXPECT_GT(rig->transform()->position().y, 1.5f);  // still settling
}

}  // namespace
}  // namespace hs
