#pragma once
// The forging steps. The order a level plays them in is decided by the level's slot
// (GetProperStepNames), not by this list.
//
// HS_STEP_NAMES is the one list of steps: each line a step's name and its value, which is stored
// and compared (never change or reuse one). Everything that goes over every step expands it: this
// enumeration and its names, the stage's zone accessors, the content's zone templates and the bot's
// strategy table. By convention a step's zone is `<Step>Zone` (game/forging/<Step>Zone.h) and its
// bot strategy `<Step>Strategy` (app/bot/<Step>Strategy.h); the configure step reads the lines
// below (cmake/StepList.cmake) to write the headers that include them, so keep one `X(Name, value)`
// a line.

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "engine/core/EnumNames.h"

#define HS_STEP_NAMES(X) \
  X(Carving, 0)          \
  X(Sorting, 1)          \
  X(Melting, 2)          \
  X(Pouring, 3)          \
  X(Grinding, 4)         \
  X(HandleMaking, 5)     \
  X(Wielding, 6)         \
  X(PinataWielding, 7)   \
  X(SwordSelect, 8)      \
  X(BladeCoating, 9)

namespace hs {

enum class StepName : int32_t {
#define HS_STEP_ENUMERATOR(step, value) step = value,
  HS_STEP_NAMES(HS_STEP_ENUMERATOR)
#undef HS_STEP_ENUMERATOR
};

template <>
struct EnumNames<StepName> {
  static constexpr std::pair<StepName, const char*> table[] = {
#define HS_STEP_NAME_ENTRY(step, value) {StepName::step, #step},
      HS_STEP_NAMES(HS_STEP_NAME_ENTRY)
#undef HS_STEP_NAME_ENTRY
  };
};

// Two steps with one value would read each other's saved and compared records.
constexpr bool StepValuesAreDistinct() {
  const auto& table = EnumNames<StepName>::table;
  for (size_t i = 0; i < std::size(table); ++i)
    for (size_t j = i + 1; j < std::size(table); ++j)
      if (table[i].first == table[j].first) return false;
  return true;
}
static_assert(StepValuesAreDistinct(), "two lines of HS_STEP_NAMES share a value");

}  // namespace hs
