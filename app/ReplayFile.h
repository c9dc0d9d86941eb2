#pragma once
// The replay file: what a play needs to repeat itself, as lines of text (docs/replays.md).
//
//   hearthsmith-replay 1
//   seed 7
//   content fnv1a64:5c0e2d4a9b61f003
//   store int 6Coin_LOCAL 120
//   1 0.0166666675 screen 540 960
//   2 0.0166666675 move 270 388 down 270 388
//   3 0.0166666675 up 270 388
//   end 3
//
// One line per frame, numbered from 1 with no gaps: its frame time, a screen size where it
// changed, and the frame's input events in the order they came. Store lines give the save
// store's contents when the play began. Numbers are written so they read back bit for bit.
// Reading refuses a newer format version, a file cut short (no `end` line, or one that does not
// count the frames) and any line that does not read, with an error naming file and line.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Result.h"
#include "engine/store/KeyValueStore.h"

namespace hs {

inline constexpr int kReplayVersion = 1;

struct ReplayFrame {
  float dt = 0.f;
  std::optional<std::pair<int, int>> screen;  // pixels, when it changed in this frame
  std::vector<InputEvent> events;
};

struct ReplayStoreEntry {
  std::string key;
  StoreValue value;
};

struct Replay {
  uint64_t seed = 1;
  std::string contentDigest;  // empty when the file gives none
  std::vector<ReplayStoreEntry> store;
  std::vector<ReplayFrame> frames;  // frame i + 1
};

Result<Replay> ReadReplay(const std::filesystem::path& file);

// Writes a replay as the play goes, one flushed line per frame; Finish writes the `end` line.
// A play that stops without Finish leaves a file that reads as cut short.
class ReplayWriter {
 public:
  static Result<std::unique_ptr<ReplayWriter>> Create(const std::filesystem::path& file, uint64_t seed,
                                                      const std::string& contentDigest,
                                                      const std::vector<ReplayStoreEntry>& store);
  void WriteFrame(const ReplayFrame& frame);
  Result<void> Finish();

 private:
  explicit ReplayWriter(std::filesystem::path file) : file_(std::move(file)), out_(file_) {}

  std::filesystem::path file_;
  std::ofstream out_;
  uint64_t frames_ = 0;
};

}  // namespace hs
