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
//   Writes that belong together go through Atomically: one commit for all of them.
// - Reads go to the file on every call. A key that is missing, or stored with another type than
//   the one asked for, reads as the caller's fallback (so a support edit with the wrong type can
//   never crash the game); a wrong type is warned about once per key, naming type and value.
// - A write that cannot be committed because of the file (a full disk, an I/O error, a lock held
//   too long) is not dropped: its value is kept in memory, reads give it back, and each later
//   write commits it first, all in one transaction. unsaved() tells the first such failure until a
//   commit takes every kept value. A value SQLite refuses as such (a NaN) is only refused.
// - Before each commit the store checks that its path still names the file it opened. A file
//   deleted, moved away or replaced is noticed: what the store has committed is written to a fresh
//   file at the path (a file put there is moved aside, see StoreRescue.h), lostFile() tells what
//   happened, and every later write fails. CheckFile() makes the same check between writes.
// - Keys are always bound parameters; no key or value ever becomes part of an SQL text.
// - Open moves a file aside only when it is proven not to be a store: not an SQLite file, failing
//   its integrity check, or another program's schema (including a "kv" table of another layout).
//   It goes to "<file>.corrupt-<UTC time>" (with its -wal/-shm companions), the reason is logged
//   with the path, and a fresh store starts. Everything else leaves the file as it is and fails
//   Open with a message naming the file: a store locked by another process (after waiting
//   kBusyTimeout), a read-only file, a store written by a newer version, any I/O error.
// - Creating a new store is one transaction: processes opening a missing file at once all end up
//   with the same store. Busy writes also wait up to kBusyTimeout before they fail.
// - StoreAccess::ReadOnly never changes the file: it opens it read-only (so a read-only file can
//   be listed), and a missing or empty file reads as an empty store that refuses writes.
// - Main thread only; other processes (the `save` command) may use the same file at once.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Result.h"
#include "engine/store/StoreRescue.h"
#include "engine/store/WriteTurns.h"

struct sqlite3;

namespace hs {

enum class StoreValueType { Int, Float, String };

using StoreValue = std::variant<int, float, std::string>;

// An integer in the file that does not fit an int (written by another tool): the game reads its
// key as missing, listings still show it.
struct OutOfRangeInt {
  std::int64_t value;
};

using ListedValue = std::variant<int, float, std::string, OutOfRangeInt>;

struct StoreEntry {
  std::string key;
  ListedValue value;
  StoreValueType type() const;
};

enum class StoreAccess { ReadWrite, ReadOnly };

inline constexpr std::chrono::milliseconds kBusyTimeout{2000};

// A write the store could not commit; its value is kept in memory and retried.
struct UnsavedWrite {
  std::string key;
  std::string error;
};

// The store's file was deleted, moved or replaced while the store had it open.
struct LostFile {
  std::string message;   // names the file, what happened and where its contents went
  bool rescued = false;  // everything committed is in a fresh file at the path
};

const char* ToString(StoreValueType type);  // "int", "float", "string"
std::optional<StoreValueType> ParseStoreValueType(std::string_view name);

class KeyValueStore {
 public:
  // With ReadWrite, `file` is created (with its folder) when missing. The special name ":memory:"
  // gives a store that lives only as long as the object.
  static Result<std::unique_ptr<KeyValueStore>> Open(const std::filesystem::path& file,
                                                     StoreAccess access = StoreAccess::ReadWrite);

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

  // Runs `writes` as one transaction: the Set/Delete calls it makes are committed together, and
  // synced, when it returns, or none of them is kept when one failed or the commit did; a crash
  // leaves all of them or none. Reads inside see the writes made so far. A call inside another
  // joins the outer transaction, which decides for both.
  [[nodiscard]] Result<void> Atomically(const std::function<void()>& writes);

  // Every entry, ordered by key (keys compared byte by byte, NUL bytes included).
  Result<std::vector<StoreEntry>> Entries() const;

  // Writes (Set/Delete/DeleteAll, and Atomically groups rolled back) that failed since the store was opened:
  // lets a caller that goes through layers which only log failures tell whether all of its writes were
  // committed.
  std::uint64_t FailedWriteCount() const { return failedWrites_; }

  // The first write that failed since every value was last committed; none when all are.
  const std::optional<UnsavedWrite>& unsaved() const { return unsaved_; }
  // How many times kept values were committed after a failure.
  std::uint64_t SavedAgainCount() const { return savedAgain_; }

  // Whether the path still names the opened file; when it does not, see lostFile().
  Result<void> CheckFile();
  const std::optional<LostFile>& lostFile() const { return lost_; }

 private:
  struct Statements;
  using Write = std::pair<std::string, std::optional<StoreValue>>;  // no value: a delete
  KeyValueStore(std::filesystem::path path, sqlite3* db);
  static Result<void> Prepare(Statements& statements, sqlite3* db, const std::filesystem::path& file);
  Result<void> Written(bool committed, std::string_view what);
  Result<void> Apply(std::string_view key, const std::optional<StoreValue>& value);
  Result<void> Put(std::string_view key, std::optional<StoreValue> value);
  Result<void> Keep(std::string_view key, std::optional<StoreValue> value, const std::string& error);
  void BreakGroup(const std::string& error, bool keepable);
  void NoteCommitted();
  void Rescue(FileFate fate);
  void WarnWrongType(std::string_view key, const StoreValue& found, const char* wanted) const;

  std::filesystem::path path_;
  sqlite3* db_;
  std::unique_ptr<Statements> statements_;
  std::uint64_t failedWrites_ = 0;
  int transactionDepth_ = 0;

  // Writes not committed yet, the latest value per key; reads look here first.
  std::map<std::string, std::optional<StoreValue>, std::less<>> kept_;
  std::optional<UnsavedWrite> unsaved_;
  std::uint64_t savedAgain_ = 0;
  std::vector<Write> group_;   // the writes of the open Atomically
  bool groupBroken_ = false;   // a write of the open Atomically failed: it will roll back
  bool groupKeepable_ = true;  // and the failure was the file's, not the value's: keep the writes
  std::string groupError_;
  std::map<std::string, std::optional<StoreValue>, std::less<>> groupKept_;  // written after the failure

  std::optional<FileIdentity> identity_;  // of the file opened; none in memory
  std::optional<FileIdentity> wal_;       // of its -wal, once seen
  int held_ = -1;                         // a descriptor of the opened file, to tell deleted from moved
  std::optional<LostFile> lost_;
  std::unique_ptr<WriteTurns> turns_;  // none for a store that only reads
  mutable std::set<std::string, std::less<>> warnedTypes_;
};

}  // namespace hs
