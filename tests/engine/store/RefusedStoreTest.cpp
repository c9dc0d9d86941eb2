// A valid store that cannot be used right now (locked, read-only, from a newer version) is refused
// with a message naming the file and the cause; the file stays where it is with every value.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "tests/engine/store/StoreTestDir.h"
#include "tests/engine/store/StoreTestTools.h"

namespace hs {
namespace {

using testing::HeldLock;
using testing::TempDirTest;

// Success gives an empty string, which contains no reason, so a store that opens when it should be
// refused fails the test.
std::string OpenError(const std::filesystem::path& file, StoreAccess access = StoreAccess::ReadWrite) {
  Result<std::unique_ptr<KeyValueStore>> opened = KeyValueStore::Open(file, access);
  return opened ? std::string() : opened.error();
}

// For a condition that must hold during Open itself, such as a lock, nothing is prepared in
// advance.
void NoChange(const std::filesystem::path&) {}
void MarkNewerVersion(const std::filesystem::path& file) { testing::RawSql(file, "PRAGMA user_version = 2"); }

// A case works in two steps: setUp changes the file before its bytes are recorded, then open tries
// the store and returns the error. Both are plain function pointers, so the lambdas can capture
// nothing.
struct RefusalCase {
  const char* name;
  void (*setUp)(const std::filesystem::path& file);
  std::string (*open)(const std::filesystem::path& file);  // the Open error, empty on success
  const char* reason;                                      // fragment of the error
};

const RefusalCase kCases[] = {
    {"LockedByAnotherConnection", NoChange,
     [](const std::filesystem::path& file) {
       // The lock lives until OpenError has returned and is gone before the test reads the file's
       // bytes, which would otherwise drop it.
       HeldLock lock(file, HeldLock::Exclusive);
       return OpenError(file);
     },
     "locked by another process"},
    {"ReadOnlyFile", testing::MakeReadOnly,
     [](const std::filesystem::path& file) {
       // Root may write to a 0444 file, so Open runs in a child process without those rights, and
       // its error comes back as text.
       return testing::RunUnprivileged([&] { return OpenError(file); });
     },
     "read-only"},
    {"NewerVersion", MarkNewerVersion, [](const std::filesystem::path& file) { return OpenError(file); },
     "written by a newer version of Hearthsmith (store version 2"},
    {"NewerVersionOnlyRead", MarkNewerVersion,
     [](const std::filesystem::path& file) { return OpenError(file, StoreAccess::ReadOnly); },
     "store version 2"},
};

class RefusedStoreTest : public TempDirTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedStoreTest, IsReportedAndKeptWithEveryValue) {
  // The store is filled and closed first, so both values are in the file when setUp changes it.
  const std::filesystem::path file = dir / "save.sqlite3";
  {
    auto store = std::move(*KeyValueStore::Open(file));
    ASSERT_TRUE(store->SetInt("6Coin_LOCAL", 30).ok());
    ASSERT_TRUE(store->SetString("name", "검").ok());
  }
  GetParam().setUp(file);
  // Recorded after setUp, so a difference later can come only from the refused Open.
  const std::string before = testing::FileBytes(file);

  const std::string error = GetParam().open(file);
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  EXPECT_NE(error.find("left as it is"), std::string::npos) << error;

  EXPECT_TRUE(testing::AsideFiles(dir).empty());
  // Comparing inside EXPECT_TRUE keeps the raw database bytes out of the failure message.
  EXPECT_TRUE(testing::FileBytes(file) == before) << "the file changed";
  // Lifting the condition shows every value was kept.
  std::filesystem::permissions(file,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // Turns version 2 back into 1. The permissions had to be restored first, as this writes to the
  // file.
  testing::RawSql(file, "PRAGMA user_version = 1");
  auto store = std::move(*KeyValueStore::Open(file));
  EXPECT_EQ(store->GetInt("6Coin_LOCAL", 0), 30);
  EXPECT_EQ(store->GetString("name", ""), "검");
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedStoreTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A store that cannot be written can still be listed: read-only access opens it read-only.
using ReadOnlyStoreTest = TempDirTest;

TEST_F(ReadOnlyStoreTest, ReadOnlyFileIsListedThroughReadOnlyAccess) {
  const std::filesystem::path file = dir / "save.sqlite3";
  // The temporary store closes at the end of this statement, before the file becomes read-only.
  ASSERT_TRUE((*KeyValueStore::Open(file))->SetInt("6Coin_LOCAL", 30).ok());
  testing::MakeReadOnly(file);
  // Errors are returned as text too, so a failure in the child appears in the comparison below
  // instead of the listing.
  const std::string listing = testing::RunUnprivileged([&]() -> std::string {
    Result<std::unique_ptr<KeyValueStore>> opened = KeyValueStore::Open(file, StoreAccess::ReadOnly);
    if (!opened) return opened.error();
    Result<std::vector<StoreEntry>> entries = (*opened)->Entries();
    if (!entries) return entries.error();
    std::string text;
    for (const StoreEntry& e : *entries) text += e.key + "=" + std::to_string(std::get<int>(e.value)) + ";";
    return text;
  });
  EXPECT_EQ(listing, "6Coin_LOCAL=30;");
}

}  // namespace
}  // namespace hs
