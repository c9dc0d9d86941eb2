#pragma once
// The forging steps. The order a level plays them in is decided by the level's slot, not by these
// values.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace hs {

enum class StepName : int32_t {
  Carving = 0,
  Sorting = 1,
  Melting = 2,
  Pouring = 3,
  Grinding = 4,
  HandleMaking = 5,
  Wielding = 6,
  PinataWielding = 7,
  SwordSelect = 8,
  BladeCoating = 9,
};

template <>
struct EnumNames<StepName> {
  static constexpr std::pair<StepName, const char*> table[] = {
      {StepName::Carving, "Carving"},         {StepName::Sorting, "Sorting"},
      {StepName::Melting, "Melting"},         {StepName::Pouring, "Pouring"},
      {StepName::Grinding, "Grinding"},       {StepName::HandleMaking, "HandleMaking"},
      {StepName::Wielding, "Wielding"},       {StepName::PinataWielding, "PinataWielding"},
      {StepName::SwordSelect, "SwordSelect"}, {StepName::BladeCoating, "BladeCoating"},
  };
};

}  // namespace hs
