/*
 * Maps files written into a temporary directory of the process and compares the mapped bytes with
 * what was written, also after another file is renamed over the mapped one. It then checks that
 * paths which are not regular files come back as errors instead of mappings. The fixture makes the
 * directory before each test and removes it with all its contents afterwards.
 */
#include "engine/core/MappedFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace hs {
namespace {

class MappedFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("hs-mapped-file-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
    // The stream is a temporary, destroyed at the end of this statement, so the bytes are flushed
    // and the file closed before a caller maps the path.
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
  }
  std::filesystem::path dir;
};

TEST_F(MappedFileTest, GivesTheFileBytesAndKeepsThemWhenTheFileIsReplaced) {
  // The length 9 keeps the zero byte; without it the string would end at "head".
  const std::string bytes("head\0tail", 9);
  const std::filesystem::path file = Write("a.bin", bytes);
  Result<MappedFile> mapped = MappedFile::Open(file);
  ASSERT_TRUE(mapped) << mapped.error();
  EXPECT_EQ(mapped->bytes(), bytes);
  // Written beside and renamed over it, as the bake and package updates do.
  std::filesystem::rename(Write("b.bin", "other"), file);
  EXPECT_EQ(mapped->bytes(), bytes);
  MappedFile moved = std::move(*mapped);
  EXPECT_EQ(moved.bytes(), bytes);

  Result<MappedFile> empty = MappedFile::Open(Write("empty.bin", ""));
  ASSERT_TRUE(empty) << empty.error();
  EXPECT_TRUE(empty->bytes().empty());
}

// A FIFO would block a plain open until someone writes; it must be refused at once.
TEST_F(MappedFileTest, RefusesWhatIsNotARegularFileNamingIt) {
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  const struct {
    std::filesystem::path path;
    const char* reason;
  } cases[] = {
      {dir, "not a regular file"},
      {dir / "pipe", "not a regular file"},
      {dir / "missing", "No such file"},
  };
  for (const auto& c : cases) {
    Result<MappedFile> mapped = MappedFile::Open(c.path);
    ASSERT_FALSE(mapped) << c.path;
    // A search limited to position 0 matches only at the start, so the message must open with the
    // path.
    EXPECT_EQ(mapped.error().rfind(c.path.string() + ": ", 0), 0u) << mapped.error();
    EXPECT_NE(mapped.error().find(c.reason), std::string::npos) << mapped.error();
  }
}

}  // namespace
}  // namespace hs
