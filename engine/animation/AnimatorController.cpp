/*
 * Turns a controller description into a state machine in which names are resolved to indices, so
 * conditions and transitions can be followed without string lookups. Create fills a new object in
 * a fixed order: parameters first, because later steps search them, then the state names, then
 * each state with its transitions, and last the default state. The first fault found returns an
 * error and drops the half-built object, so a controller that comes out has valid indices
 * throughout.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace hs {
namespace {

// Pairs each test with the value AnimatorParameters::Holds reads for it. Equals and NotEqual
// exclude floats because Holds compares the integer field there, which SetFloat does not update.
// IfNot excludes triggers, so a transition cannot wait for a trigger to be clear.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  using Mode = AnimatorConditionMode;
  using Type = AnimatorParameterType;
  switch (mode) {
    case Mode::If: return type == Type::Bool || type == Type::Trigger;
    case Mode::IfNot: return type == Type::Bool;
    case Mode::Greater:
    case Mode::Less: return type == Type::Float || type == Type::Int;
    case Mode::Equals:
    case Mode::NotEqual: return type == Type::Int;
  }
  return false;
}

}  // namespace

// Duplicates are found by comparing the states' original clips by address. States sharing an
// original share its name, and so its override, which lets the first such state's StateClip stand
// for all of them. States without a motion are left out.
std::vector<std::shared_ptr<const AnimationClip>> RuntimeAnimatorController::animationClips() const {
  const auto& states = graph().states();
  std::vector<const AnimationClip*> seen;
  std::vector<std::shared_ptr<const AnimationClip>> clips;
  for (size_t i = 0; i < states.size(); ++i) {
    const AnimationClip* original = states[i].motion.get();
    if (!original || std::find(seen.begin(), seen.end(), original) != seen.end()) continue;
    seen.push_back(original);
    clips.push_back(StateClip(static_cast<int>(i)));
  }
  return clips;
}

Result<std::shared_ptr<const AnimatorController>> AnimatorController::Create(
    const AnimatorControllerDesc& desc) {
  auto fail = [&desc](const auto&... what) {
    return Error{Log::Concat("animator controller '", desc.name, "': ", what...)};
  };
  // The constructor is private, so std::make_shared could not reach it.
  std::shared_ptr<AnimatorController> controller(new AnimatorController());
  controller->name_ = desc.name;
  controller->parameters_ = desc.parameters;

  for (size_t i = 0; i < desc.parameters.size(); ++i) {
    const AnimatorParameter& p = desc.parameters[i];
    if (p.name.empty()) return fail("parameter ", i, " has no name");
    // FindParameter returns the first match, so any index other than i means an earlier entry has
    // this name: for A, B, A the entry at 2 finds 0.
    if (controller->FindParameter(p.name) != static_cast<int>(i))
      return fail("parameter '", p.name, "' is listed twice");
    if (!std::isfinite(p.defaultValue))
      return fail("parameter '", p.name, "' has a default that is not a number");
  }
  if (desc.states.empty()) return fail("has no state");
  // All state names are checked before any transition is resolved, since a transition may lead to
  // a state further down the list and its name must match exactly one.
  for (size_t i = 0; i < desc.states.size(); ++i) {
    const AnimatorState& s = desc.states[i];
    if (s.name.empty()) return fail("state ", i, " has no name");
    for (size_t j = 0; j < i; ++j)
      if (desc.states[j].name == s.name) return fail("state '", s.name, "' is listed twice");
  }
  for (const AnimatorState& s : desc.states) {
    State state{s.name, s.motion, s.speed, -1, {}};
    if (!std::isfinite(s.speed)) return fail("state '", s.name, "' has a speed that is not a number");
    if (!s.speedParameter.empty()) {
      state.speedParameter = controller->FindParameter(s.speedParameter);
      // The test for -1 comes first so that an unknown name never indexes the parameter list.
      if (state.speedParameter < 0 ||
          desc.parameters[static_cast<size_t>(state.speedParameter)].type != AnimatorParameterType::Float)
        return fail("state '", s.name, "' takes its speed from '", s.speedParameter,
                    "', which is not a float parameter");
    }
    for (const AnimatorTransition& t : s.transitions) {
      Transition transition{-1, {}, t.duration};
      // Searches the description rather than calling FindState, because states_ holds only the
      // states built so far and a transition to a later state, or to this one, would not be found.
      for (size_t j = 0; j < desc.states.size(); ++j)
        if (desc.states[j].name == t.destination) transition.destination = static_cast<int>(j);
      if (transition.destination < 0)
        return fail("state '", s.name, "' has a transition to unknown state '", t.destination, "'");
      // NaN compares false with everything, so the isfinite test is what rejects it; a duration of
      // 0 is accepted.
      if (!std::isfinite(t.duration) || t.duration < 0.f)
        return fail("transition '", s.name, "' -> '", t.destination,
                    "' has a duration below 0 or not a number");
      if (t.conditions.empty())
        return fail("transition '", s.name, "' -> '", t.destination, "' has no condition");
      for (const AnimatorCondition& c : t.conditions) {
        const int parameter = controller->FindParameter(c.parameter);
        if (parameter < 0)
          return fail("transition '", s.name, "' -> '", t.destination, "' tests unknown parameter '",
                      c.parameter, "'");
        if (!ModeFits(c.mode, desc.parameters[static_cast<size_t>(parameter)].type))
          return fail("transition '", s.name, "' -> '", t.destination, "' tests '", c.parameter,
                      "' in a way its type does not allow");
        if (!std::isfinite(c.threshold))
          return fail("transition '", s.name, "' -> '", t.destination,
                      "' has a threshold that is not a number");
        // Holds casts the threshold to int for these two modes, so 2.5 would be compared as 2.
        // Here std::round(2.5) gives 3, which differs, and the condition is refused; 2.0 passes.
        const bool integral =
            c.mode == AnimatorConditionMode::Equals || c.mode == AnimatorConditionMode::NotEqual;
        if (integral && c.threshold != std::round(c.threshold))
          return fail("transition '", s.name, "' -> '", t.destination, "' compares integer '", c.parameter,
                      "' with ", c.threshold);
        transition.conditions.push_back({c.mode, parameter, c.threshold});
      }
      state.transitions.push_back(std::move(transition));
    }
    controller->states_.push_back(std::move(state));
  }
  // FindState searches states_, so this has to follow the loop that fills it. With no name given,
  // defaultState_ stays 0, which is valid because an empty state list was refused above.
  if (!desc.defaultState.empty()) {
    controller->defaultState_ = controller->FindState(desc.defaultState);
    if (controller->defaultState_ < 0) return fail("default state '", desc.defaultState, "' does not exist");
  }
  return std::shared_ptr<const AnimatorController>(std::move(controller));
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace hs
