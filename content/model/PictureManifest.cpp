/*
 * Records the size and checksum of baked files in a text manifest and later holds the files
 * against it. WritePictureManifest hashes each file into one line; ReadPictureManifest parses
 * those lines into a map keyed by file name; CheckPicture looks a file up there and hashes it
 * again. Writer and checker must use the same BakeChecksum, or intact files fail.
 */
#include "content/model/PictureManifest.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "content/model/SwordSetBakeStore.h"
#include "engine/core/MappedFile.h"

namespace hs::content {
namespace {

constexpr const char* kRebake = " (run `hearthsmith bake --pictures`)";
constexpr size_t kMaxPictures = 4096;

}  // namespace

// File names must hold no whitespace, since the reader splits lines on it. The text is complete
// before anything is written, so a picture that cannot be opened leaves the old manifest
// untouched.
Result<void> WritePictureManifest(const std::filesystem::path& dir, const std::vector<std::string>& files) {
  std::string text = "# hearthsmith item pictures: checksum, size in bytes, file\n";
  for (const std::string& file : files) {
    Result<MappedFile> mapped = MappedFile::Open(dir / file);
    if (!mapped) return Error{mapped.error()};
    text += DigestText(BakeChecksum(mapped->bytes())) + " " + std::to_string(mapped->bytes().size()) + " " +
            file + "\n";
  }
  const std::filesystem::path target = dir / kPictureManifestFile;
  const std::filesystem::path partial = target.string() + ".partial";
  {
    // The inner scope closes the stream before the rename, which Windows may refuse for an open
    // file.
    std::ofstream out(partial, std::ios::trunc);
    out << text;
    if (!out.flush()) return Error{partial.string() + ": cannot be written"};
  }
  std::error_code ec;
  std::filesystem::rename(partial, target, ec);
  if (ec) return Error{target.string() + ": cannot be replaced: " + ec.message()};
  return {};
}

Result<PictureManifest> ReadPictureManifest(const std::filesystem::path& dir) {
  const std::filesystem::path file = dir / kPictureManifestFile;
  Result<MappedFile> mapped = MappedFile::Open(file);
  if (!mapped) return Error{mapped.error() + kRebake};
  std::istringstream in{std::string(mapped->bytes())};
  PictureManifest manifest;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string checksum, name, rest;
    PictureRecord record;
    // A fourth word on the line is an error.
    if (!(words >> checksum >> record.size >> name) || (words >> rest) || checksum.size() != 16 ||
        std::sscanf(checksum.c_str(), "%16llx", reinterpret_cast<unsigned long long*>(&record.checksum)) != 1)
      return Error{file.string() + ":" + std::to_string(number) + ": expected CHECKSUM SIZE FILE" + kRebake};
    // Tested before inserting: 4096 entries pass, the next one fails.
    if (manifest.size() >= kMaxPictures)
      return Error{file.string() + ": lists more than " + std::to_string(kMaxPictures) + " pictures"};
    if (!manifest.emplace(name, record).second)
      return Error{file.string() + ":" + std::to_string(number) + ": " + name + " is listed twice" + kRebake};
  }
  return manifest;
}

Result<void> CheckPicture(const std::filesystem::path& dir, const std::string& file,
                          const PictureManifest& manifest) {
  const std::filesystem::path path = dir / file;
  const auto listed = manifest.find(file);
  if (listed == manifest.end())
    return Error{path.string() + ": not in " + (dir / kPictureManifestFile).string() + kRebake};
  Result<MappedFile> mapped = MappedFile::Open(path);
  if (!mapped) return Error{mapped.error() + kRebake};
  // Comparing sizes first catches a cut-short file without hashing it.
  if (mapped->bytes().size() != listed->second.size)
    return Error{path.string() + ": damaged: " + std::to_string(mapped->bytes().size()) +
                 " bytes, the bake wrote " + std::to_string(listed->second.size) + kRebake};
  if (BakeChecksum(mapped->bytes()) != listed->second.checksum)
    return Error{path.string() + ": damaged: its checksum does not match the bake's" + kRebake};
  return {};
}

}  // namespace hs::content
