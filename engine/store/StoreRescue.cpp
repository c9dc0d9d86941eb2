/*
 * Puts a connection's committed data back at a path that no longer names the file it opened.
 * IdentityOf and FateOf compare device and inode to tell what became of the file; RescueTo then
 * works in a fixed order. It copies the database to a spare name while the connection is open,
 * moves a foreign file aside, closes the connection through the caller's callback, drops the
 * connection's own -wal and renames the copy into place. The path thus gets its new file only once
 * that copy is complete and synced.
 */
#include "engine/store/StoreRescue.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <string>

#include "engine/core/Log.h"

namespace hs {
namespace {

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  return stamp;
}

// Tries stem, then stem-2, stem-3 and so on. An error from exists counts as a free name, so the
// loop ends instead of throwing.
std::filesystem::path FreeName(const std::string& stem) {
  std::filesystem::path name = stem;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(name, ec); ++n) name = stem + "-" + std::to_string(n);
  return name;
}

// The other file and the companions that belong to it; our own -wal stays for our connection.
Result<std::filesystem::path> MoveOtherFileAside(const std::filesystem::path& file,
                                                 std::optional<FileIdentity> ourWal) {
  const std::filesystem::path aside = FreeName(file.string() + ".replaced-" + UtcStamp());
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) return Error{Log::Concat("cannot move it to ", aside.string(), ": ", ec.message())};
  const std::filesystem::path wal = file.string() + "-wal";
  // With no ourWal, a -wal found here counts as the other file's and moves with it.
  if (std::optional<FileIdentity> found = IdentityOf(wal); found && found != ourWal) {
    std::filesystem::rename(wal, aside.string() + "-wal", ec);
    std::filesystem::rename(file.string() + "-shm", aside.string() + "-shm", ec);
  }
  return aside;
}

// A rename is durable only once its directory is synced. An empty folder, from a bare file name,
// means the current one.
Result<void> SyncFolder(const std::filesystem::path& folder) {
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Error{Log::Concat("cannot open ", folder.string(), " to sync it")};
  const bool synced = fsync(fd) == 0;
  close(fd);
  if (!synced) return Error{Log::Concat("cannot sync ", folder.string())};
  return {};
}

// A whole copy through the backup interface, synced before it is given the file's name.
Result<void> CopyInto(sqlite3* db, const std::filesystem::path& target) {
  sqlite3* out = nullptr;
  int rc = sqlite3_open_v2(target.c_str(), &out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_exec(out, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    sqlite3_backup* backup = sqlite3_backup_init(out, "main", db, "main");
    if (!backup) {
      rc = sqlite3_errcode(out);
    } else {
      // -1 copies all remaining pages in one step, so SQLITE_DONE means the copy is whole.
      rc = sqlite3_backup_step(backup, -1);
      sqlite3_backup_finish(backup);
      if (rc == SQLITE_DONE) rc = sqlite3_exec(out, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    }
  }
  // The message belongs to the connection, so it is copied before the close.
  const std::string message = out ? sqlite3_errmsg(out) : sqlite3_errstr(rc);
  sqlite3_close(out);
  if (rc != SQLITE_OK && rc != SQLITE_DONE) return Error{Log::Concat("cannot write a copy: ", message)};
  const int fd = open(target.c_str(), O_RDONLY | O_CLOEXEC);
  const bool synced = fd >= 0 && fsync(fd) == 0;
  if (fd >= 0) close(fd);
  if (!synced) return Error{Log::Concat("cannot sync the copy ", target.string())};
  return {};
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& file) {
  struct stat info {};
  if (stat(file.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino};
}

FileFate FateOf(const std::filesystem::path& file, FileIdentity opened, int held) {
  if (std::optional<FileIdentity> now = IdentityOf(file))
    return *now == opened ? FileFate::Intact : FileFate::Replaced;
  // The path names nothing now, so the link count of the held descriptor decides: 1 means the file
  // lives on under another name, 0 that it was deleted. Without a descriptor the answer is
  // Deleted.
  struct stat info {};
  if (held >= 0 && fstat(held, &info) == 0 && info.st_nlink > 0) return FileFate::Moved;
  return FileFate::Deleted;
}

const char* Describe(FileFate fate) {
  switch (fate) {
    case FileFate::Intact: return "is in place";
    case FileFate::Deleted: return "was deleted";
    case FileFate::Moved: return "was moved away";
    case FileFate::Replaced: return "was replaced by another file";
  }
  return "?";
}

Result<std::optional<std::filesystem::path>> RescueTo(sqlite3* db, const std::filesystem::path& file,
                                                      std::optional<FileIdentity> ourWal,
                                                      const std::function<void()>& closeDb) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return Error{Log::Concat("cannot make its folder again: ", ec.message())};
  // The copy sits in the file's own folder, so the last rename stays within one filesystem.
  const std::filesystem::path copy = FreeName(file.string() + ".rescue");
  if (Result<void> copied = CopyInto(db, copy); !copied) {
    std::filesystem::remove(copy, ec);
    return Error{copied.error()};
  }
  std::optional<std::filesystem::path> aside;
  if (std::filesystem::exists(file, ec)) {
    Result<std::filesystem::path> moved = MoveOtherFileAside(file, ourWal);
    if (!moved) {
      std::filesystem::remove(copy, ec);
      return Error{moved.error()};
    }
    aside = *moved;
  }
  // A failure before this point leaves the connection open; from here on it is closed even when an
  // error is returned.
  closeDb();
  // SQLite keeps the -wal of a file that moved; everything in ours is in the copy, and left there
  // it would be replayed over the copy on the next open.
  const std::filesystem::path wal = file.string() + "-wal";
  // Two empty optionals compare equal, so without the first test a missing -wal would match an
  // unset ourWal and the -shm would be removed.
  if (ourWal && IdentityOf(wal) == ourWal) {
    std::filesystem::remove(wal, ec);
    std::filesystem::remove(file.string() + "-shm", ec);
  }
  std::filesystem::rename(copy, file, ec);
  if (ec) return Error{Log::Concat("cannot put the copy in place: ", ec.message())};
  if (Result<void> synced = SyncFolder(file.parent_path()); !synced) return Error{synced.error()};
  return aside;
}

}  // namespace hs
