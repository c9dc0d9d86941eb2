// The game meets trouble with its save while it plays: the file taken away or replaced under it,
// or a disk that takes no more writes. It says so, names the file or the key, keeps what it can
// and never ends such a run with exit 0.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "tests/app/HearthsmithRun.h"

namespace hs::testing {
namespace {

bool Has(const CommandRun& run, const std::string& fragment) {
  return run.output.find(fragment) != std::string::npos;
}

constexpr const char* kBot = "--headless --autoplay --levels 4 --fixed-dt 0.02";

struct LostCase {
  const char* name;
  void (*act)(const std::filesystem::path& file);
  const char* said;
};

const LostCase kLost[] = {
    {"Deleted", [](const std::filesystem::path& file) { std::filesystem::remove(file); }, "was deleted"},
    {"ReplacedByAnOlderCopy",
     [](const std::filesystem::path& file) {
       const std::filesystem::path older = file.parent_path() / "older.sqlite3";
       {
         auto store = std::move(*KeyValueStore::Open(older));
         ASSERT_TRUE(store->SetInt("6Coin_LOCAL", 5).ok());
       }
       std::filesystem::rename(older, file);
     },
     "was replaced by another file"},
};

class LostSaveTest : public CliTest, public ::testing::WithParamInterface<LostCase> {};

// After the first level the file goes; the game stops at once and puts what it had saved back.
TEST_P(LostSaveTest, StopsTheGameAndWritesTheSaveBack) {
  FILE* game = popen(CommandLine(WithDataDir(kBot)).c_str(), "r");
  ASSERT_NE(game, nullptr);
  std::string output;
  char line[4096];
  while (fgets(line, sizeof line, game)) {
    output += line;
    if (std::string(line).starts_with("autoplay: level 1 ")) break;
  }
  ASSERT_NE(output.find("autoplay: level 1 "), std::string::npos) << output;
  GetParam().act(SaveFile());
  CommandRun run = Finish(game);
  run.output = output + run.output;
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_TRUE(Has(run, SaveFile().string() + " " + GetParam().said)) << run.output;
  EXPECT_TRUE(Has(run, "written to a fresh " + SaveFile().string())) << run.output;
  EXPECT_FALSE(Has(run, "autoplay: level 4 ")) << "the game stopped";
  const CommandRun show = WithData("save show");
  EXPECT_TRUE(Has(show, "6StagePlayCount_LOCAL\tint\t")) << show.output;
  EXPECT_FALSE(Has(show, "6Coin_LOCAL\tint\t5\n")) << "the game's own save is at the path";
}

INSTANTIATE_TEST_SUITE_P(Cases, LostSaveTest, ::testing::ValuesIn(kLost),
                         [](const auto& info) { return std::string(info.param.name); });

// No file may grow (a full disk, made real with the file size limit): the bot's run ends at the
// end of the level whose save failed, naming the key and the error, with exit 1.
TEST_F(CliTest, AFullDiskStopsTheBotAtTheEndOfTheLevel) {
  const std::string bot = CommandLine(WithDataDir(kBot));
  const CommandRun run = Finish(popen(("trap '' XFSZ; ulimit -f 64; " + bot).c_str(), "r"));
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_TRUE(Has(run, "hearthsmith: the save store could not write \"")) << run.output;
  EXPECT_TRUE(Has(run, "disk I/O error")) << run.output;
  EXPECT_FALSE(Has(run, "autoplay completed")) << run.output;
  EXPECT_FALSE(Has(run, "autoplay: level 4 ")) << run.output;
}

}  // namespace
}  // namespace hs::testing
