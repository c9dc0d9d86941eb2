// The handle making step on the shipped game scene: the paired handle fitted by itself on special
// and bonus stages, the handle list's picks on a standard stage, and the finished-sword glow.

#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "engine/math/Rotation.h"
#include "game/forging/HandleMakingZone.h"
#include "game/forging/ToolsParent.h"
#include "game/items/ItemData.h"
#include "game/items/ResourceManager.h"
#include "game/model/BladeHandle.h"
#include "game/ui/ItemBtn.h"
#include "game/ui/ItemScrollView.h"
#include "game/ui/TutorialManager.h"
#include "game/ui/UIManager.h"
#include "tests/game/forging/ForgingFixture.h"

namespace hs {
namespace {

// Drives the step coroutine frame by frame on a built level and reads the result off the blade,
// the tool rig and the handle list. Each test calls BuildLevel first, since blade() and the
// stage's contents are used from then on, then StartStep, then RunToEnd with a frame limit so that
// a step that never finishes fails instead of hanging. Special and bonus stages run through with
// no input, while the standard stage is held open by the list until its Next flag is set. Frames
// last 0.02 s here, so 50 of them make one second.
constexpr int kStepFrameLimit = 600;
const std::vector<StepName> kAfterGrinding = {StepName::Pouring, StepName::Grinding, StepName::HandleMaking};
const std::vector<StepName> kAfterPouring = {StepName::Pouring, StepName::HandleMaking};

// The handles now under the blade's socket, active or not.
int HandlesOnBlade(const Blade* blade) {
  // Inactive handles count too, so an old handle that was merely hidden under the socket would
  // still show up. Only direct children are looked at.
  int count = 0;
  for (Transform* child : blade->bladeHandlePoint->children())
    if (child->gameObject()->GetComponent<BladeHandle>()) ++count;
  return count;
}

// Gives -1 for a null handle or one without ItemData, so a comparison with a real index fails
// without a crash.
int HandleIndex(const BladeHandle* handle) {
  const ItemData* item = handle ? handle->GetComponent<ItemData>() : nullptr;
  return item ? item->uniqueIndex : -1;
}

class HandleMakingTest : public testing::ForgingTest {
 protected:
  HandleMakingZone* zone() const { return stage->HandleMakingZone(); }

  // The step list has to be entered before the routine starts, because whether Grinding is in it
  // decides if the blade is cooled first. The routine runs up to its first wait inside this call.
  RoutineHandle StartStep(LevelType levelType, const std::vector<StepName>& list) {
    EnterStep(StepName::HandleMaking, list);
    return zone()->StartRoutine(zone()->StepRoutine({.levelType = levelType}));
  }
};

class AutoFittedHandleTest : public HandleMakingTest, public ::testing::WithParamInterface<LevelType> {};

TEST_P(AutoFittedHandleTest, FitsThePairedHandleAndGlowsTheSword) {
  BuildLevel(GetParam());
  const int paired = stage->nowSwordSet->pairedBladeHandleUniqueIndex;
  const RoutineHandle step = StartStep(GetParam(), kAfterGrinding);
  ASSERT_TRUE(RunToEnd(step, kStepFrameLimit));

  Blade* b = blade();
  // Fatal on null, because the handle is dereferenced further down.
  ASSERT_NE(b->equippedBladeHandle.Get(), nullptr);
  EXPECT_EQ(HandleIndex(b->equippedBladeHandle.Get()), paired);
  EXPECT_EQ(HandlesOnBlade(b), 1);
  EXPECT_GE(b->MetalGlowPerone(), 1.f);
  EXPECT_GE(b->equippedBladeHandle->ShiningPerone(), 1.f);
  // Stood upright at the zone.
  EXPECT_NEAR(glm::length(b->transform()->position() - zone()->transform()->position()), 0.f, 1e-4f);
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(glm::abs(glm::dot(b->transform()->localRotation(), Euler(0.f, 0.f, 90.f))), 1.f, 1e-4f);
  EXPECT_EQ(stage->GetStepPlan(StepName::HandleMaking)->nowCameraIndex, 1);
  EXPECT_FALSE(log.Contains("there is no handle list"));
}

INSTANTIATE_TEST_SUITE_P(SpecialAndBonus, AutoFittedHandleTest,
                         ::testing::Values(LevelType::SpecialStage, LevelType::BonusStage),
                         [](const auto& info) { return std::string(ToString(info.param)); });

TEST_F(HandleMakingTest, CoolsTheBladeOnlyWhenGrindingDidNotComeBefore) {
  struct Case {
    const std::vector<StepName>* list;
    int framesToStandUp;  // 1 s to stand up, after 1.5 s of cooling when grinding did not cool it
    float heatAfter;
  };
  // Checks fall five frames either side of the expected moment: 45 and 55 after grinding, 120 and
  // 130 without it (75 frames of cooling plus 50 of standing up). The level is rebuilt for each
  // case, so no heat or pose carries over.
  for (const Case& c : {Case{&kAfterGrinding, 50, 1.f}, Case{&kAfterPouring, 125, 0.f}}) {
    BuildLevel(LevelType::SpecialStage);
    blade()->SetMetalHeatingPerone(1.f);
    const Quaternion upright = Euler(0.f, 0.f, 90.f);
    const RoutineHandle step = StartStep(LevelType::SpecialStage, *c.list);
    Frames(c.framesToStandUp - 5);
    EXPECT_LT(glm::abs(glm::dot(blade()->transform()->localRotation(), upright)), 0.9999f)
        << c.framesToStandUp;
    Frames(10);
    EXPECT_NEAR(glm::abs(glm::dot(blade()->transform()->localRotation(), upright)), 1.f, 1e-4f)
        << c.framesToStandUp;
    // Grinding is only listed, not run, so heat still at 1 shows that this step left it alone.
    EXPECT_FLOAT_EQ(blade()->MetalHeatingPerone(), c.heatAfter);
    ASSERT_TRUE(RunToEnd(step, kStepFrameLimit));
  }
}

TEST_F(HandleMakingTest, PutsTheToolRigAwayAtTheZone) {
  BuildLevel(LevelType::SpecialStage);
  ToolsParent* rig = stage->nowToolsParent.Get();
  ASSERT_NE(rig, nullptr);
  rig->MakeToolInfo(ToolName::Grinder, false);  // as grinding leaves it
  const RoutineHandle step = StartStep(LevelType::SpecialStage, kAfterGrinding);
  // No frame has passed since StartStep, so the rig must be cleared and moved before the routine's
  // first wait.
  EXPECT_EQ(rig->nowToolInfo.Get(), nullptr);
  EXPECT_NEAR(glm::length(rig->transform()->position() - zone()->transform()->position()), 0.f, 1e-4f)
      << "set down at once";
  rig->MakeToolInfo(ToolName::Laser, false);  // a tool shown meanwhile is put away by the close
  ASSERT_TRUE(RunToEnd(step, kStepFrameLimit));
  EXPECT_EQ(rig->nowToolInfo.Get(), nullptr);
  // Clearing the current tool is not enough; every tool must also have shrunk to nothing.
  for (const Ref<ToolInfo>& tool : rig->toolInfos)
    EXPECT_NEAR(tool->transform()->localScale().x, 0.f, 1e-4f) << ToString(tool->toolName);
}

// A standard stage with the game's own handle list, as the level build fills it.
class HandleListTest : public HandleMakingTest {
 protected:
  ItemScrollView* HandleList() {
    ItemScrollViewPlan* plan = UIManager::Instance()->GetItemScrollViewPlan(ItemType::BladeHandle);
    return plan ? plan->itemScrollView.Get() : nullptr;
  }
};

TEST_F(HandleListTest, EveryPickRefitsAndNextGoesOn) {
  BuildLevel(LevelType::StandardStage);
  ItemScrollView* list = HandleList();
  ASSERT_NE(list, nullptr);
  const RoutineHandle step = StartStep(LevelType::StandardStage, kAfterGrinding);
  Frames(60);  // stood up; the list waits
  // Fatal, since buttons 0 to 2 are indexed below.
  ASSERT_GE(list->nowItemBtns.size(), 3u);
  for (size_t pick = 0; pick < 3; ++pick) {
    list->SetSelectedBtn(list->nowItemBtns[pick].Get());
    Frames(30);
  }
  EXPECT_TRUE(step.IsRunning()) << "the step waits for Next";
  // Set directly, so no click has to be simulated; the routine sees it on a later frame.
  list->isNextBtnClicked = true;  // what the Next button's handler sets
  ASSERT_TRUE(RunToEnd(step, kStepFrameLimit));

  Blade* b = blade();
  EXPECT_EQ(HandlesOnBlade(b), 1);
  EXPECT_EQ(HandleIndex(b->equippedBladeHandle.Get()), list->nowItemBtns[2]->nowItemData->uniqueIndex);
  int retired = 0;
  for (Transform* child : stage->notImprotantEnv->children())
    if (const BladeHandle* handle = child->gameObject()->GetComponent<BladeHandle>()) {
      EXPECT_FALSE(handle->gameObject()->activeSelf());
      ++retired;
    }
  // Three picks leave the last handle on the blade and the two before it here, switched off rather
  // than destroyed.
  EXPECT_EQ(retired, 2);
}

}  // namespace
}  // namespace hs
