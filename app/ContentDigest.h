#pragma once
// A fingerprint of the content's data files (data/ and baked/), so a replay can tell whether it
// is played against the content it was recorded with.

#include <filesystem>
#include <string>

namespace hs {

// "fnv1a64:<16 hex digits>" over every file's relative path and bytes, in path order.
std::string ContentDigest(const std::filesystem::path& contentDir);

}  // namespace hs
