// The save file as a support engineer meets it through the binary: a store that is locked,
// read-only, newer or of another layout, odd stored values, and commands racing on a new folder.
// A failed write always means a non-zero exit, and a store that is not proven bad is never moved.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/HearthsmithRun.h"
#include "tests/engine/store/StoreTestTools.h"

namespace hs::testing {
namespace {

bool Has(const CommandRun& run, const std::string& fragment) {
  return run.output.find(fragment) != std::string::npos;
}

class SaveFileCliTest : public CliTest {
 protected:
  // A store holding 30 coins, as a player's would.
  void MakeStore() { ASSERT_EQ(WithData("save set 6Coin_LOCAL 30 --type int").exitCode, 0); }
  void ExpectCoinsKept() {
    EXPECT_TRUE(AsideFiles(dataDir).empty());
    const CommandRun show = WithData("save show");
    EXPECT_TRUE(Has(show, "6Coin_LOCAL\tint\t30\n")) << show.output;
  }
};

TEST_F(SaveFileCliTest, EveryWritingCommandFailsWhileAnotherProcessWrites) {
  MakeStore();
  {
    HeldLock lock(SaveFile(), HeldLock::Write);
    const std::vector<std::string> writers = {"save set 6Coin_LOCAL 99 --type int", "save reset",
                                              "dev coins 99", "dev own-all true"};
    std::vector<std::string> args;
    for (const std::string& w : writers) args.push_back(WithDataDir(w));
    const std::vector<CommandRun> runs = HearthsmithAtOnce(args);
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].exitCode, 1) << writers[i] << "\n" << runs[i].output;
      EXPECT_TRUE(Has(runs[i], "database is locked")) << writers[i] << "\n" << runs[i].output;
    }
    const CommandRun show = WithData("save show");  // readers are not blocked by a writer
    EXPECT_EQ(show.exitCode, 0) << show.output;
    EXPECT_TRUE(Has(show, "6Coin_LOCAL\tint\t30\n")) << show.output;
  }
  ExpectCoinsKept();
  EXPECT_FALSE(Has(WithData("save show"), "_IsOwned")) << "own-all wrote nothing";
}

TEST_F(SaveFileCliTest, StoreLockedByAnotherProcessIsReportedAndKept) {
  MakeStore();
  const std::string before = FileBytes(SaveFile());  // not while locked: a close drops the process's locks
  {
    HeldLock lock(SaveFile(), HeldLock::Exclusive);
    const std::vector<CommandRun> runs =
        HearthsmithAtOnce({WithDataDir("save show"), WithDataDir("save set k 1 --type int"),
                           WithDataDir("--headless --frames 5")});
    for (const CommandRun& run : runs) {
      EXPECT_EQ(run.exitCode, 1) << run.output;
      EXPECT_TRUE(Has(run, "locked by another process")) << run.output;
      EXPECT_TRUE(Has(run, SaveFile().string())) << run.output;
    }
  }
  EXPECT_TRUE(FileBytes(SaveFile()) == before);
  ExpectCoinsKept();
}

// A read-only mount: SQLite cannot make the -shm a WAL store is read with, so it is read immutable.
TEST_F(SaveFileCliTest, StoreInAReadOnlyFolderIsListed) {
  MakeStore();
  namespace fs = std::filesystem;
  fs::permissions(SaveFile(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dataDir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const CommandRun show = HearthsmithUnprivileged(WithDataDir("save show"));
  fs::permissions(dataDir, fs::perms::all);
  EXPECT_EQ(show.exitCode, 0) << show.output;
  EXPECT_TRUE(Has(show, "6Coin_LOCAL\tint\t30\n")) << show.output;
}

TEST_F(SaveFileCliTest, ReadOnlyStoreIsListedButNotWritten) {
  MakeStore();
  MakeReadOnly(SaveFile());
  const std::string before = FileBytes(SaveFile());
  const CommandRun show = HearthsmithUnprivileged(WithDataDir("save show"));
  EXPECT_EQ(show.exitCode, 0) << show.output;
  EXPECT_TRUE(Has(show, "6Coin_LOCAL\tint\t30\n")) << show.output;
  for (const char* writer : {"save set 6Coin_LOCAL 99 --type int", "dev coins 99"}) {
    const CommandRun run = HearthsmithUnprivileged(WithDataDir(writer));
    EXPECT_EQ(run.exitCode, 1) << writer << "\n" << run.output;
    EXPECT_TRUE(Has(run, "read-only")) << writer << "\n" << run.output;
  }
  EXPECT_TRUE(FileBytes(SaveFile()) == before);
  ExpectCoinsKept();
}

TEST_F(SaveFileCliTest, NewerVersionsStoreIsRefusedNamedAndKept) {
  MakeStore();
  RawSql(SaveFile(), "PRAGMA user_version = 2");
  const std::string before = FileBytes(SaveFile());
  for (const char* args : {"save show", "save set k 1 --type int", "--headless --frames 5"}) {
    const CommandRun run = WithData(args);
    EXPECT_EQ(run.exitCode, 1) << args << "\n" << run.output;
    EXPECT_TRUE(Has(run, "written by a newer version of Hearthsmith (store version 2")) << run.output;
  }
  EXPECT_TRUE(FileBytes(SaveFile()) == before);
  EXPECT_TRUE(AsideFiles(dataDir).empty());
}

// Another program's kv table under our application id: listing reports it and keeps it; the game
// or a writing command moves it aside and starts a fresh store.
TEST_F(SaveFileCliTest, StoreOfAnotherLayoutIsReportedAsSuch) {
  std::filesystem::create_directories(dataDir);
  RawSql(SaveFile(),
         "CREATE TABLE kv(key integer, value blob); PRAGMA application_id = 1213418326; PRAGMA user_version "
         "= 1");
  const CommandRun show = WithData("save show");
  EXPECT_EQ(show.exitCode, 1) << show.output;
  EXPECT_TRUE(Has(show, "a store of another layout")) << show.output;
  EXPECT_TRUE(AsideFiles(dataDir).empty());

  const CommandRun set = WithData("save set 6Coin_LOCAL 30 --type int");
  EXPECT_EQ(set.exitCode, 0) << set.output;
  EXPECT_TRUE(Has(set, "a store of another layout")) << set.output;
  EXPECT_TRUE(Has(set, "moved it to")) << set.output;
  EXPECT_EQ(AsideFiles(dataDir).size(), 1u);
}

TEST_F(SaveFileCliTest, StringOfBytesThatAreNotUtf8IsStoredAndShownEscaped) {
  const CommandRun set = WithData("save set name 'caf\xc3 \xff' --type string");
  EXPECT_EQ(set.exitCode, 0) << set.output;
  EXPECT_TRUE(Has(set, "name\tstring\t\"caf\\xc3 \\xff\"\n")) << set.output;
  const CommandRun show = WithData("save show");
  EXPECT_EQ(show.exitCode, 0) << show.output;
  EXPECT_TRUE(Has(show, "name\tstring\t\"caf\\xc3 \\xff\"\n")) << show.output;
}

TEST_F(SaveFileCliTest, IntegerOutsideTheIntRangeIsShownWithANote) {
  MakeStore();
  RawSql(SaveFile(), "UPDATE kv SET value = 5000000000 WHERE key = '6Coin_LOCAL'");
  const CommandRun show = WithData("save show");
  EXPECT_EQ(show.exitCode, 0) << show.output;
  EXPECT_TRUE(Has(show, "6Coin_LOCAL\tint\t5000000000\t(outside the 32-bit range")) << show.output;
}

// Two commands started at once on an empty data folder both land in the one store.
TEST_F(SaveFileCliTest, CommandsRacingOnAnEmptyFolderBothLand) {
  for (int round = 0; round < 20; ++round) {
    std::filesystem::remove_all(dataDir);
    const std::vector<CommandRun> runs =
        HearthsmithAtOnce({WithDataDir("save set a 1 --type int"), WithDataDir("save set b 2 --type int")});
    for (const CommandRun& run : runs) ASSERT_EQ(run.exitCode, 0) << "round " << round << ": " << run.output;
    const CommandRun show = WithData("save show");
    ASSERT_TRUE(Has(show, "a\tint\t1\n") && Has(show, "b\tint\t2\n"))
        << "round " << round << ": " << show.output;
    ASSERT_TRUE(AsideFiles(dataDir).empty()) << "round " << round;
  }
}

// A value of another type than the game keeps would read as missing and be overwritten: the game
// does not start, says per key how to fix it, and leaves the store as it is.
struct WrongTypeCase {
  const char* set;   // the `save set` arguments that make it
  const char* said;  // what the refusal says about it
  const char* fix;   // the `save set` line it proposes
};

const WrongTypeCase kWrongTypes[] = {
    {"6Coin_LOCAL 1234 --type string", "6Coin_LOCAL holds the string \"1234\" where the game keeps an int",
     "save set 6Coin_LOCAL 1234 --type int"},
    {"6StagePlayCount_LOCAL 7 --type float",
     "6StagePlayCount_LOCAL holds the float 7 where the game keeps an int",
     "save set 6StagePlayCount_LOCAL 7 --type int"},
    {"6_SwordSet_3_IsOwned yes --type string", "6_SwordSet_3_IsOwned holds the string \"yes\"",
     "save set 6_SwordSet_3_IsOwned VALUE --type int"},
    {"6AfterPopUp_GaugeGet_Perone_Local 1 --type int", "holds the int 1 where the game keeps a float",
     "save set 6AfterPopUp_GaugeGet_Perone_Local 1 --type float"},
};

class WrongTypeTest : public SaveFileCliTest, public ::testing::WithParamInterface<WrongTypeCase> {};

TEST_P(WrongTypeTest, StopsTheGameNamingKeyTypeValueAndTheFix) {
  ASSERT_EQ(WithData(std::string("save set ") + GetParam().set).exitCode, 0);
  const std::string before = WithData("save show").output;
  const CommandRun game = WithData("--headless --frames 3");
  EXPECT_EQ(game.exitCode, 1) << game.output;
  EXPECT_TRUE(Has(game, GetParam().said)) << game.output;
  EXPECT_TRUE(Has(game, GetParam().fix)) << game.output;
  EXPECT_TRUE(Has(game, SaveFile().string())) << game.output;
  EXPECT_EQ(WithData("save show").output, before);
}

INSTANTIATE_TEST_SUITE_P(Values, WrongTypeTest, ::testing::ValuesIn(kWrongTypes));

// Another path to the same store file meets the game's claim on it and is refused.
struct OtherPathCase {
  const char* name;
  // Makes the other data folder from the first; returns it.
  std::filesystem::path (*make)(const std::filesystem::path& dataDir);
};

const OtherPathCase kOtherPaths[] = {
    {"SymlinkedSaveFile",
     [](const std::filesystem::path& dataDir) {
       const std::filesystem::path other = dataDir.string() + "-other";
       std::filesystem::create_directories(other);
       std::filesystem::create_symlink(dataDir / "save.sqlite3", other / "save.sqlite3");
       return other;
     }},
    {"SymlinkedFolder",
     [](const std::filesystem::path& dataDir) {
       const std::filesystem::path other = dataDir.string() + "-other";
       std::filesystem::create_directory_symlink(dataDir, other);
       return other;
     }},
    {"DotDotPath",
     [](const std::filesystem::path& dataDir) {
       std::filesystem::create_directories(dataDir / "sub");
       return dataDir / "sub" / "..";
     }},
};

class SaveClaimPathTest : public SaveFileCliTest, public ::testing::WithParamInterface<OtherPathCase> {};

TEST_P(SaveClaimPathTest, MeetsTheGamesClaim) {
  MakeStore();
  const std::filesystem::path other = GetParam().make(dataDir);
  const std::vector<CommandRun> runs = HearthsmithAtOnce(
      {WithDataDir("--headless --frames 3000"), "--headless --frames 3000 --data-dir " + other.string()});
  std::filesystem::remove_all(dataDir.string() + "-other");
  int refused = 0;
  for (const CommandRun& run : runs)
    refused += run.exitCode == 1 && Has(run, "in use by another Hearthsmith game");
  EXPECT_EQ(refused, 1) << runs[0].output << "\n---\n" << runs[1].output;
}

INSTANTIATE_TEST_SUITE_P(Paths, SaveClaimPathTest, ::testing::ValuesIn(kOtherPaths),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hs::testing
