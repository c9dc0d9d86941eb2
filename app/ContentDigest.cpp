/*
 * Collects the regular files under data and baked, sorts them, and folds each one's relative path
 * and bytes into a single running 64-bit hash, so renaming a file feeds it different input just as
 * an edit does.
 */
#include "app/ContentDigest.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace hs {
namespace {

constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

void Mix(uint64_t& hash, const char* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    // The cast keeps bytes of 0x80 and up from sign-extending into the hash's upper bits.
    hash ^= static_cast<unsigned char>(bytes[i]);
    hash *= kFnvPrime;
  }
}

}  // namespace

std::string ContentDigest(const std::filesystem::path& contentDir) {
  std::vector<std::filesystem::path> files;
  for (const char* folder : {"data", "baked"}) {
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(contentDir / folder, ec), end; !ec && it != end;
         it.increment(ec))
      if (it->is_regular_file()) files.push_back(it->path());
  }
  // Directory order is unspecified, so unsorted files could give equal content different digests.
  std::sort(files.begin(), files.end());
  uint64_t hash = kFnvOffset;
  std::vector<char> buffer(1 << 16);
  for (const std::filesystem::path& file : files) {
    const std::string name = file.lexically_relative(contentDir).generic_string();
    Mix(hash, name.data(), name.size() + 1);  // with its NUL, so names and bytes cannot run together
    std::ifstream in(file, std::ios::binary);
    // A short last read fails but leaves its tail in gcount: 70,000 bytes mix as 65,536, then
    // 4,464.
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
      Mix(hash, buffer.data(), static_cast<size_t>(in.gcount()));
  }
  char text[32];
  std::snprintf(text, sizeof text, "fnv1a64:%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace hs
