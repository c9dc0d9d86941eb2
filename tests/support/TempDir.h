#pragma once
// A fresh folder in the system temp folder, removed with everything in it when the holder goes,
// also when an assertion ends the test early.
//
//   testing::TempDir dir("hs-items");
//   Write(dir.path() / "save.sqlite3");

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

namespace hs::testing {

class TempDir {
 public:
  explicit TempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()))
      path_ = pattern;
    else
      ADD_FAILURE() << "cannot make a temp folder " << pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace hs::testing
