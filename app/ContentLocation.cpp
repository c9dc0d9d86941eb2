#include "app/ContentLocation.h"

#include <system_error>

namespace hs {

std::filesystem::path DefaultContentDir() {
  std::error_code ec;
  // The link names the binary itself, wherever it was started from and through whatever symlink.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  return (exe.parent_path() / ".." / "share" / "hearthsmith" / "content").lexically_normal();
}

}  // namespace hs
