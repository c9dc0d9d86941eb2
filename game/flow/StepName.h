#pragma once
// The forging steps. The order a level plays them in is decided by the level's slot, not by these
// values.

#include <cstdint>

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

inline const char* ToString(StepName name) {
  switch (name) {
    case StepName::Carving: return "Carving";
    case StepName::Sorting: return "Sorting";
    case StepName::Melting: return "Melting";
    case StepName::Pouring: return "Pouring";
    case StepName::Grinding: return "Grinding";
    case StepName::HandleMaking: return "HandleMaking";
    case StepName::Wielding: return "Wielding";
    case StepName::PinataWielding: return "PinataWielding";
    case StepName::SwordSelect: return "SwordSelect";
    case StepName::BladeCoating: return "BladeCoating";
  }
  return "?";
}

}  // namespace hs
