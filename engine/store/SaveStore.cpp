/*
 * Keeps the process's store in a function-local static that the set-up functions and Get's
 * fallback assign to. Each assignment destroys the previous store, so a reference obtained from
 * Get must not be held across a switch.
 */
#include "engine/store/SaveStore.h"

#include <memory>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace hs::SaveStore {
namespace {

std::unique_ptr<KeyValueStore>& Current() {
  static std::unique_ptr<KeyValueStore> store;
  return store;
}

std::unique_ptr<KeyValueStore> OpenInMemory() {
  Result<std::unique_ptr<KeyValueStore>> opened = KeyValueStore::Open(":memory:");
  HS_ASSERT(opened.ok(), "an in-memory SQLite store must always open");
  return std::move(*opened);
}

}  // namespace

std::filesystem::path FileIn(const std::filesystem::path& dataDir) { return dataDir / kFileName; }

Result<void> UseDataDirectory(const std::filesystem::path& dataDir, StoreAccess access) {
  Result<std::unique_ptr<KeyValueStore>> opened = KeyValueStore::Open(FileIn(dataDir), access);
  if (!opened) return Error{opened.error()};
  // Reached only once the new store is open; the old one is closed by this assignment.
  Current() = std::move(*opened);
  return {};
}

void UseInMemory() { Current() = OpenInMemory(); }

KeyValueStore& Get() {
  // The fallback is stored, so later calls reuse it without warning again.
  if (!Current()) {
    Log::Warning("save store: no data directory chosen; progress is kept in memory only");
    Current() = OpenInMemory();
  }
  return *Current();
}

}  // namespace hs::SaveStore
