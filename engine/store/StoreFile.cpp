#include "engine/store/StoreFile.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/Log.h"

namespace hs {
namespace {

// "HSKV": tells our store apart from any other SQLite file that happens to sit at the path.
constexpr int kApplicationId = 0x48534B56;
constexpr int kSchemaVersion = 1;

constexpr const char* kCreateSchema =
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL,"
    "                 value ANY NOT NULL CHECK (typeof(value) IN ('integer', 'real', 'text')))"
    "  STRICT, WITHOUT ROWID;"
    "PRAGMA application_id = 1213418326;"
    "PRAGMA user_version = 1;";
static_assert(kApplicationId == 1213418326);

// Why a file cannot be used as it is.
struct Problem {
  std::string reason;
  bool notAStore = false;  // proven not to be a store, so moving it aside loses nothing of ours
  bool busy = false;       // another connection has it locked
};

using Check = std::optional<Problem>;

// Only a file SQLite cannot read as a database, or one whose pages are damaged, is proven not to be
// a store; a lock, a permission or an I/O error says nothing about the file's contents.
Problem FromSqlite(sqlite3* db, int rc) {
  const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return {message, true};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return {Log::Concat("locked by another process (", message, " after waiting ", kBusyTimeout.count(),
                          " ms)"),
              false, true};
    case SQLITE_READONLY: return {Log::Concat("read-only (", message, ")")};
    default: return {message};
  }
}

class Connection {
 public:
  ~Connection() { sqlite3_close(db_); }
  sqlite3*& handle() { return db_; }
  sqlite3* get() const { return db_; }
  sqlite3* release() { return std::exchange(db_, nullptr); }

 private:
  sqlite3* db_ = nullptr;
};

Check Exec(sqlite3* db, const char* sql) {
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return FromSqlite(db, rc);
  return std::nullopt;
}

// Runs `sql`, handing every row to `row`.
template <class Row>
Check Query(sqlite3* db, const char* sql, Row&& row) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    row(stmt);
    rc = SQLITE_OK;
  }
  Check problem;
  if (rc != SQLITE_DONE) problem = FromSqlite(db, rc);
  sqlite3_finalize(stmt);
  return problem;
}

Check QueryInt(sqlite3* db, const char* sql, int& out) {
  return Query(db, sql, [&](sqlite3_stmt* stmt) { out = sqlite3_column_int(stmt, 0); });
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

Check QuickCheck(sqlite3* db) {
  std::string verdict = "no answer";
  if (Check failed = Query(db, "PRAGMA quick_check(1)", [&](sqlite3_stmt* s) { verdict = ColumnText(s, 0); }))
    return failed;
  if (verdict != "ok") return Problem{"integrity check: " + verdict, true};
  return std::nullopt;
}

struct Header {
  int applicationId = 0;
  int tables = 0;
  bool Blank() const { return applicationId == 0 && tables == 0; }
};

Check ReadHeader(sqlite3* db, Header& out) {
  if (Check failed = QueryInt(db, "PRAGMA application_id", out.applicationId)) return failed;
  if (Check failed = QuickCheck(db)) return failed;
  return QueryInt(db, "SELECT count(*) FROM sqlite_schema", out.tables);
}

// The kv table must be the one our statements were written for; a table of the same name in
// another layout (an integer key, no primary key) would fail them on every call.
Check CheckTableLayout(sqlite3* db) {
  std::string columns;
  Check failed = Query(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('kv') ORDER BY cid",
                       [&](sqlite3_stmt* s) {
                         columns += Log::Concat(columns.empty() ? "" : ", ", ColumnText(s, 0), " ",
                                                ColumnText(s, 1), sqlite3_column_int(s, 2) ? " NOT NULL" : "",
                                                sqlite3_column_int(s, 3) ? " PRIMARY KEY" : "");
                       });
  if (failed) return failed;
  if (columns != "key TEXT NOT NULL PRIMARY KEY, value ANY NOT NULL")
    return Problem{Log::Concat("a store of another layout (table kv is (", columns, "))"), true};
  return std::nullopt;
}

Check CheckIsOurStore(sqlite3* db, const Header& header) {
  if (header.applicationId != kApplicationId)
    return Problem{Log::Concat("not a Hearthsmith save store (application id ", header.applicationId, ", ",
                               header.tables, " tables)"),
                   true};
  int version = 0;
  if (Check failed = QueryInt(db, "PRAGMA user_version", version)) return failed;
  if (version > kSchemaVersion)
    return Problem{Log::Concat("written by a newer version of Hearthsmith (store version ", version,
                               "; this build reads version ", kSchemaVersion, ")")};
  if (version < kSchemaVersion)
    return Problem{Log::Concat("a store of another layout (store version ", version, ")"), true};
  return CheckTableLayout(db);
}

// Runs `checks` in one read transaction, so that every value it reads comes from the same state of
// the file even while another process is creating the store.
template <class Checks>
Check InReadTransaction(sqlite3* db, Checks&& checks) {
  if (Check failed = Exec(db, "BEGIN")) return failed;
  Check problem = checks();
  if (Check ended = Exec(db, problem ? "ROLLBACK" : "COMMIT"); ended && !problem) problem = ended;
  return problem;
}

// Creates the schema in a blank file. BEGIN IMMEDIATE makes processes that race here take turns:
// the first creates it, the others find it made and check it like any existing store.
Check CreateOrCheck(sqlite3* db) {
  if (Check failed = Exec(db, "BEGIN IMMEDIATE")) return failed;
  Header header;
  Check problem = ReadHeader(db, header);
  if (!problem) problem = header.Blank() ? Exec(db, kCreateSchema) : CheckIsOurStore(db, header);
  if (problem) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return problem;
  }
  return Exec(db, "COMMIT");
}

// Switching a file to WAL needs every other connection out of it for a moment, and SQLite answers
// "locked" at once instead of going through the busy handler: retry within the busy timeout.
Check UseWriteAheadLog(sqlite3* db) {
  const auto deadline = std::chrono::steady_clock::now() + kBusyTimeout;
  for (;;) {
    Check problem = Exec(db, "PRAGMA journal_mode = WAL");
    if (!problem || sqlite3_errcode(db) != SQLITE_BUSY || std::chrono::steady_clock::now() >= deadline)
      return problem;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// A missing or blank file opened only for reading: an empty store in memory that refuses writes.
Check OpenEmptyReadOnly(Connection& connection) {
  sqlite3_close(connection.release());
  int rc = sqlite3_open_v2(":memory:", &connection.handle(), SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) return FromSqlite(connection.get(), rc);
  if (Check failed = Exec(connection.get(), kCreateSchema)) return failed;
  return Exec(connection.get(), "PRAGMA query_only = ON");
}

// "file:" URI of a path opened immutable: nothing is locked or written, not even a -shm.
std::string ImmutableUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (char c : std::filesystem::absolute(file).string()) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

Check OpenChecked(const std::filesystem::path& file, StoreAccess access, Connection& connection,
                  bool immutable = false) {
  const bool readOnly = access == StoreAccess::ReadOnly;
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return Problem{"a folder, not a file", true};
  if (readOnly && file != ":memory:" && !std::filesystem::exists(file, ec))
    return OpenEmptyReadOnly(connection);

  const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int rc = immutable ? sqlite3_open_v2(ImmutableUri(file).c_str(), &connection.handle(),
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                     : sqlite3_open_v2(file.c_str(), &connection.handle(), flags, nullptr);
  if (rc != SQLITE_OK) return FromSqlite(connection.get(), rc);
  sqlite3* db = connection.get();
  sqlite3_busy_timeout(db, static_cast<int>(kBusyTimeout.count()));
  if (!readOnly && sqlite3_db_readonly(db, "main") == 1)
    return Problem{"read-only (the file cannot be written)"};

  Header header;
  Check problem = InReadTransaction(db, [&]() -> Check {
    if (Check failed = ReadHeader(db, header)) return failed;
    return header.Blank() ? std::nullopt : CheckIsOurStore(db, header);
  });
  if (problem) return problem;
  if (header.Blank()) {
    if (readOnly) return OpenEmptyReadOnly(connection);
    if (Check failed = CreateOrCheck(db)) return failed;
  }
  if (readOnly) return std::nullopt;
  // WAL with FULL sync: each write is one commit, synced before the call returns.
  if (Check failed = UseWriteAheadLog(db)) return failed;
  return Exec(db, "PRAGMA synchronous = FULL");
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

Error Refused(const std::filesystem::path& file, const Problem& problem) {
  return Error{
      Log::Concat("save store ", file.string(), ": ", problem.reason, "; the file was left as it is")};
}

// A WAL store on a read-only mount cannot be read the usual way, which needs its -shm: it is read
// as immutable instead. Writes still in a -wal there are not seen, and that is said.
Result<sqlite3*> OpenImmutable(const std::filesystem::path& file, const Problem& first) {
  Connection connection;
  if (Check failed = OpenChecked(file, StoreAccess::ReadOnly, connection, true))
    return Refused(file, Problem{Log::Concat(first.reason, "; read as immutable: ", failed->reason)});
  std::error_code ec;
  const std::filesystem::path wal = file.string() + "-wal";
  if (std::filesystem::file_size(wal, ec) > 0 && !ec)
    Log::Warning("save store ", file.string(), ": cannot be opened for reading (", first.reason,
                 "); read as immutable, so the writes still in ", wal.string(), " are not shown");
  return connection.release();
}

}  // namespace

Result<sqlite3*> OpenStoreFile(const std::filesystem::path& file, StoreAccess access) {
  Connection connection;
  Check problem = OpenChecked(file, access, connection);
  if (!problem) return connection.release();
  if (access == StoreAccess::ReadOnly && !problem->notAStore && !problem->busy && file != ":memory:") {
    sqlite3_close(connection.release());
    return OpenImmutable(file, *problem);
  }

  std::error_code ec;
  const bool onDisk = file != ":memory:" && std::filesystem::exists(file, ec);
  if (!problem->notAStore || !onDisk || access == StoreAccess::ReadOnly) return Refused(file, *problem);

  sqlite3_close(connection.release());  // the file must not be held open while it is renamed
  Result<std::filesystem::path> aside = MoveAside(file);
  if (!aside)
    return Error{Log::Concat("save store ", file.string(), " is unusable (", problem->reason, ") and ",
                             aside.error())};
  Log::Error("save store ", file.string(), " is unusable (", problem->reason, "); moved it to ",
             aside->string(), " and started a fresh store");
  Connection fresh;
  if (Check failed = OpenChecked(file, access, fresh))
    return Error{Log::Concat("save store ", file.string(), ": cannot start a fresh store: ", failed->reason)};
  return fresh.release();
}

}  // namespace hs
