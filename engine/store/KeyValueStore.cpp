/*
 * Stores typed values in an SQLite table through five statements prepared once per connection.
 * Single writes and deletes pass through Put, which applies them directly, joins the open
 * transaction, or opens one to flush values kept from earlier failures. Atomically collects its
 * writes as it goes, so a rolled-back group can move into kept_ and be tried again by the next
 * write. Get looks in those in-memory maps before it asks the file. Once CheckFile finds the file
 * gone, Rescue sets lost_, and from then on writes are refused while reads continue from whichever
 * connection is left.
 */
#include "engine/store/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <type_traits>

#include "engine/core/Log.h"
#include "engine/store/StoreFile.h"
#include "engine/store/StoreText.h"

namespace hs {
namespace {

// SQLite's message describes the latest call on the connection, so build this text before making
// another one, such as a ROLLBACK.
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

// An OutOfRangeInt also reports Int, since it is an integer in the file and only too wide for the
// game.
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

  ~Statements() {
    // Finalizing a null statement does nothing, so a set that was only partly prepared can be
    // destroyed too.
    for (sqlite3_stmt* s : {get, set, remove, removeAll, all}) sqlite3_finalize(s);
  }
};

namespace {

// Resets a cached statement however the scope is left, so it never holds a read lock.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~StatementUse() {
    // A reset leaves the bindings in place, so they are cleared separately and no key or value
    // carries over to the next use.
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
  // The text is fetched before its byte count, because fetching may convert the column and change
  // its length. A NULL column becomes an empty string.
  auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

ListedValue ReadListedValue(sqlite3_stmt* stmt, int column) {
  // The type stored in the row decides, not what a caller expects. Anything that is neither
  // integer nor float is read as text.
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: {
      sqlite3_int64 v = sqlite3_column_int64(stmt, column);
      // Checked before narrowing: 2147483648 would not survive the cast to int, so it is passed on
      // as OutOfRangeInt with its full value.
      if (v < INT32_MIN || v > INT32_MAX) return OutOfRangeInt{v};
      return ListedValue(std::in_place_type<int>, static_cast<int>(v));
    }
    case SQLITE_FLOAT:
      return ListedValue(std::in_place_type<float>, static_cast<float>(sqlite3_column_double(stmt, column)));
    default: return ListedValue(std::in_place_type<std::string>, ColumnText(stmt, column));
  }
}

// Narrows a listed value to the types the game can hold. An integer too wide for int turns into no
// value, so Get treats its key as missing.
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

// A failure of the file or its locks, which a later try may get past, rather than of the value.
bool FileFailed(sqlite3* db) {
  // The mask reduces an extended result code to its primary one: SQLITE_IOERR_FSYNC is 1034, and
  // 1034 & 0xff is 10, SQLITE_IOERR. Without a connection the case counts as out of memory.
  switch (db ? sqlite3_errcode(db) & 0xff : SQLITE_NOMEM) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_NOMEM:
    case SQLITE_PROTOCOL: return true;
    default: return false;
  }
}

void BindKey(sqlite3_stmt* stmt, std::string_view key) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's view need not outlive the bind.
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

// Fills the slots in order and stops at the first failure. Those already filled still belong to
// the Statements object, whose destructor finalizes them.
Result<void> KeyValueStore::Prepare(Statements& s, sqlite3* db, const std::filesystem::path& file) {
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
    if (sqlite3_prepare_v3(db, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.slot, nullptr) != SQLITE_OK)
      return Error{Describe(file, "cannot prepare its statements", db)};
  return {};
}

Result<std::unique_ptr<KeyValueStore>> KeyValueStore::Open(const std::filesystem::path& file,
                                                           StoreAccess access) {
  if (access == StoreAccess::ReadWrite && file != ":memory:" && file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec)
      return Error{Log::Concat("save store ", file.string(), ": cannot create its folder: ", ec.message())};
  }
  Result<sqlite3*> opened = OpenStoreFile(file, access);
  if (!opened) return Error{opened.error()};

  // The store owns the connection from here on, so a failure in Prepare closes it through the
  // destructor.
  std::unique_ptr<KeyValueStore> store(new KeyValueStore(file, *opened));
  if (Result<void> prepared = Prepare(*store->statements_, *opened, file); !prepared)
    return Error{prepared.error()};
  // A read-only or in-memory store gets no identity and no turns_, which is why CheckFile passes
  // at once for it and the turns_ calls are guarded.
  if (access == StoreAccess::ReadWrite && file != ":memory:") {
    store->identity_ = IdentityOf(file);
    store->held_ = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    store->turns_ = std::make_unique<WriteTurns>(file, *opened);
  }
  return store;
}

KeyValueStore::KeyValueStore(std::filesystem::path path, sqlite3* db)
    : path_(std::move(path)), db_(db), statements_(std::make_unique<Statements>()) {}

KeyValueStore::~KeyValueStore() {
  statements_.reset();  // statements first: a connection with live statements does not close
  sqlite3_close(db_);
  // Only after the connection: closing any descriptor of the file drops the process's locks on it.
  if (held_ >= 0) close(held_);
}

// Searches from newest to oldest: writes made after the open group broke, then values kept from
// earlier failures, then the file. A kept entry without a value is a pending delete and hides the
// row still in the file. Inside a healthy group the file read sees the group's own writes, as they
// share one connection.
std::optional<StoreValue> KeyValueStore::Get(std::string_view key) const {
  if (auto kept = groupKept_.find(key); kept != groupKept_.end()) return kept->second;
  if (auto kept = kept_.find(key); kept != kept_.end()) return kept->second;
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

void KeyValueStore::WarnWrongType(std::string_view key, const StoreValue& found, const char* wanted) const {
  if (warnedTypes_.contains(key)) return;
  // Recorded before logging, so a key read every frame warns only once in the life of the store.
  warnedTypes_.emplace(key);
  const std::string shown = std::visit(
      [](const auto& v) -> std::string {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
          return QuotedText(v);
        else
          return Log::Concat(v);
      },
      found);
  const char* type = std::holds_alternative<int>(found)     ? "int"
                     : std::holds_alternative<float>(found) ? "float"
                                                            : "string";
  Log::Warning("save store ", path_.string(), ": \"", key, "\" holds the ", type, " ", shown, " where ",
               wanted, " is read; it reads as missing");
}

// No conversion takes place: a stored float 3.0 gives the fallback here, not 3.
int KeyValueStore::GetInt(std::string_view key, int fallback) const {
  std::optional<StoreValue> v = Get(key);
  if (v && !std::holds_alternative<int>(*v)) WarnWrongType(key, *v, "an int");
  return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
  std::optional<StoreValue> v = Get(key);
  if (v && !std::holds_alternative<float>(*v)) WarnWrongType(key, *v, "a float");
  return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  std::optional<StoreValue> v = Get(key);
  if (v && !std::holds_alternative<std::string>(*v)) WarnWrongType(key, *v, "a string");
  return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string(fallback);
}

bool KeyValueStore::HasKey(std::string_view key) const { return Get(key).has_value(); }

// Runs one statement without touching the kept values, so Put and Atomically can both use it and
// decide for themselves what a failure means. Deleting an absent key succeeds, as the statement
// still ends in SQLITE_DONE.
Result<void> KeyValueStore::Apply(std::string_view key, const std::optional<StoreValue>& value) {
  if (!value) {
    StatementUse use(statements_->remove);
    BindKey(*use, key);
    return Written(sqlite3_step(*use) == SQLITE_DONE, Log::Concat("delete of \"", key, "\""));
  }
  StatementUse use(statements_->set);
  BindKey(*use, key);
  if (auto* i = std::get_if<int>(&*value))
    sqlite3_bind_int64(*use, 2, *i);
  else if (auto* f = std::get_if<float>(&*value))
    sqlite3_bind_double(*use, 2, *f);
  else {
    const std::string& s = std::get<std::string>(*value);
    sqlite3_bind_text(*use, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  return Written(sqlite3_step(*use) == SQLITE_DONE, Log::Concat("write of \"", key, "\""));
}

// Replaces an older kept value of the same key, but leaves unsaved_ at the first failure. It hands
// the error back so that the caller still learns its write is not on disk.
Result<void> KeyValueStore::Keep(std::string_view key, std::optional<StoreValue> value,
                                 const std::string& error) {
  kept_.insert_or_assign(std::string(key), std::move(value));
  if (!unsaved_) unsaved_ = UnsavedWrite{std::string(key), error};
  return Error{error};
}

// Runs after a successful commit. Every kept value must be in the file by then, because the map
// that holds them is emptied here.
void KeyValueStore::NoteCommitted() {
  if (turns_) turns_->LetWaitersIn();
  if (!kept_.empty() || unsaved_) {
    kept_.clear();
    unsaved_.reset();
    ++savedAgain_;
    Log::Warning("save store ", path_.string(), ": every kept value is saved again");
  }
  // The -wal file may not exist when the store opens, so its identity is looked up after commits
  // until one is found.
  if (identity_ && !wal_) wal_ = IdentityOf(path_.string() + "-wal");
}

// The first error stays as the reason reported for the group, as later ones may only follow from
// it. Keepable can only go from true to false: one refused value stops the whole group from being
// kept.
void KeyValueStore::BreakGroup(const std::string& error, bool keepable) {
  if (!groupBroken_) groupError_ = error;
  groupBroken_ = true;
  groupKeepable_ = groupKeepable_ && keepable;
}

// With "a" kept from an earlier failure, writing "b" outside a group opens one through Atomically.
// That applies "a" first, then calls back into Put at depth 1, which takes the group branch and
// applies "b", and a single COMMIT covers both.
Result<void> KeyValueStore::Put(std::string_view key, std::optional<StoreValue> value) {
  if (transactionDepth_ > 0) {
    // Recorded before it is applied, so that the failing write is also in the list if the group
    // has to be kept.
    group_.emplace_back(std::string(key), value);
    if (groupBroken_) {
      // A broken group sends nothing more to SQLite, since with no transaction open a write would
      // commit on its own. The map lets reads inside the group still see the value.
      groupKept_.insert_or_assign(std::string(key), std::move(value));
      return Error{groupError_};
    }
    if (Result<void> applied = Apply(key, value); !applied) {
      BreakGroup(applied.error(), FileFailed(db_));
      groupKept_.insert_or_assign(std::string(key), std::move(value));
      return applied;
    }
    // Get prefers kept_ to the file, so an older kept value would hide the one just written unless
    // it is updated as well.
    if (auto kept = kept_.find(key); kept != kept_.end()) kept->second = std::move(value);
    return {};
  }
  // Kept values go first, in one commit with this write.
  if (!kept_.empty()) return Atomically([&] { (void)Put(key, value); });
  if (Result<void> file = CheckFile(); !file) {
    ++failedWrites_;
    return file;
  }
  Result<void> applied = Apply(key, value);
  if (turns_) turns_->StopWaiting();
  if (!applied) {
    // A value SQLite refuses would fail on every retry, so it is reported and not kept.
    if (!FileFailed(db_)) return applied;
    return Keep(key, std::move(value), applied.error());
  }
  NoteCommitted();
  return {};
}

Result<void> KeyValueStore::Set(std::string_view key, const StoreValue& value) { return Put(key, value); }
Result<void> KeyValueStore::SetInt(std::string_view key, int value) { return Set(key, value); }
Result<void> KeyValueStore::SetFloat(std::string_view key, float value) { return Set(key, value); }
Result<void> KeyValueStore::SetString(std::string_view key, std::string_view value) {
  return Set(key, StoreValue(std::in_place_type<std::string>, value));
}
Result<void> KeyValueStore::Delete(std::string_view key) { return Put(key, std::nullopt); }

// On success NoteCommitted also drops the kept values, which would otherwise reappear after the
// reset. On failure they stay as they were.
Result<void> KeyValueStore::DeleteAll() {
  if (Result<void> file = CheckFile(); !file) {
    ++failedWrites_;
    return file;
  }
  StatementUse use(statements_->removeAll);
  if (Result<void> removed = Written(sqlite3_step(*use) == SQLITE_DONE, "reset"); !removed) return removed;
  NoteCommitted();
  return {};
}

// Counts the failure and builds its message while the connection still holds the error.
Result<void> KeyValueStore::Written(bool committed, std::string_view what) {
  if (committed) return {};
  ++failedWrites_;
  return Error{Describe(path_, what, db_)};
}

// Runs `writes` even when the transaction could not start, because its calls to Put are what
// collect the values to keep. An inner call returns success whatever its writes did, so the result
// that counts is the outermost one.
Result<void> KeyValueStore::Atomically(const std::function<void()>& writes) {
  if (transactionDepth_ > 0) {
    ++transactionDepth_;
    writes();
    --transactionDepth_;
    return {};
  }
  group_.clear();
  groupKept_.clear();
  groupBroken_ = false;
  groupKeepable_ = true;
  // A lost file is not keepable, since later writes to it are refused as well.
  if (Result<void> file = CheckFile(); !file) BreakGroup(file.error(), false);
  if (!groupBroken_) {
    // IMMEDIATE takes the write lock up front (waiting for it), so no write inside can meet a
    // lock half way through.
    const int begun = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (turns_) turns_->StopWaiting();
    if (begun != SQLITE_OK) BreakGroup(Describe(path_, "start of a transaction", db_), true);
  }
  // Kept values are older than the group, so they are applied first and a write to the same key
  // inside the group overrides them.
  if (!groupBroken_)
    for (const auto& [key, value] : kept_)
      if (Result<void> applied = Apply(key, value); !applied) {
        BreakGroup(applied.error(), true);
        break;
      }
  ++transactionDepth_;
  writes();
  --transactionDepth_;
  // These values served reads inside the group only; if the writes are to be retried, Keep puts
  // them in kept_ below.
  groupKept_.clear();
  if (!groupBroken_ && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
    NoteCommitted();
    return {};
  }
  // The error is read here, before the ROLLBACK below can replace it on the connection.
  if (!groupBroken_) BreakGroup(Describe(path_, "commit", db_), FileFailed(db_));
  // An I/O or lock error may have rolled the transaction back already.
  if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  ++failedWrites_;
  if (lost_) return Error{lost_->message};
  // Taken in write order, so when a group set a key to 1 and then to 2, the later Keep replaces
  // the earlier and 2 is retried.
  std::vector<Write> group = std::move(group_);
  group_.clear();
  if (!groupKeepable_)
    return Error{Log::Concat("save store ", path_.string(),
                             ": transaction rolled back, none of its writes kept: ", groupError_)};
  // Nothing of the group is in the file now: all of it is kept, to be committed together later.
  for (auto& [key, value] : group) (void)Keep(key, std::move(value), groupError_);
  return Error{
      Log::Concat("save store ", path_.string(),
                  ": transaction rolled back, its writes are kept to be saved later: ", groupError_)};
}

// A loss is permanent: once lost_ is set, the path is not examined again and each call returns the
// same message.
Result<void> KeyValueStore::CheckFile() {
  if (lost_) return Error{lost_->message};
  if (!identity_) return {};
  if (const FileFate fate = FateOf(path_, *identity_, held_); fate != FileFate::Intact) Rescue(fate);
  return lost_ ? Result<void>(Error{lost_->message}) : Result<void>();
}

// Saves the committed contents to the path, records the outcome in lost_, and leaves the store
// with something to read from where it can.
void KeyValueStore::Rescue(FileFate fate) {
  const std::string what =
      Log::Concat("save store ", path_.string(), " ", hs::Describe(fate), " while the game ran");
  auto closeOld = [this] {
    // Swapping in an empty set finalizes the old statements, which must happen before the
    // connection can close. The null db_ then tells the code below that a new connection is
    // needed.
    statements_ = std::make_unique<Statements>();
    sqlite3_close(db_);
    db_ = nullptr;
  };
  Result<std::optional<std::filesystem::path>> rescued = RescueTo(db_, path_, wal_, closeOld);
  if (!rescued) {
    lost_ = LostFile{Log::Concat(what, "; its progress could not be written back (", rescued.error(),
                                 "): what was played since it went is lost"),
                     false};
  } else {
    lost_ = LostFile{
        Log::Concat(what, (*rescued ? Log::Concat("; that file was moved to ", (*rescued)->string()) : ""),
                    "; every saved value was written to a fresh ", path_.string(), ", and the game stops"),
        true};
  }
  // Reads go on from the old connection while it is open (it has every commit), else from the
  // fresh file, else from an empty store.
  if (!db_) {
    Result<sqlite3*> reopened =
        rescued ? OpenStoreFile(path_, StoreAccess::ReadOnly) : Result<sqlite3*>(Error{"no file"});
    // The in-memory store is opened ReadWrite, unlike the rescued file; CheckFile keeps refusing
    // writes because lost_ is already set.
    if (!reopened) reopened = OpenStoreFile(":memory:", StoreAccess::ReadWrite);
    db_ = reopened ? *reopened : nullptr;
    if (db_ && !Prepare(*statements_, db_, path_))
      Log::Error("save store ", path_.string(), ": cannot read it again");
  }
  Log::Error(lost_->message);
}

Result<std::vector<StoreEntry>> KeyValueStore::Entries() const {
  std::vector<StoreEntry> out;
  StatementUse use(statements_->all);
  int rc;
  while ((rc = sqlite3_step(*use)) == SQLITE_ROW)
    out.push_back({ColumnText(*use, 0), ReadListedValue(*use, 1)});
  // Only SQLITE_DONE means the listing is whole. After any other code the rows read so far are
  // dropped and the error returned, so a partial list is never taken for a full one.
  if (rc != SQLITE_DONE) return Error{Describe(path_, "listing", db_)};
  return out;
}

}  // namespace hs
