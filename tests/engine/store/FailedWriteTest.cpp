// Writes that the file refuses, as on a full disk: SQLite really fails them here, since the
// process may not make any file longer than it is (RLIMIT_FSIZE). The values are kept in memory,
// read back, and committed together once a write succeeds again.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "tests/engine/store/StoreTestDir.h"

namespace hs {
namespace {

using testing::StoreFileTest;

// While it lives no file of this process grows: every write past a file's end fails.
class NoFileGrows {
 public:
  NoFileGrows(const std::filesystem::path& wal) {
    getrlimit(RLIMIT_FSIZE, &before_);
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before_;
    limit.rlim_cur = static_cast<rlim_t>(std::filesystem::file_size(wal));
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  }
  ~NoFileGrows() {
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, signal_);
  }
  NoFileGrows(const NoFileGrows&) = delete;
  NoFileGrows& operator=(const NoFileGrows&) = delete;

 private:
  rlimit before_{};
  void (*signal_)(int) = nullptr;
};

class FailedWriteTest : public StoreFileTest {};

TEST_F(FailedWriteTest, AFullDiskKeepsTheValuesAndTheNextWriteSavesThemAll) {
  auto store = OpenStore();
  ASSERT_TRUE(store->SetInt("6Coin_LOCAL", 30).ok());
  {
    NoFileGrows full(file().string() + "-wal");
    Result<void> level = store->Atomically([&] {
      (void)store->SetInt("6Coin_LOCAL", 80);
      (void)store->SetInt("6StagePlayCount_LOCAL", 1);
    });
    ASSERT_FALSE(level.ok());
    EXPECT_NE(level.error().find("kept to be saved later"), std::string::npos) << level.error();
    ASSERT_TRUE(store->unsaved().has_value());
    EXPECT_EQ(store->unsaved()->key, "6Coin_LOCAL");
    EXPECT_NE(store->unsaved()->error.find("disk"), std::string::npos) << store->unsaved()->error;
    // Later writes fail too and are kept with the rest.
    EXPECT_FALSE(store->SetFloat("6AfterPopUp_GaugeGet_Perone_Local", 0.5f).ok());
    EXPECT_EQ(store->GetInt("6Coin_LOCAL", 0), 80);
    EXPECT_EQ(store->GetInt("6StagePlayCount_LOCAL", 0), 1);
    EXPECT_EQ(OpenStore()->GetInt("6Coin_LOCAL", 0), 30);
  }
  ASSERT_TRUE(store->SetInt("1_Sound", 0).ok());
  EXPECT_FALSE(store->unsaved().has_value());
  EXPECT_EQ(store->SavedAgainCount(), 1u);
  auto reread = OpenStore();
  EXPECT_EQ(reread->GetInt("6Coin_LOCAL", 0), 80);
  EXPECT_EQ(reread->GetInt("6StagePlayCount_LOCAL", 0), 1);
  EXPECT_FLOAT_EQ(reread->GetFloat("6AfterPopUp_GaugeGet_Perone_Local", 0.f), 0.5f);
  EXPECT_EQ(reread->GetInt("1_Sound", 1), 0);
}

// A value SQLite refuses as such would fail every later try: it is refused, not kept.
TEST_F(FailedWriteTest, AnUnstorableValueIsRefusedNotKept) {
  auto store = OpenStore();
  EXPECT_FALSE(store->SetFloat("6AfterPopUp_GaugeGet_Perone_Local", std::nanf("")).ok());
  EXPECT_FALSE(store->unsaved().has_value());
  EXPECT_TRUE(store->SetInt("6Coin_LOCAL", 1).ok());
}

}  // namespace
}  // namespace hs
