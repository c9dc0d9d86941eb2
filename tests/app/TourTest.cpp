// The screenshot tour run as a user would, through SDL's offscreen driver: one level (slot 0), its
// pictures at the middle and end of each step and pop-up page, and the index that shows them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Screenshot.h"
#include "tests/app/HearthsmithRun.h"

namespace hs {
namespace {

// Both tests run the binary as a child process and judge it by its exit code, its output and the
// files it leaves. The fixture supplies the one folder they work under and removes it before and
// after each test, so no picture from an earlier run can be counted.
class TourTest : public ::testing::Test {
 protected:
  // Only clears the path and does not create it, so whatever is later found under it was put there
  // during the test.
  void SetUp() override {
    dir = testing::ProcessTempDir("hearthsmith-tour");
    std::filesystem::remove_all(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Call this only after the run's exit code has been checked, because directory_iterator throws
  // when the pictures folder does not exist. The extension filter leaves out index.html.
  std::vector<std::string> Pictures() const {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "pictures"))
      if (entry.path().extension() == ".png") files.push_back(entry.path().filename().string());
    // Directory iteration has no defined order. The names begin with a zero-padded number, so a
    // plain string sort gives numeric order, 002 before 010.
    std::sort(files.begin(), files.end());
    return files;
  }

  std::filesystem::path dir;
};

// A file that cannot be opened gives an empty string, so the caller's search for the heading then
// fails.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// More than one colour: a failed draw reads back as a single flat colour.
bool HasPicture(const PngPixels& png) {
  // Pixel 0 is the reference, so the scan starts at byte 4 and compares three bytes per pixel,
  // leaving alpha out. An empty or one-pixel image never enters the loop and counts as flat.
  for (size_t i = 4; i + 3 < png.rgba.size(); i += 4)
    if (!std::equal(png.rgba.begin() + static_cast<std::ptrdiff_t>(i),
                    png.rgba.begin() + static_cast<std::ptrdiff_t>(i) + 3, png.rgba.begin()))
      return true;
  return false;
}

TEST_F(TourTest, OneLevelGivesAPictureAtTheMiddleAndEndOfEveryStepAndPage) {
  const testing::CommandRun run =
      testing::HearthsmithDrawing("--tour " + (dir / "pictures").string() + " --levels 1");
  // Both the exit code and the message must match, so any other failure still reaches the
  // assertion below.
  if (run.exitCode == 1 && run.output.find("needs an offscreen GL context") != std::string::npos)
    GTEST_SKIP() << "no offscreen GL here: " << run.output;
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const std::vector<std::string> files = Pictures();
  ASSERT_FALSE(files.empty());
  // The third group allows hyphens, so 001-StageSelect-MissionPopUp-StandardStage-middle.png
  // splits into 001, StageSelect, MissionPopUp-StandardStage and middle.
  const std::regex name(R"((\d{3})-(StageSelect|InGame|LevelClearAfter)-([A-Za-z_-]+)-(middle|end)\.png)");
  // A moment's middle and end share one entry, since the key leaves out the number and the last
  // part.
  std::set<std::string> moments;
  for (size_t i = 0; i < files.size(); ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(files[i], m, name)) << files[i];
    // A gap or a repeat fails here: after 001, a file numbered 003 gives 3 where 2 is expected.
    EXPECT_EQ(std::stoi(m[1]), static_cast<int>(i) + 1) << "numbered in the order taken: " << files[i];
    // Each moment's middle comes right before its end.
    EXPECT_EQ(m[4], i % 2 == 0 ? "middle" : "end") << files[i];
    moments.insert(m[2].str() + "-" + m[3].str());
    Result<PngPixels> png = LoadPng((dir / "pictures" / files[i]).string());
    ASSERT_TRUE(png) << png.error();
    EXPECT_GT(png->width, 0);
    EXPECT_TRUE(HasPicture(*png)) << files[i] << " is one flat colour";
  }
  // Slot 0's steps and the pop-ups around them.
  for (const char* expected :
       {"StageSelect-MissionPopUp-StandardStage", "InGame-SwordSelect", "InGame-Carving", "InGame-Melting",
        "InGame-Pouring", "InGame-HandleMaking", "InGame-BladeCoating",
        "LevelClearAfter-SwordComparison-MissionSuccess", "LevelClearAfter-LevelClearReward-UnlockNewBlade",
        "LevelClearAfter-GaugeGet-ItemGaugeUp"})
    EXPECT_TRUE(moments.contains(expected)) << expected;

  // The index shows every picture, in order, under the level's heading.
  const std::string index = ReadFile(dir / "pictures" / "index.html");
  EXPECT_NE(index.find("<h2>Slot 0, StandardStage</h2>"), std::string::npos) << index;
  // Each search starts at the previous picture's tag, so one listed too early is not found.
  size_t at = 0;
  for (const std::string& file : files) {
    const size_t found = index.find("<img src=\"" + file + "\"", at);
    ASSERT_NE(found, std::string::npos) << file << " missing or out of order";
    at = found;
  }
  EXPECT_NE(run.output.find("tour of 1 levels"), std::string::npos) << run.output;
}

TEST_F(TourTest, ATourThatCannotStartSaysSoAndFails) {
  struct Case {
    const char* name;
    std::string args;
    int exitCode;
    const char* expected;
  };
  const std::string tour = "--tour " + (dir / "t").string();
  // Exit code 1 belongs to a tour that was accepted but could not finish, 2 to arguments refused
  // as a combination or as incomplete.
  const Case cases[] = {
      {"bad content", tour + " --content-dir " + (dir / "no-content").string(), 1, "the tour did not finish"},
      {"with the bot's own run", tour + " --autoplay", 2, "--tour plays and draws by itself"},
      {"with a replay", tour + " --replay x.replay", 2, "--tour plays and draws by itself"},
      {"headless", tour + " --headless", 2, "--tour plays and draws by itself"},
      {"no folder", "--tour", 2, "--tour needs a folder"},
  };
  for (const Case& c : cases) {
    const testing::CommandRun run = testing::Hearthsmith(c.args);
    // Skips just this case, so the remaining ones are still checked on a machine without offscreen
    // GL.
    if (run.output.find("needs an offscreen GL context") != std::string::npos) continue;
    EXPECT_EQ(run.exitCode, c.exitCode) << c.name << ": " << run.output;
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.name << ": " << run.output;
  }
}

}  // namespace
}  // namespace hs
