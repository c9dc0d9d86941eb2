#pragma once
// One game at a time on a save. Two games playing one save would interleave their writes (each
// adds its coins to what it read a moment before, so one's gains overwrite the other's), so a game
// run claims the data folder for as long as it lives and a second game is refused before it opens
// the store. The claim is an flock on "<store file>.lock", the store file's path with symlinks and
// ".." resolved (so a save.sqlite3 that links into another data folder is claimed there): the
// kernel drops it when the process ends, killed or not, so it can never be left stale. The support commands
// (`save`, `dev`) take no claim: they are meant to work beside a running game.
//
//   Result<SaveClaim> claim = SaveClaim::Take(options.dataDir);
//   if (!claim) { print claim.error(); return 1; }      // names the folder and the other process

#include <filesystem>

#include "engine/core/Result.h"

namespace hs {

class SaveClaim {
 public:
  static Result<SaveClaim> Take(const std::filesystem::path& dataDir);

  SaveClaim(SaveClaim&& other) noexcept;
  SaveClaim& operator=(SaveClaim&&) = delete;
  SaveClaim(const SaveClaim&) = delete;
  ~SaveClaim();

 private:
  explicit SaveClaim(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace hs
