/*
 * Stores one value per controller parameter, at the same index, so compiled conditions can read
 * values directly while game code goes through names. The named setters and getters all pass
 * through Find, which checks name and type and warns on a mismatch. Reset must run before Holds or
 * ConsumeTriggers, which index the list without checks.
 */
#include "engine/animation/AnimatorParameters.h"

#include "engine/core/Log.h"

namespace hs {
namespace {

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "integer";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}

}  // namespace

// Fills all three fields from the one default, whatever the type: 2.7 gives number 2.7, integer 2
// and flag true. The controller is kept as a plain pointer, so the caller must keep it alive until
// the next Reset.
void AnimatorParameters::Reset(const AnimatorController* controller) {
  controller_ = controller;
  values_.clear();
  if (!controller) return;
  for (const AnimatorParameter& p : controller->parameters()) {
    values_.push_back({p.defaultValue, static_cast<int>(p.defaultValue), p.defaultValue != 0.f});
  }
}

// The type must match exactly: an int is not readable as a float, nor a trigger as a bool.
int AnimatorParameters::Find(std::string_view name, AnimatorParameterType type) const {
  if (!controller_) {
    Log::Warning("animator parameter '", name, "': the animator has no controller");
    return -1;
  }
  const int index = controller_->FindParameter(name);
  if (index < 0) {
    Log::Warning("animator controller '", controller_->name(), "' has no parameter '", name, "'");
    return -1;
  }
  const AnimatorParameterType actual = controller_->parameters()[static_cast<size_t>(index)].type;
  if (actual != type) {
    Log::Warning("animator parameter '", name, "' of '", controller_->name(), "' is a ", TypeName(actual),
                 ", not a ", TypeName(type));
    return -1;
  }
  return index;
}

void AnimatorParameters::SetFloat(std::string_view name, float value) {
  if (const int i = Find(name, AnimatorParameterType::Float); i >= 0)
    values_[static_cast<size_t>(i)].number = value;
}

void AnimatorParameters::SetInteger(std::string_view name, int value) {
  if (const int i = Find(name, AnimatorParameterType::Int); i >= 0)
    values_[static_cast<size_t>(i)].integer = value;
}

void AnimatorParameters::SetBool(std::string_view name, bool value) {
  if (const int i = Find(name, AnimatorParameterType::Bool); i >= 0)
    values_[static_cast<size_t>(i)].flag = value;
}

void AnimatorParameters::SetTrigger(std::string_view name, bool value) {
  if (const int i = Find(name, AnimatorParameterType::Trigger); i >= 0)
    values_[static_cast<size_t>(i)].flag = value;
}

float AnimatorParameters::GetFloat(std::string_view name) const {
  const int i = Find(name, AnimatorParameterType::Float);
  return i >= 0 ? values_[static_cast<size_t>(i)].number : 0.f;
}

int AnimatorParameters::GetInteger(std::string_view name) const {
  const int i = Find(name, AnimatorParameterType::Int);
  return i >= 0 ? values_[static_cast<size_t>(i)].integer : 0;
}

bool AnimatorParameters::GetBool(std::string_view name) const {
  const int i = Find(name, AnimatorParameterType::Bool);
  return i >= 0 && values_[static_cast<size_t>(i)].flag;
}

// Relies on AnimatorController::Create having checked the index and that the mode suits the type.
bool AnimatorParameters::Holds(const AnimatorController::Condition& condition) const {
  const Value& v = values_[static_cast<size_t>(condition.parameter)];
  const bool isFloat = controller_->parameters()[static_cast<size_t>(condition.parameter)].type ==
                       AnimatorParameterType::Float;
  // Greater and Less compare as floats for both numeric types; the equality modes below compare
  // ints instead, and the cast loses nothing because Create admits only whole thresholds there.
  const float number = isFloat ? v.number : static_cast<float>(v.integer);
  switch (condition.mode) {
    case AnimatorConditionMode::If: return v.flag;
    case AnimatorConditionMode::IfNot: return !v.flag;
    case AnimatorConditionMode::Greater: return number > condition.threshold;
    case AnimatorConditionMode::Less: return number < condition.threshold;
    case AnimatorConditionMode::Equals: return v.integer == static_cast<int>(condition.threshold);
    case AnimatorConditionMode::NotEqual: return v.integer != static_cast<int>(condition.threshold);
  }
  return false;
}

// Clears only the triggers this transition tests; bools keep their value, and other triggers stay
// set for a later transition.
void AnimatorParameters::ConsumeTriggers(const AnimatorController::Transition& transition) {
  for (const AnimatorController::Condition& c : transition.conditions)
    if (controller_->parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
      values_[static_cast<size_t>(c.parameter)].flag = false;
}

}  // namespace hs
