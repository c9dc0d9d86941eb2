#pragma once
// The hand tools of the rig (ToolsParent); None puts every tool away.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace hs {

enum class ToolName : int32_t { None = 0, Bowl = 1, Grinder = 2, Laser = 3 };

template <>
struct EnumNames<ToolName> {
  static constexpr std::pair<ToolName, const char*> table[] = {
      {ToolName::None, "None"},
      {ToolName::Bowl, "Bowl"},
      {ToolName::Grinder, "Grinder"},
      {ToolName::Laser, "Laser"},
  };
};

}  // namespace hs
