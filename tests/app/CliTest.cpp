// The hearthsmith binary as a user runs it: options, the headless game, the support commands.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/model/SwordSetBakeStore.h"
#include "tests/app/HearthsmithRun.h"

namespace {

using hs::testing::CliTest;
using hs::testing::CommandRun;
using hs::testing::Hearthsmith;

// Exit code 2 stands for refused options or input files; the tests below expect 3 from an autoplay
// run that falls short and 1 from a game that cannot start on its stored bake.
TEST_F(CliTest, BadOptionsAreRefusedWithTheUsage) {
  // WithData appends --data-dir and its path, so an option listed here without its value, such as
  // --msaa, is followed by another option and not by the end of the command line.
  const char* bad[] = {"--frames",
                       "--frames -3",
                       "--fixed-dt 0",
                       "--window 12",
                       "--log-level loud",
                       "--nope",
                       "frobnicate",
                       "--levels 2",
                       "--autoplay --levels 0",
                       "--autoplay --input-script taps.txt",
                       "--autoplay --screenshot a.png",
                       "--headless --gestures a.gestures",

                       "--msaa",
                       "--msaa -1",
                       "--msaa many",
                       "--frame-times"};
  for (const char* args : bad) {
    const CommandRun run = WithData(args);
    EXPECT_EQ(run.exitCode, 2) << args;
    EXPECT_NE(run.output.find("usage: hearthsmith"), std::string::npos) << args;
  }
  // Help is asked for without a data folder and must succeed, unlike the refusals above that print
  // the same usage.
  const CommandRun help = Hearthsmith("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--fixed-dt"), std::string::npos);
}

// A bot that cannot finish its levels in the frames it was given fails the run, naming how far it got.
TEST_F(CliTest, AutoplayShortOfItsLevelsFails) {
  // 100 frames of 0.02 s give the bot two seconds of game time, too little to complete a level.
  const CommandRun run = WithData("--headless --autoplay --levels 1 --frames 100 --fixed-dt 0.02");
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.output.find("autoplay stopped after 100 frames with 0 of 1 levels completed"),
            std::string::npos)
      << run.output;
}

TEST_F(CliTest, HeadlessRunWalksToTheMissionAndLogsInDebugOnly) {
  // 120 frames of 0.02 s are 2.4 s of game time, enough to get to StageSelect without any input.
  const CommandRun quiet = WithData("--headless --frames 120 --fixed-dt 0.02");
  EXPECT_EQ(quiet.exitCode, 0) << quiet.output;
  EXPECT_EQ(quiet.output.find("[debug]"), std::string::npos);
  EXPECT_NE(quiet.output.find("scene StageSelect"), std::string::npos);

  const CommandRun loud = WithData("--headless --frames 120 --fixed-dt 0.02 --log-level debug");
  // The Korean text says that the step was entered. find gives the first occurrence, so comparing
  // the positions compares the order in which the steps were first entered.
  const size_t initialize = loud.output.find("step : Initialize에 들어왔습니다");
  const size_t main = loud.output.find("step : Main에 들어왔습니다");
  const size_t select = loud.output.find("step : StageSelect에 들어왔습니다");
  ASSERT_NE(initialize, std::string::npos) << loud.output;
  EXPECT_LT(initialize, main);
  EXPECT_LT(main, select);
}

TEST_F(CliTest, HeadlessRunsRepeatWithTheSameSeed) {
  const CommandRun a = WithData("--headless --frames 150 --fixed-dt 0.02 --seed 9 --log-level debug");
  // The second run has to start from an empty folder as the first did, or whatever the first one
  // stored could change its course and its log.
  std::filesystem::remove_all(dataDir);
  const CommandRun b = WithData("--headless --frames 150 --fixed-dt 0.02 --seed 9 --log-level debug");
  EXPECT_EQ(a.output, b.output);
}

// One line per frame after the header, seven fields each, naming the scene the frame stepped.
TEST_F(CliTest, FrameTimesGiveALinePerFrameAndAnUnwritableFileFailsTheRun) {
  // SetUp removes dataDir and does not create it, so the game has to make the folder itself before
  // it can write this file.
  const std::filesystem::path csv = dataDir / "times.csv";
  const CommandRun run = WithData("--headless --frames 120 --fixed-dt 0.02 --frame-times " + csv.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::ifstream in(csv);
  std::string line;
  // Taking the header off first leaves only frame rows for the loop, so the count can be compared
  // with --frames directly.
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "frame,scene,step,wall_ms,cpu_ms,live_bodies,draws");
  int frames = 0;
  std::map<std::string, int> scenes;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::stringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    // getline yields no cell after a trailing comma: a row ending in "3,4," would come out one
    // field short, so the empty last field is added by hand.
    if (line.back() == ',') fields.emplace_back();
    ASSERT_EQ(fields.size(), 7u) << line;
    // Frames are numbered from 0 without gaps, so the field must equal the count of rows read
    // before this one.
    EXPECT_EQ(std::stoi(fields[0]), frames) << line;
    EXPECT_GE(std::stod(fields[3]), 0.0) << line;
    EXPECT_GE(std::stod(fields[4]), 0.0) << line;
    ++scenes[fields[1]];
    ++frames;
  }
  EXPECT_EQ(frames, 120);
  EXPECT_GT(scenes["StageSelect"], 0) << "the walk reaches the mission";

  // A missing parent folder makes the file impossible to open, even for root, whom file
  // permissions would not stop.
  const CommandRun unwritable =
      WithData("--headless --frames 5 --frame-times " + (dataDir / "no-such-folder" / "t.csv").string());
  EXPECT_NE(unwritable.exitCode, 0);
  EXPECT_NE(unwritable.output.find("cannot write the frame times"), std::string::npos) << unwritable.output;
}

// A copy of the shipped content with one file replaced; the game must refuse to start on it.
TEST_F(CliTest, BadContentStopsTheGameNamingFileEntryAndField) {
  const std::filesystem::path content = dataDir / "content";
  std::filesystem::create_directories(content);
  // Without the recursive option, copy creates the target folder and takes the files directly
  // inside data, but no subfolders.
  std::filesystem::copy(std::filesystem::path(HS_TEST_CONTENT_DIR) / "data", content / "data");
  const std::filesystem::path levels = content / "data" / "levels.json";
  struct Case {
    const char* what;
    const char* text;  // nullptr: a directory in the file's place
    const char* message;
  };
  // Slots are counted from 0, so the bad second entry is slots[1]. In the duplicate case both
  // values are level types the game knows, so only the repeated key can be the reason for the
  // refusal.
  const Case cases[] = {
      {"bad field", R"({"slots": [{"levelType": "StandardStage"}, {"levelType": "Boss"}]})",
       "levels.json: slots[1]: field \"levelType\": expected one of"},
      {"duplicate key", R"({"slots": [{"levelType": "StandardStage", "levelType": "BonusStage"}]})",
       "levels.json: slots[0]: field \"levelType\": appears twice"},
      {"directory", nullptr, "levels.json: is a directory"},
  };
  for (const Case& c : cases) {
    // Clears what the previous case left, whether file or folder; create_directory could not put a
    // folder where a file still stands.
    std::filesystem::remove_all(levels);
    // The unnamed stream is destroyed at the end of its statement, which flushes and closes the
    // file before the game is started on it.
    if (c.text)
      std::ofstream(levels) << c.text;
    else
      std::filesystem::create_directory(levels);
    // The dev command goes through the same content check as the game, so both have to refuse with
    // the same message.
    for (const char* mode : {"--headless --frames 10", "dev coins 5"}) {
      const CommandRun run = WithData(std::string(mode) + " --content-dir " + content.string());
      EXPECT_NE(run.exitCode, 0) << c.what << ", " << mode;
      EXPECT_NE(run.output.find(c.message), std::string::npos)
          << c.what << ", " << mode << ": " << run.output;
    }
  }
}

// The stored sword-set bake is checked whole at start, though each sword set loads on first use.
TEST_F(CliTest, ADamagedOrStaleBakeStopsTheGameAtStart) {
  // Both folders are needed here: the bake is checked against the models, and the last run of the
  // test must be able to start.
  const std::filesystem::path content = dataDir / "content";
  std::filesystem::create_directories(content);
  for (const char* folder : {"data", "baked"})
    std::filesystem::copy(std::filesystem::path(HS_TEST_CONTENT_DIR) / folder, content / folder,
                          std::filesystem::copy_options::recursive);
  const std::filesystem::path bake = content / hs::content::kBakedSwordSetsFile;
  std::string good;
  {
    // Binary mode and istreambuf_iterator keep every byte, white space included; the braces close
    // the file before the cases overwrite it.
    std::ifstream in(bake, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The cases are made by editing these parsed sets and writing them out again, so each differs
  // from a good bake in one known place.
  hs::Result<std::vector<hs::content::BakedSwordSet>> parsed = hs::content::ParseBakeBytes(good, "bake");
  ASSERT_TRUE(parsed) << parsed.error();
  std::vector<hs::content::BakedSwordSet> stale = *parsed;
  // XOR with a nonzero value is certain to change the digest, whatever it was, while ToBakeBytes
  // still writes a file that is whole.
  stale[5].modelDigest ^= 0xff;  // as if sword set 5's design changed after the bake
  std::string damaged = good;
  // One flipped bit in the middle keeps the length the same, so the checksum has to catch it.
  damaged[damaged.size() / 2] ^= 0x01;
  // Whole files (their checksums match) that hold values no sword can be played with.
  const auto changed = [&](auto change) {
    // Each call edits its own copy, so the faults of one case do not carry over into the next.
    std::vector<hs::content::BakedSwordSet> sets = *parsed;
    change(sets);
    return hs::content::ToBakeBytes(sets);
  };
  // Every ordered comparison with NaN is false, so a plain range check could let it through; the
  // messages below ask for a finite-number check. The 1e38 case is the opposite: it fits in a
  // float and is finite, so only the bounds check can refuse it.
  const float nan = std::nanf("");
  // The index edited in each case is the sword set number its message must name, which holds while
  // the bake stores the sets in number order from 0. The file cut to a third is expected to be
  // refused for its size and not for its checksum.
  const struct {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"damaged", damaged, "sword-sets.bin: damaged: its checksum does not match"},
      {"cut short", good.substr(0, good.size() / 3), "sword-sets.bin: holds"},
      {"stale", hs::content::ToBakeBytes(stale), "sword set 5: the models changed since the bake"},
      {"nan points", changed([&](auto& sets) { sets[2].data.blade.randomPosOnBlade[17].y = nan; }),
       "sword set 2: field randomPosOnBlade[17] is not a finite number"},
      {"doubled record", changed([&](auto& sets) { sets.push_back(sets[3]); }),
       "sword set 3 is stored 2 times"},
      {"far handle point",
       changed([&](auto& sets) { sets[4].data.blade.handlePointLocalPosition.x = 1e38f; }),
       "sword set 4: field handlePointLocalPosition (1e+38, 0, 0) lies outside the model's bounds"},
      {"nan handle angle", changed([&](auto& sets) { sets[6].data.blade.handlePointLocalEuler.z = nan; }),
       "sword set 6: field handlePointLocalEuler is not a finite number"},
      {"answer line outside", changed([&](auto& sets) { sets[7].data.answerLine[40].z = 9.f; }),
       "sword set 7: field answerLine[40]"},
      {"too few points", changed([&](auto& sets) { sets[8].data.blade.randomPosOnBlade.resize(10); }),
       "sword set 8: field randomPosOnBlade holds 10 points, the bake makes 2000"},
  };
  for (const auto& c : cases) {
    // trunc drops the previous case's bytes, so a shorter file does not keep the tail of a longer
    // one.
    std::ofstream(bake, std::ios::binary | std::ios::trunc) << c.bytes;
    const CommandRun run = WithData("--headless --frames 1 --content-dir " + content.string());
    EXPECT_EQ(run.exitCode, 1) << c.what;
    EXPECT_NE(run.output.find("the game cannot start"), std::string::npos) << c.what << ": " << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.what << ": " << run.output;
    // Whatever the fault, the message has to tell the user which command makes a new bake.
    EXPECT_NE(run.output.find("run `hearthsmith bake`"), std::string::npos) << c.what << ": " << run.output;
  }
  // With the good bytes back the same folder starts, which shows that the refusals came from the
  // bake and not from the copied content.
  std::ofstream(bake, std::ios::binary | std::ios::trunc) << good;
  EXPECT_EQ(WithData("--headless --frames 1 --content-dir " + content.string()).exitCode, 0);
}

TEST_F(CliTest, ABadInputScriptIsRefusedByFileAndLine) {
  // The test writes the script before the game has run, so it has to create the folder that SetUp
  // left removed.
  std::filesystem::create_directories(dataDir);
  const std::filesystem::path script = dataDir / "taps.txt";
  // The comment line counts too, so the unknown action on the third line is reported as :3
  // although it is the second entry.
  std::ofstream(script) << "# frame action x y\n10 tap 270 178\n20 swipe 1 2\n";
  const CommandRun run = WithData("--headless --frames 5 --input-script " + script.string());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find(script.string() + ":3: unknown action \"swipe\""), std::string::npos)
      << run.output;
  std::ofstream(script) << "10 tap 270\n";
  EXPECT_NE(
      WithData("--headless --frames 5 --input-script " + script.string()).output.find(":1: expected FRAME"),
      std::string::npos);
}

TEST_F(CliTest, ABadGestureFileIsRefusedByFileAndLine) {
  std::filesystem::create_directories(dataDir);
  const std::filesystem::path gestures = dataDir / "swipes.gestures";
  std::ofstream(gestures) << "# a swipe\nWielding 0 press 0.1 0.5\nWielding 0.4 swipe 0.9 0.5\n";
  // --gestures is given with --autoplay because with --headless alone it is refused as a bad
  // option, also with exit 2, and the file would not be what is tested.
  const CommandRun run = WithData("--headless --autoplay --levels 1 --gestures " + gestures.string());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find(gestures.string() + ":3: unknown action \"swipe\""), std::string::npos)
      << run.output;
}

// Values that used to be taken silently and turned into something else (a frame near 2^64, a seed
// of 2^64-1, a screenshot never written, 0 stored for 1e-50) are refused with exit 2.
TEST_F(CliTest, ValuesThatWouldBeTurnedIntoOthersAreRefused) {
  std::filesystem::create_directories(dataDir);
  const std::filesystem::path script = dataDir / "taps.txt";
  std::ofstream(script) << "-5 tap 10 10\n";
  const std::filesystem::path picture = dataDir / "F.png";
  // A float holds magnitudes from about 1.4e-45 up to 3.4e38, so 1e-50 would be stored as 0 and
  // 1e50 as infinity.
  const struct {
    std::string args;
    const char* said;
  } cases[] = {
      {"--headless --frames 5 --input-script " + script.string(), ":1: expected FRAME"},
      {"--headless --frames 3 --seed -1", "--seed needs a whole number"},
      {"--headless --frames 3 --screenshot " + picture.string(), "--screenshot needs a window"},
      {"save set k 1e-50 --type float", "\"1e-50\" is not a valid float"},
      {"save set k 1e50 --type float", "\"1e50\" is not a valid float"},
  };
  for (const auto& c : cases) {
    const CommandRun run = WithData(c.args);
    EXPECT_EQ(run.exitCode, 2) << c.args << "\n" << run.output;
    EXPECT_NE(run.output.find(c.said), std::string::npos) << c.args << "\n" << run.output;
  }
  EXPECT_FALSE(std::filesystem::exists(picture));
  // save show separates key, type and value with tabs, so a stored k from either of the last two
  // cases would show up as "k" and a tab.
  EXPECT_EQ(WithData("save show").output.find("k\t"), std::string::npos) << "nothing was stored";
}

TEST_F(CliTest, SaveAndDevCommandsActOnTheDataDirectory) {
  // Each command is a process of its own, so a value can pass from one to the next only through
  // the data folder. The order matters: every check reads what the commands before it left.
  EXPECT_EQ(WithData("save set 6Coin_LOCAL 55 --type int").exitCode, 0);
  EXPECT_NE(WithData("save show").output.find("6Coin_LOCAL\tint\t55"), std::string::npos);
  EXPECT_EQ(WithData("save set 6Coin_LOCAL lots --type int").exitCode, 2);
  EXPECT_EQ(WithData("dev coins 300").exitCode, 0);
  // dev coins sets the amount and does not add to it: after the 55 stored above, adding would give
  // 355.
  EXPECT_NE(WithData("save show").output.find("6Coin_LOCAL\tint\t300"), std::string::npos);
  EXPECT_EQ(WithData("save reset").exitCode, 0);
  EXPECT_EQ(WithData("save show").output.find("6Coin_LOCAL"), std::string::npos);
}

}  // namespace

// Ten levels played by the bot, each ending with the whole after-level series: every level line
// starts from the coins the one before ended with, owns what the one before owned plus what it
// gained, and the store after the run holds what the last line reports (coins, levels completed,
// the gauge, owned items, cleared sword sets). The cycle has a special and a bonus slot, and the bot
// misses part of a mission now and then.
TEST_F(CliTest, TenAutoplayedLevelsLeaveTheStoreAsTheLevelLinesSay) {
  const CommandRun run = WithData("--headless --autoplay --levels 10 --fixed-dt 0.02 --seed 3");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  struct Level {
    int slot, coinsBefore, coinsAfter, played, gauge, owned, cleared, matches, gained;
    std::string type;
  };
  std::vector<Level> levels;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    // rfind with position 0 looks at the start of the line only, a prefix test that skips the
    // run's other output.
    if (line.rfind("autoplay: level ", 0) != 0) continue;
    Level l{};
    int number = 0, steps = 0;
    unsigned long long frames = 0;
    // The buffers are one char larger than the widths %31s and %199s in the format, which leaves
    // room for the closing null.
    char type[32] = {}, gained[200] = {};
    // sscanf returns the number of values it stored. 13 is reached only when gained, the last one,
    // was read too, so a change to the level line's wording or order fails here and not in a later
    // comparison.
    ASSERT_EQ(
        std::sscanf(line.c_str(),
                    "autoplay: level %d slot %d %31s steps %d coins %d -> %d frames %llu played %d gauge "
                    "%d%% owned %d cleared %d matches %d gained %199s",
                    &number, &l.slot, type, &steps, &l.coinsBefore, &l.coinsAfter, &frames, &l.played,
                    &l.gauge, &l.owned, &l.cleared, &l.matches, gained),
        13)
        << line;
    l.type = type;
    const std::string items = gained;
    // Items are joined by commas, so "a,b,c" has two commas and counts as three; "none" has no
    // comma and would count as one without its own case.
    l.gained = items == "none" ? 0 : 1 + static_cast<int>(std::count(items.begin(), items.end(), ','));
    levels.push_back(l);
  }
  // An assertion and not an expectation, since levels[8] and levels.back() are used below.
  ASSERT_EQ(levels.size(), 10u) << run.output;
  // Starts at the second level, since each is compared with the one before. An owned count of 8
  // followed by a level that gained 2 must give 10, while played may stay the same when a level's
  // play was not counted.
  for (size_t i = 1; i < levels.size(); ++i) {
    EXPECT_EQ(levels[i].coinsBefore, levels[i - 1].coinsAfter) << "level " << i + 1;
    EXPECT_EQ(levels[i].owned, levels[i - 1].owned + levels[i].gained) << "level " << i + 1;
    EXPECT_GE(levels[i].played, levels[i - 1].played);
    EXPECT_LE(levels[i].played, levels[i - 1].played + 1);
  }
  auto any = [&](auto pred) { return std::any_of(levels.begin(), levels.end(), pred); };
  // These three check that the seed still leads through the unusual levels. If a change to the bot
  // or the content makes one fail, the run no longer covers that path.
  EXPECT_TRUE(any([](const Level& l) { return l.type == "SpecialStage"; })) << run.output;
  EXPECT_TRUE(any([](const Level& l) { return l.type == "BonusStage"; })) << run.output;
  EXPECT_TRUE(any([](const Level& l) { return l.matches < 3; })) << run.output;

  const CommandRun save = WithData("save show");
  ASSERT_EQ(save.exitCode, 0) << save.output;
  std::map<std::string, std::string> stored;
  int owned = 0, cleared = 0;
  std::istringstream rows(save.output);
  // Reads three words per row, so it relies on each stored key, type and value being a single
  // word.
  for (std::string key, type, value; rows >> key >> type >> value;) {
    stored[key] = value;
    if (value == "1" && key.ends_with("_IsOwned")) ++owned;
    // Cleared flags count only under the sword set prefix, whereas the owned flags above count for
    // every kind of item.
    if (value == "1" && key.rfind("6_SwordSet_", 0) == 0 && key.ends_with("_IsCleared")) ++cleared;
  }
  const Level& last = levels.back();
  // A key missing from the store yields an empty string, on which stoi throws, so an absent value
  // fails the test and is not taken for 0.
  EXPECT_EQ(std::stoi(stored["6Coin_LOCAL"]), last.coinsAfter);
  EXPECT_EQ(std::stoi(stored["6StagePlayCount_LOCAL"]), last.played);
  // The store holds a fraction and the level line whole percent, cut and not rounded: 0.667 gives
  // 66.
  EXPECT_EQ(static_cast<int>(std::stof(stored["6AfterPopUp_GaugeGet_Perone_Local"]) * 100.f), last.gauge);
  EXPECT_EQ(owned, last.owned);
  EXPECT_EQ(cleared, last.cleared);
  // The store holds the slot to play next, which moves on only if the tenth level's play was
  // counted. From slot 9 a counted play gives (9 + 1) % 10 = 0, and an uncounted one stays at 9.
  EXPECT_EQ(std::stoi(stored["6LevelProgressIndex_LOCAL"]),
            (last.slot + (last.played > levels[8].played ? 1 : 0)) % 10);
}
