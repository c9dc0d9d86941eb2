#pragma once
// The SQLite file behind a KeyValueStore: tells a store from a file that is not one, creates a new
// store, and moves aside only what is proven not to be a store (KeyValueStore::Open states the
// rules). Used by KeyValueStore alone.

#include <filesystem>

#include "engine/core/Result.h"
#include "engine/store/KeyValueStore.h"

struct sqlite3;

namespace hs {

// A connection to a valid store with its schema in place, owned by the caller (sqlite3_close).
Result<sqlite3*> OpenStoreFile(const std::filesystem::path& file, StoreAccess access);

}  // namespace hs
