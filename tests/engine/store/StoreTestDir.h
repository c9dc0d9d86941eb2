#pragma once
// A fresh temporary folder per test, removed afterwards; and one with a save file in it.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace hs::testing {

class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "hs-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::filesystem::path dir;
};

class StoreFileTest : public TempDirTest {
 protected:
  std::filesystem::path file() const { return dir / "save.sqlite3"; }
  // The store on file(); null, with the test failed, when it cannot be opened.
  std::unique_ptr<KeyValueStore> OpenStore() {
    Result<std::unique_ptr<KeyValueStore>> opened = KeyValueStore::Open(file());
    EXPECT_TRUE(opened.ok()) << opened.error();
    return opened ? std::move(*opened) : nullptr;
  }
};

}  // namespace hs::testing
