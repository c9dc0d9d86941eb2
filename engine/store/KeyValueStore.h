#pragma once
// A durable key-value store in one SQLite file: integer, float and string values under string keys.
//
//   Result<std::unique_ptr<KeyValueStore>> opened = KeyValueStore::Open(dir / "save.sqlite3");
//   if (!opened) { Log::Error(opened.error()); return; }
//   KeyValueStore& store = **opened;
//   if (!store.SetInt("6Coin_LOCAL", 30)) { ... }   // committed (synced) when this returns
//   int coins = store.GetInt("6Coin_LOCAL", 0);     // read from the file, nothing cached
//
// Contract:
// - Every Set/Delete is its own transaction, synced to disk (WAL, synchronous=FULL) before it
//   returns: a crash, even SIGKILL or power loss, keeps every write whose call had returned.
// - Reads go to the file on every call. A key that is missing, or stored with another type than
//   the one asked for, reads as the caller's fallback (so a support edit with the wrong type can
//   never crash the game).
// - Keys are always bound parameters; no key or value ever becomes part of an SQL text.
// - Open recovers from a bad file: a file that is not SQLite, fails its integrity check or holds
//   another schema is moved aside as "<file>.corrupt-<UTC time>" (with its -wal/-shm companions),
//   the reason is logged with the path, and a fresh store starts. Open fails only when no store
//   can be made at all (the folder is not writable, the bad file cannot be moved).
// - Main thread only; other processes (the `save` command) may use the same file at once.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Result.h"

struct sqlite3;

namespace hs {

enum class StoreValueType { Int, Float, String };

using StoreValue = std::variant<int, float, std::string>;

struct StoreEntry {
  std::string key;
  StoreValue value;
  StoreValueType type() const { return static_cast<StoreValueType>(value.index()); }
};

const char* ToString(StoreValueType type);  // "int", "float", "string"
std::optional<StoreValueType> ParseStoreValueType(std::string_view name);

class KeyValueStore {
 public:
  // `file` is created (with its folder) when missing. The special name ":memory:" gives a store
  // that lives only as long as the object.
  static Result<std::unique_ptr<KeyValueStore>> Open(const std::filesystem::path& file);

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  const std::filesystem::path& path() const { return path_; }

  int GetInt(std::string_view key, int fallback) const;
  float GetFloat(std::string_view key, float fallback) const;
  std::string GetString(std::string_view key, std::string_view fallback) const;
  std::optional<StoreValue> Get(std::string_view key) const;
  bool HasKey(std::string_view key) const;

  [[nodiscard]] Result<void> SetInt(std::string_view key, int value);
  [[nodiscard]] Result<void> SetFloat(std::string_view key, float value);
  [[nodiscard]] Result<void> SetString(std::string_view key, std::string_view value);
  [[nodiscard]] Result<void> Set(std::string_view key, const StoreValue& value);
  [[nodiscard]] Result<void> Delete(std::string_view key);
  [[nodiscard]] Result<void> DeleteAll();

  // Every entry, ordered by key.
  std::vector<StoreEntry> Entries() const;

 private:
  struct Statements;
  KeyValueStore(std::filesystem::path path, sqlite3* db);

  std::filesystem::path path_;
  sqlite3* db_;
  std::unique_ptr<Statements> statements_;
};

}  // namespace hs
