#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"

namespace hs {
namespace {

// "HSKV": tells our store apart from any other SQLite file that happens to sit at the path.
constexpr int kApplicationId = 0x48534B56;
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL,"
    "                 value ANY NOT NULL CHECK (typeof(value) IN ('integer', 'real', 'text')))"
    "  STRICT, WITHOUT ROWID;"
    "PRAGMA application_id = 1213418326;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(kApplicationId == 1213418326);

std::string Describe(const std::filesystem::path& path, std::string_view what, sqlite3* db) {
  return Log::Concat("save store ", path.string(), ": ", what, ": ",
                     db ? sqlite3_errmsg(db) : "out of memory");
}

// One row, one integer column (PRAGMA reads).
std::optional<int> QueryInt(sqlite3* db, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return std::nullopt;
  std::optional<int> out;
  if (sqlite3_step(stmt) == SQLITE_ROW) out = sqlite3_column_int(stmt, 0);
  sqlite3_finalize(stmt);
  return out;
}

// Empty when the database passes; otherwise the first problem SQLite reports.
std::optional<std::string> QuickCheck(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &stmt, nullptr) != SQLITE_OK)
    return std::string(sqlite3_errmsg(db));
  std::optional<std::string> problem;
  int rc = sqlite3_step(stmt);
  if (rc != SQLITE_ROW) {
    problem = sqlite3_errmsg(db);
  } else {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    if (!text || std::string_view(text) != "ok") problem = text ? text : "integrity check failed";
  }
  sqlite3_finalize(stmt);
  return problem;
}

struct Opened {
  sqlite3* db = nullptr;
  std::string reason;  // why the file is unusable, when db is null
};

// Opens the file and makes sure it is our store (creating the schema in an empty database).
Opened OpenValid(const std::filesystem::path& path) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](std::string reason) {
    sqlite3_close(db);
    return Opened{nullptr, std::move(reason)};
  };
  if (rc != SQLITE_OK) return fail(db ? sqlite3_errmsg(db) : "out of memory");
  if (sqlite3_db_readonly(db, "main") == 1) return fail("the file is read-only");
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  std::optional<int> appId = QueryInt(db, "PRAGMA application_id");
  if (!appId) return fail(sqlite3_errmsg(db));
  if (auto problem = QuickCheck(db)) return fail("integrity check: " + *problem);
  std::optional<int> tables = QueryInt(db, "SELECT count(*) FROM sqlite_schema");
  if (!tables) return fail(sqlite3_errmsg(db));

  if (*appId == 0 && *tables == 0) {
    if (sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
      return fail(Log::Concat("cannot create the store: ", sqlite3_errmsg(db)));
  } else if (*appId != kApplicationId) {
    return fail(
        Log::Concat("not a Hearthsmith save store (application id ", *appId, ", ", *tables, " tables)"));
  } else if (QueryInt(db, "PRAGMA user_version").value_or(-1) != kSchemaVersion ||
             sqlite3_exec(db, "SELECT key, value FROM kv LIMIT 0", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return fail("the store's table is missing or has another layout");
  }

  // WAL with FULL sync: each write is one commit, synced before the call returns.
  if (sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;", nullptr, nullptr, nullptr) !=
      SQLITE_OK)
    return fail(sqlite3_errmsg(db));
  return Opened{db, {}};
}

std::filesystem::path AsideName(const std::filesystem::path& path) {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  std::filesystem::path aside = path.string() + ".corrupt-" + stamp;
  for (int n = 2; std::filesystem::exists(aside); ++n)
    aside = path.string() + ".corrupt-" + stamp + "-" + std::to_string(n);
  return aside;
}

// Moves the file and its WAL companions aside; returns the new main path.
Result<std::filesystem::path> MoveAside(const std::filesystem::path& path) {
  std::filesystem::path aside = AsideName(path);
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  if (ec) return Error{Log::Concat("cannot move ", path.string(), " aside: ", ec.message())};
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path companion = path.string() + suffix;
    if (std::filesystem::exists(companion, ec))
      std::filesystem::rename(companion, aside.string() + suffix, ec);
  }
  return aside;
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

  ~Statements() {
    for (sqlite3_stmt* s : {get, set, remove, removeAll, all}) sqlite3_finalize(s);
  }
};

namespace {

// Resets a cached statement however the scope is left, so it never holds a read lock.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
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

std::optional<StoreValue> ReadValue(sqlite3_stmt* stmt, int column, std::string_view key) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: {
      sqlite3_int64 v = sqlite3_column_int64(stmt, column);
      if (v < INT32_MIN || v > INT32_MAX) {
        Log::Warning("save store: \"", key, "\" holds ", v, ", outside the int range; ignored");
        return std::nullopt;
      }
      return StoreValue(std::in_place_type<int>, static_cast<int>(v));
    }
    case SQLITE_FLOAT:
      return StoreValue(std::in_place_type<float>, static_cast<float>(sqlite3_column_double(stmt, column)));
    default: {
      auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
      return StoreValue(std::in_place_type<std::string>,
                        std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))));
    }
  }
}

void BindKey(sqlite3_stmt* stmt, std::string_view key) {
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

Result<std::unique_ptr<KeyValueStore>> KeyValueStore::Open(const std::filesystem::path& file) {
  if (file != ":memory:" && file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec)
      return Error{Log::Concat("save store ", file.string(), ": cannot create its folder: ", ec.message())};
  }
  Opened opened = OpenValid(file);
  if (!opened.db) {
    std::error_code ec;
    if (file == ":memory:" || !std::filesystem::exists(file, ec))
      return Error{Log::Concat("save store ", file.string(), ": cannot open: ", opened.reason)};
    Result<std::filesystem::path> aside = MoveAside(file);
    if (!aside)
      return Error{Log::Concat("save store ", file.string(), " is unusable (", opened.reason, ") and ",
                               aside.error())};
    Log::Error("save store ", file.string(), " is unusable (", opened.reason, "); moved it to ",
               aside->string(), " and started a fresh store");
    opened = OpenValid(file);
    if (!opened.db)
      return Error{
          Log::Concat("save store ", file.string(), ": cannot start a fresh store: ", opened.reason)};
  }

  std::unique_ptr<KeyValueStore> store(new KeyValueStore(file, opened.db));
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
    if (sqlite3_prepare_v3(opened.db, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.slot, nullptr) != SQLITE_OK)
      return Error{Describe(file, "prepare", opened.db)};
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
  if (rc != SQLITE_ROW) {
    Log::Error(Describe(path_, Log::Concat("read of \"", key, "\""), db_));
    return std::nullopt;
  }
  return ReadValue(*use, 0, key);
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
  std::optional<StoreValue> v = Get(key);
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

bool KeyValueStore::HasKey(std::string_view key) const { return Get(key).has_value(); }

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
  if (sqlite3_step(*use) != SQLITE_DONE)
    return Error{Describe(path_, Log::Concat("write of \"", key, "\""), db_)};
  return {};
}

Result<void> KeyValueStore::SetInt(std::string_view key, int value) { return Set(key, value); }
Result<void> KeyValueStore::SetFloat(std::string_view key, float value) { return Set(key, value); }
Result<void> KeyValueStore::SetString(std::string_view key, std::string_view value) {
  return Set(key, StoreValue(std::in_place_type<std::string>, value));
}

Result<void> KeyValueStore::Delete(std::string_view key) {
  StatementUse use(statements_->remove);
  BindKey(*use, key);
  if (sqlite3_step(*use) != SQLITE_DONE)
    return Error{Describe(path_, Log::Concat("delete of \"", key, "\""), db_)};
  return {};
}

Result<void> KeyValueStore::DeleteAll() {
  StatementUse use(statements_->removeAll);
  if (sqlite3_step(*use) != SQLITE_DONE) return Error{Describe(path_, "reset", db_)};
  return {};
}

std::vector<StoreEntry> KeyValueStore::Entries() const {
  std::vector<StoreEntry> out;
  StatementUse use(statements_->all);
  int rc;
  while ((rc = sqlite3_step(*use)) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(*use, 0)));
    if (std::optional<StoreValue> v = ReadValue(*use, 1, key)) out.push_back({std::move(key), std::move(*v)});
  }
  if (rc != SQLITE_DONE) Log::Error(Describe(path_, "listing", db_));
  return out;
}

}  // namespace hs
