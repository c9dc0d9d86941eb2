#pragma once
// Command-line options of the hearthsmith binary.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace hs {

struct Options {
  bool headless = false;
  std::optional<int> frames;     // stop after this many frames
  std::optional<float> fixedDt;  // seconds per frame instead of the wall clock
  uint64_t seed = 1;
  std::filesystem::path dataDir;     // defaults to $XDG_DATA_HOME/hearthsmith
  std::filesystem::path contentDir;  // defaults to DefaultContentDir()
  int windowWidth = 540;
  int windowHeight = 960;
  bool windowSizeGiven = false;                    // --window: else a real window fits the display
  bool vsync = true;                               // --no-vsync: a window renders unthrottled
  std::optional<std::pair<int, int>> layoutCheck;  // --layout-check WxH
  float textScale = 1.f;                           // --text-scale S: text size for the layout check
  std::optional<int> msaa;           // --msaa N: the window's samples; unset picks by renderer
  std::filesystem::path frameTimes;  // --frame-times FILE: a CSV line of timings per frame
  LogLevel logLevel = LogLevel::Warning;
  std::string demo;                   // --demo NAME
  std::string screenshot;             // --screenshot FILE, taken after the last frame
  std::filesystem::path inputScript;  // --input-script FILE: pointer input for a headless run
  bool autoplay = false;              // the player bot plays through the pointer input
  std::optional<int> levels;          // --levels N: the bot stops after N completed levels
  std::filesystem::path gestures;     // --gestures FILE: fixed gestures for the steps it names
  std::filesystem::path record;       // --record FILE: write a replay of this play
  std::filesystem::path replay;       // --replay FILE: play a recorded play back
  std::filesystem::path tour;         // --tour DIR: pictures of every step and pop-up, offscreen
  bool capture = false;               // --capture: start in capture mode (F9 in the window)
  std::vector<std::string> command;   // positional words: `save show`, `dev coins 100`, ...
  bool help = false;
};

// Parses argv; on a bad argument returns an error message instead.
std::optional<std::string> ParseOptions(int argc, char** argv, Options& out);
std::string UsageText();
std::filesystem::path DefaultDataDir();

}  // namespace hs
