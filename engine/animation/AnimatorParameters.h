#pragma once
// The parameter values of one Animator, laid out as its controller lists the parameters.
//
// Setting or reading a parameter the controller does not have, or as the wrong type, is a warning
// and changes nothing (reads give 0 / false): game code with a misspelled name keeps running and
// says why nothing moves. Triggers are flags that the transition testing them clears when it fires.

#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"

namespace hs {

class AnimatorParameters {
 public:
  // Every value back to the controller's defaults; null empties the list.
  void Reset(const AnimatorController* controller);

  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name, bool value);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;

  float FloatAt(int index) const { return values_[static_cast<size_t>(index)].number; }
  bool Holds(const AnimatorController::Condition& condition) const;
  void ConsumeTriggers(const AnimatorController::Transition& transition);

 private:
  struct Value {
    float number = 0.f;  // Float
    int integer = 0;     // Int
    bool flag = false;   // Bool, Trigger
  };
  // Index of `name` when it is a parameter of `type`; otherwise -1 and a warning.
  int Find(std::string_view name, AnimatorParameterType type) const;

  const AnimatorController* controller_ = nullptr;
  std::vector<Value> values_;
};

}  // namespace hs
