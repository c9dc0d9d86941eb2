/*
 * Runs every store operation over one SQLite connection, using statements that Open prepares once
 * and later calls reuse. Reads of a single key go through Get, which binds the key, steps the
 * cached statement and converts the column; the typed getters then filter the result by type.
 * Writes step their own statement and hand the outcome to Written, which counts failures in
 * failedWrites_. Atomically compares that counter before and after its callback to choose between
 * commit and rollback, so a failed write undoes the group even if the callback ignored its error.
 */
#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/store/StoreFile.h"

namespace hs {
namespace {

std::string Describe(const std::filesystem::path& path, std::string_view what, sqlite3* db) {
  return Log::Concat("save store ", path.string(), ": ", what, ": ",
                     db ? sqlite3_errmsg(db) : "out of memory");
}

}  // namespace

const char* ToString(StoreValueType type) {
  switch (type) {
    case StoreValueType::Int: return "int";
    case StoreValueType::Float: return "float";
    case StoreValueType::String: return "string";
  }
  return "?";
}

// An OutOfRangeInt has no type of its own and falls through to Int, which is how the file stores
// it.
StoreValueType StoreEntry::type() const {
  if (std::holds_alternative<float>(value)) return StoreValueType::Float;
  if (std::holds_alternative<std::string>(value)) return StoreValueType::String;
  return StoreValueType::Int;
}

std::optional<StoreValueType> ParseStoreValueType(std::string_view name) {
  if (name == "int") return StoreValueType::Int;
  if (name == "float") return StoreValueType::Float;
  if (name == "string") return StoreValueType::String;
  return std::nullopt;
}

struct KeyValueStore::Statements {
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  sqlite3_stmt* all = nullptr;

  // Finalizing a null statement does nothing, so this also works when Open fails after preparing
  // only some of them.
  ~Statements() {
    for (sqlite3_stmt* s : {get, set, remove, removeAll, all}) sqlite3_finalize(s);
  }
};

namespace {

// Resets a cached statement however the scope is left, so it never holds a read lock.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
  // A reset keeps the bound parameters, so they are cleared separately; this drops SQLite's copies
  // of the key and value.
  ~StatementUse() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  sqlite3_stmt* operator*() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_;
};

// Text with its length: keys and values may hold NUL bytes.
std::string ColumnText(sqlite3_stmt* stmt, int column) {
  // The text must be fetched before its length: the call may convert the value, and
  // sqlite3_column_bytes then measures the converted text.
  auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

ListedValue ReadListedValue(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: {
      sqlite3_int64 v = sqlite3_column_int64(stmt, column);
      // SQLite integers have 64 bits. 3000000000 exceeds 2147483647, so it is returned as
      // OutOfRangeInt instead of being cut down to a wrong int.
      if (v < INT32_MIN || v > INT32_MAX) return OutOfRangeInt{v};
      return ListedValue(std::in_place_type<int>, static_cast<int>(v));
    }
    case SQLITE_FLOAT:
      return ListedValue(std::in_place_type<float>, static_cast<float>(sqlite3_column_double(stmt, column)));
    default: return ListedValue(std::in_place_type<std::string>, ColumnText(stmt, column));
  }
}

// Get reads through here and loses wide integers, while Entries calls ReadListedValue directly and
// keeps them.
std::optional<StoreValue> ReadValue(sqlite3_stmt* stmt, int column, std::string_view key) {
  ListedValue listed = ReadListedValue(stmt, column);
  if (auto* wide = std::get_if<OutOfRangeInt>(&listed)) {
    Log::Warning("save store: \"", key, "\" holds ", wide->value, ", outside the int range; ignored");
    return std::nullopt;
  }
  if (auto* i = std::get_if<int>(&listed)) return StoreValue(std::in_place_type<int>, *i);
  if (auto* f = std::get_if<float>(&listed)) return StoreValue(std::in_place_type<float>, *f);
  return StoreValue(std::in_place_type<std::string>, std::move(std::get<std::string>(listed)));
}

// SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the view need not outlive it.
void BindKey(sqlite3_stmt* stmt, std::string_view key) {
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

Result<std::unique_ptr<KeyValueStore>> KeyValueStore::Open(const std::filesystem::path& file,
                                                           StoreAccess access) {
  // Read-only access must not create folders, ":memory:" has none, and a bare file name has an
  // empty parent path that cannot be created.
  if (access == StoreAccess::ReadWrite && file != ":memory:" && file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec)
      return Error{Log::Concat("save store ", file.string(), ": cannot create its folder: ", ec.message())};
  }
  Result<sqlite3*> opened = OpenStoreFile(file, access);
  if (!opened) return Error{opened.error()};

  // From here the store owns the connection, so an early return below finalizes the prepared
  // statements and closes it.
  std::unique_ptr<KeyValueStore> store(new KeyValueStore(file, *opened));
  Statements& s = *store->statements_;
  struct {
    sqlite3_stmt** slot;
    const char* sql;
  } const prepared[] = {
      {&s.get, "SELECT value FROM kv WHERE key = ?1"},
      {&s.set,
       "INSERT INTO kv (key, value) VALUES (?1, ?2)"
       " ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
      {&s.remove, "DELETE FROM kv WHERE key = ?1"},
      {&s.removeAll, "DELETE FROM kv"},
      {&s.all, "SELECT key, value FROM kv ORDER BY key"},
  };
  for (const auto& p : prepared)
    if (sqlite3_prepare_v3(*opened, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.slot, nullptr) != SQLITE_OK)
      return Error{Describe(file, "cannot prepare its statements", *opened)};
  return store;
}

KeyValueStore::KeyValueStore(std::filesystem::path path, sqlite3* db)
    : path_(std::move(path)), db_(db), statements_(std::make_unique<Statements>()) {}

KeyValueStore::~KeyValueStore() {
  statements_.reset();  // statements first: a connection with live statements does not close
  sqlite3_close(db_);
}

std::optional<StoreValue> KeyValueStore::Get(std::string_view key) const {
  StatementUse use(statements_->get);
  BindKey(*use, key);
  int rc = sqlite3_step(*use);
  if (rc == SQLITE_DONE) return std::nullopt;
  // A failed read is logged but otherwise looks like a missing key to the caller.
  if (rc != SQLITE_ROW) {
    Log::Error(Describe(path_, Log::Concat("read of \"", key, "\""), db_));
    return std::nullopt;
  }
  // The value is copied out before `use` is destroyed, because the reset ends the life of SQLite's
  // column text.
  return ReadValue(*use, 0, key);
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
  std::optional<StoreValue> v = Get(key);
  // Nothing is converted between types: a stored float 2.0 read as an int gives the fallback.
  return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
  std::optional<StoreValue> v = Get(key);
  return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  std::optional<StoreValue> v = Get(key);
  return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string(fallback);
}

// Also false when the read fails or the key holds an integer outside the int range, since Get
// returns nothing for both.
bool KeyValueStore::HasKey(std::string_view key) const { return Get(key).has_value(); }

// Inserts or overwrites in one statement. The new value may have another type than the old one,
// because the column is declared ANY and keeps the type that was bound.
Result<void> KeyValueStore::Set(std::string_view key, const StoreValue& value) {
  StatementUse use(statements_->set);
  BindKey(*use, key);
  if (auto* i = std::get_if<int>(&value))
    sqlite3_bind_int64(*use, 2, *i);
  else if (auto* f = std::get_if<float>(&value))
    sqlite3_bind_double(*use, 2, *f);
  else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_text(*use, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  return Written(sqlite3_step(*use) == SQLITE_DONE, Log::Concat("write of \"", key, "\""));
}

Result<void> KeyValueStore::SetInt(std::string_view key, int value) { return Set(key, value); }
Result<void> KeyValueStore::SetFloat(std::string_view key, float value) { return Set(key, value); }
Result<void> KeyValueStore::SetString(std::string_view key, std::string_view value) {
  return Set(key, StoreValue(std::in_place_type<std::string>, value));
}

// Deleting a key that does not exist succeeds: the statement matches no row and still ends with
// SQLITE_DONE.
Result<void> KeyValueStore::Delete(std::string_view key) {
  StatementUse use(statements_->remove);
  BindKey(*use, key);
  return Written(sqlite3_step(*use) == SQLITE_DONE, Log::Concat("delete of \"", key, "\""));
}

Result<void> KeyValueStore::DeleteAll() {
  StatementUse use(statements_->removeAll);
  return Written(sqlite3_step(*use) == SQLITE_DONE, "reset");
}

// Callers invoke this while their StatementUse is still alive, so the error text is taken before
// the statement is reset.
Result<void> KeyValueStore::Written(bool committed, std::string_view what) {
  if (committed) return {};
  ++failedWrites_;
  return Error{Describe(path_, what, db_)};
}

Result<void> KeyValueStore::Atomically(const std::function<void()>& writes) {
  // SQLite does not nest BEGIN, so an inner call just runs its writes. It returns success even if
  // one failed; the failure stays in failedWrites_, where the outermost call finds it.
  if (transactionDepth_ > 0) {
    ++transactionDepth_;
    writes();
    --transactionDepth_;
    return {};
  }
  // IMMEDIATE takes the write lock up front (waiting out the busy timeout), so no write inside
  // can meet a lock half way through.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
    return Written(false, "start of a transaction");
  // With 3 earlier failures, one failed write inside makes the counter 4; the difference forces a
  // rollback, and the older failures do not matter.
  const std::uint64_t failedBefore = failedWrites_;
  ++transactionDepth_;
  writes();
  --transactionDepth_;
  const bool failed = failedWrites_ != failedBefore;
  if (!failed && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return {};
  // An I/O or lock error may have rolled the transaction back already.
  const std::string reason = failed ? "a write inside failed" : sqlite3_errmsg(db_);
  // Autocommit is off only while a transaction is open, so ROLLBACK is skipped when there is
  // nothing left to undo. The reason was copied first because another call could replace the
  // connection's message.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  // The rolled back group counts as a failure of its own, on top of any failed write inside it.
  ++failedWrites_;
  return Error{Log::Concat("save store ", path_.string(),
                           ": transaction rolled back, none of its writes kept: ", reason)};
}

Result<std::vector<StoreEntry>> KeyValueStore::Entries() const {
  std::vector<StoreEntry> out;
  StatementUse use(statements_->all);
  int rc;
  while ((rc = sqlite3_step(*use)) == SQLITE_ROW)
    out.push_back({ColumnText(*use, 0), ReadListedValue(*use, 1)});
  // An error part way through discards the rows gathered so far, so a caller never takes a partial
  // listing for a full one.
  if (rc != SQLITE_DONE) return Error{Describe(path_, "listing", db_)};
  return out;
}

}  // namespace hs
