#pragma once
// The list of the item pictures `hearthsmith bake` wrote, with each file's size and checksum, so
// that the game can tell at start that every picture is whole without decoding one: a picture cut
// short or damaged anywhere (its header may still be sound) stops the game there, naming the file.
//
// content/baked/pictures/manifest.txt, one line per picture after a comment line:
//   <checksum, 16 hex digits> <size in bytes> <file name>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace hs::content {

inline constexpr const char* kPictureManifestFile = "manifest.txt";

struct PictureRecord {
  uint64_t checksum = 0;
  uint64_t size = 0;
};

using PictureManifest = std::map<std::string, PictureRecord>;

// Reads the named files in `dir` and writes their manifest there.
Result<void> WritePictureManifest(const std::filesystem::path& dir, const std::vector<std::string>& files);
Result<PictureManifest> ReadPictureManifest(const std::filesystem::path& dir);
// The file is listed and has the listed size and checksum.
Result<void> CheckPicture(const std::filesystem::path& dir, const std::string& file,
                          const PictureManifest& manifest);

}  // namespace hs::content
