/*
 * Checks how a controller description becomes an AnimatorController and how an
 * AnimatorOverrideController swaps clips on top of one. Create either refuses a description with a
 * message or turns its state and parameter names into indices. The refusal cases each start from
 * one valid description and damage it. The override tests use a controller whose states share a
 * clip, since replacement goes by clip name and not by state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/animation/AnimatorOverrideController.h"
#include "engine/animation/ClipBuilder.h"
#include "engine/core/Log.h"

namespace hs {
namespace {

using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

// Two states joined both ways by a trigger; each case breaks one thing.
AnimatorControllerDesc ValidDesc() {
  AnimatorControllerDesc desc;
  desc.name = "Door";
  // The order matters to the tests below: Open is index 0, Speed 1 and Count 2, and both the edits
  // and the resolved indices count on it.
  desc.parameters = {{"Open", Type::Trigger}, {"Speed", Type::Float, 1.f}, {"Count", Type::Int}};
  desc.states = {{"Shut", ClipBuilder::Empty("ShutClip")}, {"Opening", ClipBuilder::Empty("OpenClip")}};
  // Shut leaves on the Open trigger over 0.2 s; Opening goes back when Count equals 3, with no
  // fade. The edits below can therefore damage a trigger condition or an integer one.
  desc.states[0].transitions = {{"Opening", {{Mode::If, "Open"}}, 0.2f}};
  desc.states[1].transitions = {{"Shut", {{Mode::Equals, "Count", 3.f}}, 0.f}};
  return desc;
}

struct InvalidCase {
  std::string name;
  // Edits the description in place, through a reference; a copy would leave it valid and the case
  // would fail.
  std::function<void(AnimatorControllerDesc&)> breakIt;
  std::string message;
};

class InvalidController : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidController, IsRefusedWithAReason) {
  // Each case gets a fresh description, so one edit cannot leak into the next.
  AnimatorControllerDesc desc = ValidDesc();
  GetParam().breakIt(desc);
  const auto made = AnimatorController::Create(desc);
  // Stops here if the description was accepted, since there is then no error text to read.
  ASSERT_FALSE(made.ok());
  // The message has to name the controller as well as the fault, so that a log line can be traced
  // to its source.
  EXPECT_NE(made.error().find("'Door'"), std::string::npos) << made.error();
  EXPECT_NE(made.error().find(GetParam().message), std::string::npos) << made.error();
}

// Some edits cause a second fault. Renaming the state Opening to Shut also leaves a transition to
// a missing 'Opening', and renaming Count to Open leaves a condition on a missing 'Count'. The
// duplicate still has to be in the error.
INSTANTIATE_TEST_SUITE_P(
    Faults, InvalidController,
    ::testing::Values(
        InvalidCase{"NoStates", [](auto& d) { d.states.clear(); }, "no state"},
        InvalidCase{"DuplicateState", [](auto& d) { d.states[1].name = "Shut"; }, "'Shut' is listed twice"},
        InvalidCase{"DuplicateParameter", [](auto& d) { d.parameters[2].name = "Open"; },
                    "'Open' is listed twice"},
        InvalidCase{"UnknownDestination", [](auto& d) { d.states[0].transitions[0].destination = "Ajar"; },
                    "unknown state 'Ajar'"},
        InvalidCase{"UnknownParameter",
                    [](auto& d) { d.states[0].transitions[0].conditions[0].parameter = "Opn"; },
                    "unknown parameter 'Opn'"},
        InvalidCase{"NoCondition", [](auto& d) { d.states[0].transitions[0].conditions.clear(); },
                    "no condition"},
        InvalidCase{"NegativeDuration", [](auto& d) { d.states[0].transitions[0].duration = -1.f; },
                    "duration"},
        InvalidCase{"TriggerComparedAsNumber",
                    [](auto& d) { d.states[0].transitions[0].conditions[0].mode = Mode::Greater; },
                    "its type does not allow"},
        InvalidCase{"FloatComparedForEquality",
                    [](auto& d) {
                      // The whole condition is replaced so that it reads the float Speed. Equality
                      // is refused for floats even when the threshold is a whole number.
                      d.states[1].transitions[0].conditions[0] = {Mode::Equals, "Speed", 1.f};
                    },
                    "its type does not allow"},
        InvalidCase{"FractionalIntegerThreshold",
                    [](auto& d) { d.states[1].transitions[0].conditions[0].threshold = 2.5f; },
                    "compares integer"},
        InvalidCase{"SpeedFromANonFloat", [](auto& d) { d.states[0].speedParameter = "Count"; },
                    "not a float parameter"},
        InvalidCase{"UnknownDefaultState", [](auto& d) { d.defaultState = "Ajar"; }, "default state 'Ajar'"}),
    [](const ::testing::TestParamInfo<InvalidCase>& info) { return info.param.name; });

TEST(AnimatorController, ResolvesNamesIntoIndices) {
  AnimatorControllerDesc desc = ValidDesc();
  // The second state is chosen because index 1 differs from the 0 that a description without a
  // default starts in.
  desc.defaultState = "Opening";
  desc.states[0].speedParameter = "Speed";
  const auto made = AnimatorController::Create(desc);
  ASSERT_TRUE(made.ok()) << made.error();
  // The first star opens the result, the second the shared pointer inside it.
  const AnimatorController& c = **made;
  EXPECT_EQ(c.defaultState(), 1);
  EXPECT_EQ(c.states()[0].speedParameter, 1);
  EXPECT_EQ(c.states()[0].transitions[0].destination, 1);
  EXPECT_EQ(c.states()[1].transitions[0].conditions[0].parameter, 2);
  EXPECT_EQ(c.FindState("Nope"), -1);
}

// Two slots sharing nothing, a third state replaying the first slot's clip, one state with none.
std::shared_ptr<const AnimatorController> SlotController() {
  AnimatorControllerDesc desc;
  desc.name = "Slots";
  // One clip object is held by two states, so the list must drop the repeat and an override must
  // reach both.
  auto slot0 = ClipBuilder::Empty("Slot_0");
  desc.states = {{"A", slot0}, {"B", ClipBuilder::Empty("Slot_1")}, {"Again", slot0}, {"Nothing", nullptr}};
  return *AnimatorController::Create(desc);
}

std::vector<std::string> Names(const RuntimeAnimatorController& c) {
  std::vector<std::string> names;
  // Each clip is dereferenced, so animationClips must leave out the state that has none.
  for (const auto& clip : c.animationClips()) names.push_back(clip->name());
  return names;
}

TEST(AnimatorController, ListsDistinctClipsInStateOrder) {
  EXPECT_EQ(Names(*SlotController()), (std::vector<std::string>{"Slot_0", "Slot_1"}));
}

TEST(AnimatorOverrideController, ReplacesClipsByTheOriginalName) {
  const auto base = SlotController();
  auto over = std::make_shared<AnimatorOverrideController>(base);
  const auto stab = ClipBuilder::Empty("Stab");
  // The key is the name of the clip in the base controller. True means that some state plays a
  // clip of that name.
  EXPECT_TRUE(over->SetOverride("Slot_0", stab));
  EXPECT_EQ(over->StateClip(0), stab);
  EXPECT_EQ(over->StateClip(2), stab);  // every state playing that clip
  EXPECT_EQ(over->StateClip(1), base->StateClip(1));
  EXPECT_EQ(Names(*over), (std::vector<std::string>{"Stab", "Slot_1"}));
  // The override shares the base's state machine object and does not copy it.
  EXPECT_EQ(&over->graph(), base.get());

  // Stacked on another override: starts from its replacements, same state machine underneath.
  auto stacked = std::make_shared<AnimatorOverrideController>(over);
  EXPECT_EQ(stacked->GetOverride("Slot_0"), stab);
  // Stacking is flattened: the base is the original controller, not the override it was built
  // from.
  EXPECT_EQ(stacked->baseController(), base);
  // The replacement's own name is not a slot name; the original's still is.
  LogCapture log;
  EXPECT_FALSE(stacked->SetOverride("Stab", nullptr));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state plays a clip named 'Stab'"));
  // A null clip removes the replacement, and the state goes back to the base controller's clip.
  EXPECT_TRUE(stacked->SetOverride("Slot_0", nullptr));
  EXPECT_EQ(stacked->StateClip(0), base->StateClip(0));
  EXPECT_EQ(over->StateClip(0), stab);  // the first override is its own
}

}  // namespace
}  // namespace hs
