#pragma once
// The state machine an Animator plays: parameters, states that each play a clip, and transitions
// between states on parameter conditions with a crossfade. Controllers are shared content data,
// checked once when they are made and immutable afterwards.
//
//   AnimatorControllerDesc desc;
//   desc.name = "Door";
//   desc.parameters = {{"Open", AnimatorParameterType::Trigger}};
//   desc.states = {{"Shut", shutClip}, {"Opening", openClip}};
//   desc.states[0].transitions = {{"Opening", {{AnimatorConditionMode::If, "Open"}}, 0.2f}};
//   Result<std::shared_ptr<const AnimatorController>> door = AnimatorController::Create(desc);
//   if (!door) { Log::Error(door.error()); return; }
//   animator->SetController(*door);
//
// A transition leaves its state when every one of its conditions holds (a transition needs at
// least one); the first such transition of the state, in list order, wins. It consumes the
// triggers its conditions name. `duration` is the crossfade in seconds (0 switches at once).
// A state plays at `speed` times the float parameter `speedParameter` when one is named.
//
// RuntimeAnimatorController is what an Animator holds: a controller, or an override controller
// that plays the same state machine with some clips replaced (AnimatorOverrideController.h).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Result.h"

namespace hs {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0.f;  // read as an integer or a flag (non-zero) for those types
};

enum class AnimatorConditionMode {
  If,        // a bool or trigger is set
  IfNot,     // a bool is clear
  Greater,   // a float or int is above the threshold
  Less,      // a float or int is below it
  Equals,    // an int equals it
  NotEqual,  // an int differs from it
};

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.f;
};

struct AnimatorTransition {
  std::string destination;
  std::vector<AnimatorCondition> conditions;
  float duration = 0.25f;  // seconds
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> motion;  // null plays nothing
  float speed = 1.f;
  std::string speedParameter;  // a float parameter, or empty
  std::vector<AnimatorTransition> transitions;
};

struct AnimatorControllerDesc {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::string defaultState;  // empty: the first state
};

class AnimatorController;

class RuntimeAnimatorController {
 public:
  virtual ~RuntimeAnimatorController() = default;

  // The state machine played.
  virtual const AnimatorController& graph() const = 0;
  // The clip state `state` plays here; null plays nothing.
  virtual const std::shared_ptr<const AnimationClip>& StateClip(int state) const = 0;

  // The distinct clips of the states, in state order, as played here (overrides applied).
  std::vector<std::shared_ptr<const AnimationClip>> animationClips() const;
};

class AnimatorController final : public RuntimeAnimatorController {
 public:
  struct Condition {
    AnimatorConditionMode mode;
    int parameter;
    float threshold;
  };
  struct Transition {
    int destination;
    std::vector<Condition> conditions;
    float duration;
  };
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> motion;
    float speed;
    int speedParameter;  // -1: none
    std::vector<Transition> transitions;
  };

  // Checks names, types and references; the error names the controller, the entry and the fault.
  static Result<std::shared_ptr<const AnimatorController>> Create(const AnimatorControllerDesc& desc);

  const std::string& name() const { return name_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<State>& states() const { return states_; }
  int defaultState() const { return defaultState_; }
  int FindParameter(std::string_view name) const;  // -1 when absent
  int FindState(std::string_view name) const;      // -1 when absent

  const AnimatorController& graph() const override { return *this; }
  const std::shared_ptr<const AnimationClip>& StateClip(int state) const override {
    return states_[static_cast<size_t>(state)].motion;
  }

 private:
  AnimatorController() = default;

  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<State> states_;
  int defaultState_ = 0;
};

}  // namespace hs
