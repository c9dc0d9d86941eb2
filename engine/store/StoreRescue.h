#pragma once
// What became of a store's file while a connection had it open, and putting the connection's
// committed state back at the file's path. Used by KeyValueStore alone.
//
// SQLite keeps writing to the file it opened, whatever happens to its name: a deleted file takes
// every later commit with it, and a file put in its place (an older copy) would get this
// connection's -wal replayed over it on the next open. So the store checks before each commit that
// the path still names the file it opened (device and inode), and when it does not, copies what it
// has to a fresh file there.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "engine/core/Result.h"

struct sqlite3;

namespace hs {

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& file);

enum class FileFate { Intact, Deleted, Moved, Replaced };

// `held` is a descriptor of the file as it was opened: with no link left, it was deleted.
FileFate FateOf(const std::filesystem::path& file, FileIdentity opened, int held);

// "was deleted", "was moved away", "was replaced by another file"
const char* Describe(FileFate fate);

// Writes everything `db` has committed to a fresh file at `file` (its folder made again if it is
// gone). A file found at the path is moved to "<file>.replaced-<UTC time>" first, with a -wal of
// its own; a -wal that is `ourWal` is this connection's, and is removed (with its -shm) once
// `closeDb` has closed the connection, before the copy takes the name. Returns where the other file went, if there was one.
Result<std::optional<std::filesystem::path>> RescueTo(sqlite3* db, const std::filesystem::path& file,
                                                      std::optional<FileIdentity> ourWal,
                                                      const std::function<void()>& closeDb);

}  // namespace hs
