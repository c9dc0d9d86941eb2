#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "tests/engine/store/StoreTestDir.h"
#include "tests/engine/store/StoreTestTools.h"

namespace hs {
namespace {

using testing::HeldLock;
using testing::RawSql;
using testing::StoreFileTest;

class KeyValueStoreTest : public StoreFileTest {
 protected:
  std::vector<std::filesystem::path> AsideFiles() const { return testing::AsideFiles(dir); }
};

// Neither "a" nor "b" exists beforehand, so Open has to create both folders.
TEST_F(KeyValueStoreTest, MissingFileStartsEmptyInANewFolder) {
  Result<std::unique_ptr<KeyValueStore>> opened = KeyValueStore::Open(dir / "a" / "b" / "s.db");
  ASSERT_TRUE(opened.ok()) << opened.error();
  EXPECT_TRUE((*opened)->Entries()->empty());
  EXPECT_EQ((*opened)->GetInt("6Coin_LOCAL", 7), 7);
}

TEST_F(KeyValueStoreTest, ValuesSurviveReopenWithTheirTypes) {
  {
    auto store = OpenStore();
    ASSERT_TRUE(store->SetInt("6Coin_LOCAL", -42).ok());
    ASSERT_TRUE(store->SetFloat("6AfterPopUp_GaugeGet_Perone_Local", 0.375f).ok());
    ASSERT_TRUE(store->SetString("name", "검 ' \"; DROP TABLE kv; --").ok());
    ASSERT_TRUE(store->SetInt("6Coin_LOCAL", 12).ok());  // overwrite
  }
  // The first store was closed at the end of the block, so these values are read back from disk.
  auto store = OpenStore();
  EXPECT_EQ(store->GetInt("6Coin_LOCAL", 0), 12);
  EXPECT_FLOAT_EQ(store->GetFloat("6AfterPopUp_GaugeGet_Perone_Local", 0), 0.375f);
  EXPECT_EQ(store->GetString("name", ""), "검 ' \"; DROP TABLE kv; --");
  // The overwrite leaves three entries, not four. They come sorted by key bytes: "6A" before "6C",
  // and digits before "name".
  std::vector<StoreEntry> entries = store->Entries().value();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "6AfterPopUp_GaugeGet_Perone_Local");
  EXPECT_EQ(entries[0].type(), StoreValueType::Float);
  EXPECT_EQ(entries[1].type(), StoreValueType::Int);
  EXPECT_EQ(entries[2].type(), StoreValueType::String);
}

// Keys are bound, never spliced: a key that is SQL text is just a key.
TEST_F(KeyValueStoreTest, KeysWithSqlTextAreOrdinaryKeys) {
  auto store = OpenStore();
  const std::string evil = "x'); DELETE FROM kv; --";
  ASSERT_TRUE(store->SetInt("keep", 1).ok());
  ASSERT_TRUE(store->SetInt(evil, 2).ok());
  EXPECT_EQ(store->GetInt(evil, 0), 2);
  // Had the key been spliced into the statement, its DELETE would have emptied the table and this
  // would read 0.
  EXPECT_EQ(store->GetInt("keep", 0), 1);
  ASSERT_TRUE(store->Delete(evil).ok());
  EXPECT_FALSE(store->HasKey(evil));
  EXPECT_TRUE(store->HasKey("keep"));
}

// And says so, once per key, naming the key, the stored type and the value.
TEST_F(KeyValueStoreTest, WrongTypeReadsAsFallbackWithOneWarningPerKey) {
  auto store = OpenStore();
  ASSERT_TRUE(store->SetString("6Coin_LOCAL", "1234").ok());
  ASSERT_TRUE(store->SetInt("f", 3).ok());
  LogCapture log;
  EXPECT_EQ(store->GetInt("6Coin_LOCAL", 5), 5);
  EXPECT_EQ(store->GetInt("6Coin_LOCAL", 5), 5);
  EXPECT_FLOAT_EQ(store->GetFloat("f", 0.5f), 0.5f);
  EXPECT_EQ(store->GetString("f", "none"), "none");
  EXPECT_EQ(log.Matching("\"6Coin_LOCAL\" holds the string \"1234\" where an int is read").size(), 1u);
  EXPECT_EQ(log.Matching("\"f\" holds the int 3 where a").size(), 1u);
}

TEST_F(KeyValueStoreTest, DeleteAllEmptiesTheStore) {
  auto store = OpenStore();
  ASSERT_TRUE(store->SetInt("a", 1).ok());
  ASSERT_TRUE(store->SetInt("b", 2).ok());
  ASSERT_TRUE(store->DeleteAll().ok());
  EXPECT_TRUE(store->Entries()->empty());
}

// A second connection (the `save` command while the game runs) sees writes at once.
TEST_F(KeyValueStoreTest, ReadsSeeWritesOfAnotherConnection) {
  auto game = OpenStore();
  auto tool = OpenStore();
  // Reading before the other connection writes matters: a cached value or a read transaction left
  // open would make the second read return 0 again.
  EXPECT_EQ(game->GetInt("6Coin_LOCAL", 0), 0);
  ASSERT_TRUE(tool->SetInt("6Coin_LOCAL", 900).ok());
  EXPECT_EQ(game->GetInt("6Coin_LOCAL", 0), 900);
}

void WriteText(const std::filesystem::path& p) { std::ofstream(p) << "coins=30\n"; }
void WriteTruncatedHeader(const std::filesystem::path& p) {
  // The length is passed because the text holds a NUL, at which a plain C string would end after
  // 15 characters. 18 bytes are far short of SQLite's 100-byte header.
  std::ofstream(p, std::ios::binary) << std::string("SQLite format 3\0\x10\x00", 18);
}
// A sound SQLite database with a table of its own and no application id, so it must be turned down
// for what it holds, not for damage.
void WriteForeignDatabase(const std::filesystem::path& p) {
  sqlite3* db = nullptr;
  sqlite3_open(p.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE notes(t TEXT); INSERT INTO notes VALUES('hi');", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

void WriteDirectory(const std::filesystem::path& p) { std::filesystem::create_directory(p); }

// Our application id over a kv table our statements cannot use (no primary key on the key).
void WriteOtherKvLayout(const std::filesystem::path& p) {
  RawSql(p,
         "CREATE TABLE kv(key integer, value blob); INSERT INTO kv VALUES(1, x'00');"
         "PRAGMA application_id = 1213418326; PRAGMA user_version = 1;");
}

// Our application id without a store version: a store never has it, creation sets both at once.
void WriteUnversioned(const std::filesystem::path& p) {
  RawSql(p,
         "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL); PRAGMA application_id = "
         "1213418326;");
}

struct BadFileCase {
  const char* name;
  void (*write)(const std::filesystem::path&);
  const char* reason;  // fragment of the logged reason
};

class KeyValueStoreBadFileTest : public KeyValueStoreTest,
                                 public ::testing::WithParamInterface<BadFileCase> {};

// A folder has no bytes to read, so a fixed text stands for it; the comparison then shows that the
// moved item is still a folder.
std::string ReadAll(const std::filesystem::path& p) {
  if (std::filesystem::is_directory(p)) return "(a folder)";
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The content is read before Open can move it, and the log capture starts before Open so that it
// sees the report.
TEST_P(KeyValueStoreBadFileTest, IsMovedAsideReportedAndReplaced) {
  const BadFileCase& c = GetParam();
  c.write(file());
  const std::string original = ReadAll(file());
  LogCapture log;
  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->Entries()->empty());
  // Written before the moved file is compared, so a write that landed in the old file would show
  // up as a difference.
  ASSERT_TRUE(store->SetInt("6Coin_LOCAL", 1).ok());

  std::vector<std::filesystem::path> aside = AsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadAll(aside[0]), original) << "the bad file must be kept byte for byte";
  EXPECT_TRUE(log.Contains(LogLevel::Error, file().string())) << "the path is reported";
  EXPECT_TRUE(log.Contains(LogLevel::Error, aside[0].string()));
  EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason));
}

// "Unversioned" expects version 0, SQLite's user_version when none was set. The shorter fragment
// of "OtherKvLayout" does not check the version. The names become test names, so they may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyValueStoreBadFileTest,
    ::testing::Values(BadFileCase{"Text", WriteText, "not a database"},
                      BadFileCase{"TruncatedHeader", WriteTruncatedHeader, "not a database"},
                      BadFileCase{"Directory", WriteDirectory, "a folder, not a file"},
                      BadFileCase{"ForeignDatabase", WriteForeignDatabase, "not a Hearthsmith save store"},
                      BadFileCase{"OtherKvLayout", WriteOtherKvLayout, "a store of another layout"},
                      BadFileCase{"Unversioned", WriteUnversioned,
                                  "a store of another layout (store version 0)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyValueStoreTest, CorruptPagesAreCaughtByTheIntegrityCheck) {
  {
    auto store = OpenStore();
    // 400 values of 200 bytes take over 80,000 bytes, so the table spans many pages and the
    // overwrite below falls well inside the file.
    for (int i = 0; i < 400; ++i)
      ASSERT_TRUE(store->SetString("key" + std::to_string(i), std::string(200, 'x')).ok());
  }
  // Checkpointed on close; scribble over the second page, the table's root.
  std::fstream f(file(), std::ios::in | std::ios::out | std::ios::binary);
  // The first 4096 bytes stay intact, so the file still begins as a proper SQLite database and the
  // damage lies in the table itself.
  f.seekp(4096);
  std::string junk(4096, '\xAB');
  f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  // Closing flushes the junk to the file before the store opens it.
  f.close();

  LogCapture log;
  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_EQ(AsideFiles().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "moved it to"));
  EXPECT_TRUE(store->Entries()->empty());
}

// No store can be made where the folder cannot exist: an error naming the path, nothing moved.
TEST_F(KeyValueStoreTest, ImpossibleFolderIsAnErrorNamingThePath) {
  { std::ofstream(dir / "plain-file") << "x"; }
  // A plain file stands where the path needs a folder, so the folder cannot be created.
  const std::filesystem::path target = dir / "plain-file" / "save.sqlite3";
  Result<std::unique_ptr<KeyValueStore>> opened = KeyValueStore::Open(target);
  ASSERT_FALSE(opened.ok());
  EXPECT_NE(opened.error().find(target.string()), std::string::npos) << opened.error();
  EXPECT_EQ(ReadAll(dir / "plain-file"), "x");
}

// Whatever bytes a key or a string holds come back whole: NUL bytes in keys, bytes that are not UTF-8.
TEST_F(KeyValueStoreTest, KeysAndStringsKeepEveryByte) {
  // With its length given, the key keeps all 3 bytes. Cut at the NUL it would be "a", the same as
  // the next key, and one value would overwrite the other.
  const std::string nulKey("a\0b", 3);
  // 0xff never occurs in UTF-8, and the final 0xc3 starts a sequence that has no second byte.
  const std::string notUtf8 = "\xff\xfe caf\xc3";
  {
    auto store = OpenStore();
    ASSERT_TRUE(store->SetInt(nulKey, 1).ok());
    ASSERT_TRUE(store->SetInt("a", 2).ok());
    ASSERT_TRUE(store->SetString("bytes", notUtf8).ok());
  }
  auto store = OpenStore();
  EXPECT_EQ(store->GetInt(nulKey, 0), 1);
  EXPECT_EQ(store->GetString("bytes", ""), notUtf8);
  std::vector<StoreEntry> entries = store->Entries().value();
  ASSERT_EQ(entries.size(), 3u);
  // A key that is a prefix of another sorts first, so "a" comes before "a\0b", and "bytes" comes
  // last.
  EXPECT_EQ(entries[0].key, "a");
  EXPECT_EQ(entries[1].key, nulKey) << "the key is cut at its NUL byte";
  EXPECT_EQ(std::get<std::string>(entries[2].value), notUtf8);
}

// Another tool may store a 64-bit integer: the game reads it as missing, the listing still shows it.
TEST_F(KeyValueStoreTest, IntegerOutsideTheIntRangeIsListedButReadsAsMissing) {
  // Opening creates the kv table that the raw INSERT needs; reset closes this connection before
  // the insert runs.
  OpenStore().reset();
  RawSql(file(),
         "INSERT INTO kv VALUES ('6Coin_LOCAL', 5000000000), ('low', -2147483649), ('edge', 2147483647)");
  auto store = OpenStore();
  EXPECT_EQ(store->GetInt("6Coin_LOCAL", 7), 7);
  std::vector<StoreEntry> entries = store->Entries().value();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(std::get<OutOfRangeInt>(entries[0].value).value, 5000000000);
  EXPECT_EQ(entries[0].type(), StoreValueType::Int);
  // "edge" holds 2147483647, the largest int, and stays a plain int; "low" is one below the
  // smallest int, so it is listed as out of range.
  EXPECT_EQ(std::get<int>(entries[1].value), 2147483647);
  EXPECT_EQ(std::get<OutOfRangeInt>(entries[2].value).value, -2147483649);
}

// A store another process is writing to opens and reads; a write waits, then fails loudly, is
// counted, and changes nothing.
// The failed value is kept in memory, not lost: reads give it back and the next write commits it.
TEST_F(KeyValueStoreTest, WriteWhileAnotherProcessWritesFailsAfterWaitingAndIsKept) {
  ASSERT_TRUE(OpenStore()->SetInt("6Coin_LOCAL", 30).ok());
  auto store = OpenStore();
  {
    HeldLock lock(file(), HeldLock::Write);
    EXPECT_EQ(store->GetInt("6Coin_LOCAL", 0), 30);
    Result<void> written = store->SetInt("6Coin_LOCAL", 99);
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.error().find("database is locked"), std::string::npos) << written.error();
    EXPECT_EQ(store->FailedWriteCount(), 1u);
    ASSERT_TRUE(store->unsaved().has_value());
    EXPECT_EQ(store->unsaved()->key, "6Coin_LOCAL");
  }
  EXPECT_EQ(store->GetInt("6Coin_LOCAL", 0), 99);
  EXPECT_EQ(OpenStore()->GetInt("6Coin_LOCAL", 0), 30);
  ASSERT_TRUE(store->SetInt("6StagePlayCount_LOCAL", 1).ok());
  EXPECT_FALSE(store->unsaved().has_value());
  EXPECT_EQ(store->SavedAgainCount(), 1u);
  EXPECT_EQ(OpenStore()->GetInt("6Coin_LOCAL", 0), 99);
  EXPECT_EQ(store->FailedWriteCount(), 1u);
}

// Read-only access never creates or changes a file: a missing one reads as empty and refuses writes.
TEST_F(KeyValueStoreTest, ReadOnlyAccessToAMissingFileIsEmptyAndCreatesNothing) {
  Result<std::unique_ptr<KeyValueStore>> opened = KeyValueStore::Open(file(), StoreAccess::ReadOnly);
  ASSERT_TRUE(opened.ok()) << opened.error();
  EXPECT_TRUE((*opened)->Entries()->empty());
  EXPECT_FALSE((*opened)->SetInt("6Coin_LOCAL", 1).ok());
  // Checked after the listing and the refused write, so neither of them may have created the file.
  EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(KeyValueStoreTest, SaveStoreUsesTheDataDirectory) {
  ASSERT_TRUE(SaveStore::UseDataDirectory(dir).ok());
  ASSERT_TRUE(SaveStore::Get().SetInt("6Coin_LOCAL", 3).ok());
  EXPECT_EQ(SaveStore::Get().path(), dir / "save.sqlite3");
  // A second connection reads the value while the shared store is still open.
  auto again = OpenStore();
  EXPECT_EQ(again->GetInt("6Coin_LOCAL", 0), 3);
  // SaveStore is shared by the whole process; this takes it off the temporary folder before
  // TearDown removes that folder.
  SaveStore::UseInMemory();
}

}  // namespace
}  // namespace hs
