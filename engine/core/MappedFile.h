#pragma once
// A regular file mapped read-only: its bytes come from the page cache as they are first touched,
// with no copy and no zero-filled buffer, which showed at start-up for the font and the bake.
//
//   Result<MappedFile> file = MappedFile::Open(path);
//   if (!file) return Error{file.error()};
//   Parse(file->bytes());  // valid while `file` lives
//
// The mapping is private: a file replaced on disk (written and renamed over) leaves these bytes
// as they were.

#include <filesystem>
#include <string_view>

#include "engine/core/Result.h"

namespace hs {

class MappedFile {
 public:
  // Refuses what is not a regular file ("<path>: not a regular file") and a file that does not
  // open or map ("<path>: <reason>").
  static Result<MappedFile> Open(const std::filesystem::path& path);

  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  std::string_view bytes() const { return {data_, size_}; }

 private:
  MappedFile(const char* data, size_t size) : data_(data), size_(size) {}

  const char* data_ = nullptr;  // null for an empty file, which has nothing to map
  size_t size_ = 0;
};

}  // namespace hs
