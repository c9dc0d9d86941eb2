/*
 * Begin prepares the play before there is a scene: a replay fills the store, seeds the random
 * source and queues its events, and a recording opens its writer. Attach then hands the scene
 * pointers into the session, which therefore has to outlive the stepping. In each frame BeginFrame
 * notes the time first, and OnFrameInput pairs it with that frame's events.
 */
#include "app/PlaySession.h"

#include <algorithm>
#include <cstdio>

#include "app/ContentDigest.h"
#include "engine/core/Random.h"
#include "engine/render/Screen.h"
#include "engine/store/SaveStore.h"

namespace hs {
namespace {

// The store as the play begins. An integer too wide for the game reads as missing in play, so
// leaving it out replays the same.
Result<std::vector<ReplayStoreEntry>> StoreSnapshot() {
  Result<std::vector<StoreEntry>> entries = SaveStore::Get().Entries();
  if (!entries) return Error{entries.error()};
  std::vector<ReplayStoreEntry> snapshot;
  for (const StoreEntry& entry : *entries) {
    if (const int* i = std::get_if<int>(&entry.value))
      snapshot.push_back({entry.key, *i});
    else if (const float* f = std::get_if<float>(&entry.value))
      snapshot.push_back({entry.key, *f});
    else if (const std::string* s = std::get_if<std::string>(&entry.value))
      snapshot.push_back({entry.key, *s});
  }
  return snapshot;
}

Result<void> FillStore(const std::filesystem::path& file, const std::vector<ReplayStoreEntry>& entries) {
  // Has to come before the Set calls, or the recorded entries would go into the player's own
  // store.
  SaveStore::UseInMemory();
  for (const ReplayStoreEntry& entry : entries)
    if (Result<void> set = SaveStore::Get().Set(entry.key, entry.value); !set)
      return Error{file.string() + ": the recorded store does not load: " + set.error()};
  return {};
}

}  // namespace

Result<std::unique_ptr<PlaySession>> PlaySession::Begin(const Options& options) {
  // The constructor is private and out of reach for std::make_unique, hence the plain new.
  std::unique_ptr<PlaySession> session(new PlaySession());
  session->framesOption_ = options.frames;
  if (!options.replay.empty()) {
    Result<Replay> replay = ReadReplay(options.replay);
    if (!replay) return Error{replay.error()};
    const std::string digest = ContentDigest(options.contentDir);
    // A different digest only warns and the replay goes on; one recorded without a digest has
    // nothing to compare.
    if (!replay->contentDigest.empty() && replay->contentDigest != digest)
      std::fprintf(stderr,
                   "hearthsmith: %s was recorded with other content (%s, this game has %s); it may not "
                   "play the same\n",
                   options.replay.string().c_str(), replay->contentDigest.c_str(), digest.c_str());
    if (Result<void> filled = FillStore(options.replay, replay->store); !filled) return Error{filled.error()};
    Random::Seed(replay->seed);
    // The vector counts from 0 and scripted input from 1, so the events of frames[0] are queued
    // for frame 1. The replay is moved away only after this loop has read it.
    for (size_t i = 0; i < replay->frames.size(); ++i)
      for (const InputEvent& event : replay->frames[i].events) session->replayInput_.Add(i + 1, event);
    session->replay_ = std::move(*replay);
  }
  if (!options.record.empty()) {
    Result<std::vector<ReplayStoreEntry>> snapshot = StoreSnapshot();
    if (!snapshot)
      return Error{options.record.string() + ": the save store cannot be read: " + snapshot.error()};
    // The seed is only written down here; the recording replays true if Random was seeded with the
    // same options.seed.
    Result<std::unique_ptr<ReplayWriter>> writer =
        ReplayWriter::Create(options.record, options.seed, ContentDigest(options.contentDir), *snapshot);
    if (!writer) return Error{writer.error()};
    session->writer_ = std::move(*writer);
  }
  return session;
}

void PlaySession::Attach(Scene& scene) {
  if (replay_) scene.input().SetSource(&replayInput_);
  if (writer_) scene.input().SetRecorder(this);
}

int PlaySession::FrameCount(int otherwise) const {
  if (!replay_) return otherwise;
  const int recorded = static_cast<int>(replay_->frames.size());
  // Of 500 recorded frames, --frames 200 plays 200 and --frames 900 plays 500, which keeps
  // BeginFrame's index inside the recording.
  return framesOption_ ? std::min(*framesOption_, recorded) : recorded;
}

float PlaySession::BeginFrame(int index, float dt) {
  if (replay_) {
    const ReplayFrame& frame = replay_->frames[static_cast<size_t>(index)];
    // A frame carries a size only when it changed, so the last one is held until the next.
    if (frame.screen) replayScreen_ = frame.screen;
    // Every frame, since a window being replayed in may have been resized under it.
    if (replayScreen_) Screen::SetSize(replayScreen_->first, replayScreen_->second);
    dt = frame.dt;
  }
  // Kept for OnFrameInput, which is not given the frame's time.
  frameTime_ = dt;
  return dt;
}

void PlaySession::OnFrameInput(uint64_t, const std::vector<InputEvent>& events) {
  ReplayFrame frame{frameTime_, std::nullopt, events};
  const std::pair<int, int> screen{Screen::width(), Screen::height()};
  // lastScreen_ starts empty and so differs from any size, which makes the first frame record its
  // own.
  if (screen != lastScreen_) frame.screen = screen;
  lastScreen_ = screen;
  writer_->WriteFrame(frame);
}

Result<void> PlaySession::Finish() { return writer_ ? writer_->Finish() : Result<void>{}; }

}  // namespace hs
