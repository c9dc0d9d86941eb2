#pragma once
// The type the game keeps under each of its keys, and the check at start that the store agrees.
// A value of another type (coins typed as text by hand, a play count of 7.0 from another tool)
// would read as missing and be overwritten by the game's first write, so the game refuses to
// start on such a store and says, per key, the `save set` line that fixes it; the store is left
// as it is.
//
//   if (Result<void> ok = CheckStoredTypes(SaveStore::Get()); !ok) { print ok.error(); exit 1; }

#include <optional>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/store/KeyValueStore.h"

namespace hs {

// None for a key that is not one of the game's.
std::optional<StoreValueType> GameKeyType(std::string_view key);

Result<void> CheckStoredTypes(const KeyValueStore& store);

}  // namespace hs
