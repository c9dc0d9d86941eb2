#pragma once
// Recording and replaying a play around the game's frame loop (--record FILE, --replay FILE).
//
//   Result<std::unique_ptr<PlaySession>> session = PlaySession::Begin(options);  // before the scene
//   (*session)->Attach(scene);               // replay input, or the recorder
//   for (int i = 0; i < (*session)->FrameCount(defaultFrames); ++i)
//     scene.Step((*session)->BeginFrame(i, dt));
//   (*session)->Finish();
//
// Recording snapshots the save store and writes the seed, the content digest and each frame's
// time, screen size and input. Replaying seeds the random source, plays against an in-memory
// store filled from the recording (the player's own save file is never read or written), feeds
// the recorded input and steps the recorded frame times. Without either flag a session does
// nothing.

#include <memory>

#include "app/Options.h"
#include "app/ReplayFile.h"
#include "engine/core/Result.h"
#include "engine/core/Scene.h"

namespace hs {

class PlaySession final : public InputRecorder {
 public:
  // Errors name the file (and line, for a replay that does not read).
  static Result<std::unique_ptr<PlaySession>> Begin(const Options& options);

  bool replaying() const { return replay_.has_value(); }
  void Attach(Scene& scene);
  // The replay's frames (cut to --frames when that is fewer), or `otherwise`.
  int FrameCount(int otherwise) const;
  // The time to step frame `index` (from 0) with: the recorded one when replaying, else `dt`,
  // which a recording keeps. A replay sets the recorded screen size here.
  float BeginFrame(int index, float dt);
  Result<void> Finish();

  void OnFrameInput(uint64_t frame, const std::vector<InputEvent>& events) override;

 private:
  PlaySession() = default;

  std::optional<int> framesOption_;
  std::optional<Replay> replay_;
  ScriptedInput replayInput_;
  std::unique_ptr<ReplayWriter> writer_;
  float frameTime_ = 0.f;
  std::optional<std::pair<int, int>> lastScreen_;    // recording
  std::optional<std::pair<int, int>> replayScreen_;  // replaying
};

}  // namespace hs
