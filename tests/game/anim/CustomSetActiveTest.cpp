// CustomSetActive's priority between show/hide animations, and the standard panel pages are
// built on.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/canvas/Button.h"
#include "engine/core/Log.h"
#include "game/anim/SimpleAnimParent.h"
#include "game/anim/StandardPanel.h"
#include "game/anim/StaticMethod.h"
#include "game/anim/TamsoAnim.h"
#include "game/anim/TamsoAnimParent.h"
#include "game/flow/ScenePlan.h"
#include "game/flow/StepPlan.h"
#include "game/ui/UIManager.h"
#include "tests/game/anim/UiAnimFixture.h"

namespace hs {
namespace {

// The animation components an element carries, listed from highest to lowest priority.
struct Carries {
  bool tamsoParent, tamso, simple, animator;
};

// One mix of components with the outcome expected after a show. Expectations for a component the
// case does not carry are not looked at, apart from the child, which is always built.
struct PriorityCase {
  const char* name;
  Carries carries;
  // What CustomSetActive(object, true) switched on.
  bool childTamsoOn, ownTamsoOn, simpleOn, paramOn;
};

class CustomSetActivePriority : public testing::UiAnimTest,
                                public ::testing::WithParamInterface<PriorityCase> {
 protected:
  // An element carrying the case's components, authored before it wakes, with a child TamsoAnim
  // that only a TamsoAnimParent reaches.
  GameObject* Build(const Carries& carries) {
    GameObject* object = AddBox("Element", {0, 0}, {300, 300})->gameObject();
    // Components are added while the element is inactive, so they wake together at the
    // SetActive(true) below with their plans and controller in place.
    object->SetActive(false);
    GameObject* child = NewUiObject("Child", object->transform());
    child->AddComponent<TamsoAnim>()->InitializeTamsoAnim();
    if (carries.tamsoParent) object->AddComponent<TamsoAnimParent>();
    if (carries.tamso) object->AddComponent<TamsoAnim>()->InitializeTamsoAnim();
    if (carries.simple) object->AddComponent<SimpleAnim>()->animCurvPlans = testing::FadePlans();
    if (carries.animator) {
      // The smallest controller that will do: one state without a clip, plus the bool Param_On,
      // which is how a show reaches an Animator.
      AnimatorControllerDesc desc;
      desc.name = "Popup";
      desc.parameters = {{"Param_On", AnimatorParameterType::Bool, 0.f}};
      desc.states = {{"Idle", nullptr, 1.f, "", {}}};
      auto controller = AnimatorController::Create(desc);
      EXPECT_TRUE(controller);
      object->AddComponent<Animator>()->SetController(*controller);
    }
    object->SetActive(true);
    return object;
  }
};

TEST_P(CustomSetActivePriority, FirstCarriedAnimationDecidesAlone) {
  const PriorityCase& c = GetParam();
  GameObject* object = Build(c.carries);
  StaticMethod::CustomSetActive(object, true);
  auto* child = object->transform()->GetChild(0)->GetComponent<TamsoAnim>();
  // Comparing two bools checks both directions at once: the child has to be on when expected and
  // must not be on otherwise.
  EXPECT_EQ(child->nowAnimStatus == AnimStatus::On, c.childTamsoOn);
  // Each lookup may give null, since the cases carry different components.
  if (auto* tamso = object->GetComponent<TamsoAnim>()) {
    EXPECT_EQ(tamso->nowAnimStatus == AnimStatus::On, c.ownTamsoOn);
    // The status alone would also read On after a jump to the end, so a running animation is asked
    // for as well.
    if (c.ownTamsoOn) { EXPECT_TRUE(tamso->IsPlaying()) << "blended, not jumped"; }
  }
  if (auto* simple = object->GetComponent<SimpleAnim>()) {
    EXPECT_EQ(simple->isOn, c.simpleOn);
    if (c.simpleOn) { EXPECT_TRUE(simple->isAnimChanging) << "animated"; }
  }
  if (auto* animator = object->GetComponent<Animator>()) {
    EXPECT_EQ(animator->GetBool("Param_On"), c.paramOn);
  }
  // Hiding goes through the same choice of component. Deactivating the object here would cut off
  // its hide animation.
  StaticMethod::CustomSetActive(object, false);
  EXPECT_TRUE(object->activeSelf()) << "an animated object hides without being deactivated";
}

// With a TamsoAnimParent both the element's own TamsoAnim and the child's go on, while SimpleAnim
// and Animator stay untouched. Without it the child stays off, and the highest remaining component
// acts alone. Case names become test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Carried, CustomSetActivePriority,
    ::testing::Values(
        PriorityCase{"parent_over_all", {true, true, true, true}, true, true, false, false},
        PriorityCase{"tamso_over_simple_and_animator", {false, true, true, true}, false, true, false, false},
        PriorityCase{"simple_over_animator", {false, false, true, true}, false, false, true, false},
        PriorityCase{"animator_alone", {false, false, false, true}, false, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// With no animation component to drive, the call falls through to plain activation, the one case
// here in which hiding deactivates the object.
TEST(CustomSetActive, PlainObjectIsActivatedAndDeactivated) {
  Scene scene;
  GameObject* prop = scene.CreateGameObject("Prop");
  StaticMethod::CustomSetActive(prop, false);
  EXPECT_FALSE(prop->activeSelf());
  StaticMethod::CustomSetActive(prop, true);
  EXPECT_TRUE(prop->activeSelf());
  StaticMethod::CustomSetActive(nullptr, true);
}

class StandardPanelTest : public testing::UiAnimTest {};

TEST_F(StandardPanelTest, TransparentFullScreenPageThatLetsTouchesThrough) {
  // The button is made before the panel under the same root, so the panel ends up in front of it
  // and would take the tap if its image accepted hits.
  auto* below = AddBox("Hud", {0, 0}, {300, 200})->gameObject()->AddComponent<Button>();
  int clicks = 0;
  below->onClick.AddListener([&clicks] { ++clicks; });
  GameObject* panel = MakeStandardPanel(root->transform(), "Panel : Carving");
  EXPECT_EQ(panel->name(), "Panel : Carving");
  EXPECT_EQ(panel->transform()->parent(), root->transform());
  auto* rect = panel->GetComponent<RectTransform>();
  EXPECT_EQ(rect->anchorMin(), Vector2(0, 0));
  EXPECT_EQ(rect->anchorMax(), Vector2(1, 1));
  EXPECT_EQ(rect->pivot(), Vector2(0.5f, 0.5f));
  // Anchors from (0, 0) to (1, 1) stretch the panel over the whole 540 x 960 test screen.
  EXPECT_EQ(rect->screenRect().min, Vector2(0, 0));
  EXPECT_EQ(rect->screenRect().max, Vector2(540, 960));
  // White with alpha 0: the image is there but shows nothing.
  EXPECT_EQ(panel->GetComponent<Image>()->color, Color(1, 1, 1, 0));
  EXPECT_NE(panel->GetComponent<SimpleAnimParent>(), nullptr);
  script.Tap(nextFrame(), kCentre);
  Frames(2);
  EXPECT_EQ(clicks, 1) << "the panel lies over the button but takes no hits";
}

TEST_F(StandardPanelTest, PlansAppendTheirPanelOnTheHudCanvas) {
  auto* ui = scene.CreateGameObject("UIManager")->AddComponent<UIManager>();
  // The plans are given no canvas themselves; they reach it through the UIManager, so this has to
  // be set before either MakeStandardPanel call.
  ui->mainCanvas = canvas;
  auto* scenePlan = scene.CreateGameObject("ScenePlan")->AddComponent<ScenePlan>();
  scenePlan->sceneName = SceneName::LevelClear;
  auto* stepPlan = scene.CreateGameObject("StepPlan")->AddComponent<StepPlan>();
  stepPlan->stepName = StepName::Grinding;
  scenePlan->MakeStandardPanel();
  stepPlan->MakeStandardPanel();
  ASSERT_EQ(scenePlan->sceneObjects.size(), 1u);
  ASSERT_EQ(stepPlan->sceneObjects.size(), 1u);
  // The name is the prefix "Panel : " followed by the name of the plan's enum value, and the new
  // panel is recorded in the plan's sceneObjects.
  EXPECT_EQ(scenePlan->sceneObjects[0]->name(), "Panel : LevelClear");
  EXPECT_EQ(stepPlan->sceneObjects[0]->name(), "Panel : Grinding");
  EXPECT_EQ(stepPlan->sceneObjects[0]->transform()->parent(), root->transform());
}

TEST_F(StandardPanelTest, NoHudCanvasNoPanel) {
  LogCapture capture;
  // The fixture's canvas exists, but without a UIManager pointing at it the plan does not pick it
  // up: it logs a message and leaves its list empty.
  auto* plan = scene.CreateGameObject("ScenePlan")->AddComponent<ScenePlan>();
  plan->MakeStandardPanel();
  EXPECT_TRUE(plan->sceneObjects.empty());
  EXPECT_TRUE(capture.Contains("패널을 만들 캔버스가 없습니다"));
}

}  // namespace
}  // namespace hs
