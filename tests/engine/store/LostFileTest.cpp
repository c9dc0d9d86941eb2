// A save file deleted, moved or replaced while the store has it open: the next commit notices,
// says what happened to which file, and what was committed is written to a fresh file at the path.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "tests/engine/store/StoreTestDir.h"

namespace hs {
namespace {

using testing::StoreFileTest;

struct LostCase {
  const char* name;
  void (*act)(const std::filesystem::path& file);
  const char* said;
  bool otherFileKept;  // a file put at the path is moved aside, never overwritten
};

void MakeOlderCopy(const std::filesystem::path& at) {
  auto older = std::move(*KeyValueStore::Open(at));
  ASSERT_TRUE(older->SetInt("6Coin_LOCAL", 5).ok());
}

const LostCase kCases[] = {
    {"Deleted", [](const std::filesystem::path& file) { std::filesystem::remove(file); }, "was deleted",
     false},
    {"FolderDeleted",
     [](const std::filesystem::path& file) { std::filesystem::remove_all(file.parent_path()); },
     "was deleted", false},
    {"MovedAway",
     [](const std::filesystem::path& file) { std::filesystem::rename(file, file.string() + ".moved"); },
     "was moved away", false},
    {"ReplacedByAnOlderCopy",
     [](const std::filesystem::path& file) {
       const std::filesystem::path older = file.parent_path() / "older" / "save.sqlite3";
       MakeOlderCopy(older);
       std::filesystem::rename(older, file);
     },
     "was replaced by another file", true},
};

class LostFileTest : public StoreFileTest, public ::testing::WithParamInterface<LostCase> {};

TEST_P(LostFileTest, IsNoticedAndTheCommittedStateWrittenBack) {
  const LostCase& c = GetParam();
  auto store = OpenStore();
  ASSERT_TRUE(store->SetInt("6Coin_LOCAL", 30).ok());
  ASSERT_TRUE(store->SetInt("6StagePlayCount_LOCAL", 4).ok());
  c.act(file());

  Result<void> written = store->SetInt("6Coin_LOCAL", 40);
  ASSERT_FALSE(written.ok());
  ASSERT_TRUE(store->lostFile().has_value());
  const LostFile& lost = *store->lostFile();
  EXPECT_TRUE(lost.rescued) << lost.message;
  EXPECT_NE(lost.message.find(file().string() + " " + c.said), std::string::npos) << lost.message;
  EXPECT_NE(written.error().find(c.said), std::string::npos) << written.error();
  EXPECT_FALSE(store->SetInt("1_Sound", 0).ok()) << "a store that lost its file takes no more writes";

  // The old file's -wal must not be left to be replayed over the fresh one.
  std::error_code ec;
  const auto walSize = std::filesystem::file_size(file().string() + "-wal", ec);
  EXPECT_TRUE(ec || walSize == 0) << walSize;
  auto fresh = OpenStore();
  EXPECT_EQ(fresh->GetInt("6Coin_LOCAL", 0), 30);
  EXPECT_EQ(fresh->GetInt("6StagePlayCount_LOCAL", 0), 4);
  bool otherKept = false;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".replaced-") == std::string::npos || name.find("-wal") != std::string::npos) continue;
    auto other = std::move(*KeyValueStore::Open(entry.path(), StoreAccess::ReadOnly));
    otherKept = other->GetInt("6Coin_LOCAL", 0) == 5;
    EXPECT_NE(lost.message.find(entry.path().string()), std::string::npos) << lost.message;
  }
  EXPECT_EQ(otherKept, c.otherFileKept);
}

// Between writes, CheckFile finds the same.
TEST_P(LostFileTest, IsNoticedBetweenWrites) {
  auto store = OpenStore();
  ASSERT_TRUE(store->SetInt("6Coin_LOCAL", 30).ok());
  EXPECT_TRUE(store->CheckFile().ok());
  GetParam().act(file());
  EXPECT_FALSE(store->CheckFile().ok());
  EXPECT_EQ(OpenStore()->GetInt("6Coin_LOCAL", 0), 30);
}

INSTANTIATE_TEST_SUITE_P(Cases, LostFileTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hs
