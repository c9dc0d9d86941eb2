#pragma once
// The process's save store: the one KeyValueStore the game's persistent state reads and writes.
//
//   // app start-up, after parsing --data-dir
//   if (Result<void> r = SaveStore::UseDataDirectory(dataDir); !r) { print r.error(); exit 1; }
//   // anywhere in game code
//   int coins = SaveStore::Get().GetInt("6Coin_LOCAL", 0);
//
// The file is <data dir>/save.sqlite3. Tests point UseDataDirectory at a temporary folder, or call
// UseInMemory() for a store that dies with the process. Get() before either opens an in-memory
// store and warns that nothing will be kept, so a forgotten set-up is visible but never fatal.

#include <filesystem>

#include "engine/core/Result.h"
#include "engine/store/KeyValueStore.h"

namespace hs::SaveStore {

inline constexpr const char* kFileName = "save.sqlite3";

std::filesystem::path FileIn(const std::filesystem::path& dataDir);

// Opens (or recovers, see KeyValueStore::Open) the store in `dataDir`, replacing the current one.
// On failure the current store is left as it was.
Result<void> UseDataDirectory(const std::filesystem::path& dataDir,
                              StoreAccess access = StoreAccess::ReadWrite);
void UseInMemory();

KeyValueStore& Get();

}  // namespace hs::SaveStore
