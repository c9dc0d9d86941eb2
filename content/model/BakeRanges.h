#pragma once
// The values a stored sword-set bake may hold: its checksum proves the file is whole, not that what
// it holds can be played with (a NaN point never lets the pouring finish, a handle point at 1e38
// throws the sword out of sight). Every number must be finite, every point inside its model's
// bounds (the blade design's outline and thickness, with a margin for the trace), the counts those
// of the bake, and the handle angles within a turn.

#include <optional>
#include <string>

#include "content/model/SwordSetBakeStore.h"

namespace hs::content {

// "sword set 3: field randomPosOnBlade[17] is nan (...)" for the first bad value, none when all fit.
std::optional<std::string> FirstBadBakeValue(const BakedSwordSet& record);

}  // namespace hs::content
