#include "app/SaveClaim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"

namespace hs {
namespace {

// The store file with every symlink and ".." resolved, so that two paths to one file meet on one
// claim; a link to a file not made yet is followed too.
std::filesystem::path ResolvedStoreFile(const std::filesystem::path& dataDir) {
  std::filesystem::path file = std::filesystem::absolute(SaveStore::FileIn(dataDir));
  std::error_code ec;
  for (int links = 0; links < 40 && std::filesystem::is_symlink(file, ec); ++links) {
    const std::filesystem::path target = std::filesystem::read_symlink(file, ec);
    if (ec) break;
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(file, ec);
  return ec ? file.lexically_normal() : resolved;
}

std::filesystem::path ClaimFile(const std::filesystem::path& dataDir) {
  return ResolvedStoreFile(dataDir).string() + ".lock";
}

// The holder writes its process id into the file, so that a refusal can say who has the save.
std::string Holder(int fd) {
  char text[32] = {};
  const ssize_t n = pread(fd, text, sizeof text - 1, 0);
  return n > 0 ? std::string(text, static_cast<size_t>(n)) : std::string("unknown");
}

}  // namespace

Result<SaveClaim> SaveClaim::Take(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = ClaimFile(dataDir);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0)
    return Error{Log::Concat("cannot claim the save in ", dataDir.string(), ": ", std::strerror(errno))};
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int reason = errno;
    const std::string holder = Holder(fd);
    close(fd);
    if (reason == EWOULDBLOCK)
      return Error{Log::Concat("the save in ", dataDir.string(),
                               " is in use by another Hearthsmith game (process ", holder,
                               "); close that one first")};
    return Error{Log::Concat("cannot claim the save in ", dataDir.string(), ": ", std::strerror(reason))};
  }
  const std::string pid = std::to_string(getpid());
  if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
    Log::Warning("save claim ", file.string(), ": cannot note this process in it: ", std::strerror(errno));
  return SaveClaim(fd);
}

// The source is left with -1, so its destructor does not close the descriptor that this claim now
// owns.
SaveClaim::SaveClaim(SaveClaim&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

SaveClaim::~SaveClaim() {
  if (fd_ >= 0) close(fd_);  // closing drops the lock
}

}  // namespace hs
