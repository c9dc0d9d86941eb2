/*
 * Registers clips as maker functions and checks when each maker runs: at the clip's first play, or
 * ahead of it on a worker thread once MakeClipsAhead has been called. The fixture's counting maker
 * raises `made` on each run, so a test can set that number against the plays it asked for. The
 * worker tests use a future and atomics to control or watch makers that run beside the test
 * thread.
 */
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "engine/core/Scene.h"

namespace hs {
namespace {

SharedClip Tone(int samples) {
  auto clip = std::make_shared<SoundClip>();
  clip->sampleRate = AudioSystem::kSampleRate;
  clip->samples.assign(static_cast<size_t>(samples), 0.25f);
  return clip;
}

class DeferredClipTest : public ::testing::Test {
 protected:
  // A maker that counts its calls.
  AudioSystem::ClipMaker Counting(int samples) {
    // Holds the fixture by pointer but `samples` by copy, so clips of different lengths share one
    // count.
    return [this, samples] {
      ++made;
      return Tone(samples);
    };
  }

  Scene scene;
  AudioSystem& audio = scene.System<AudioSystem>();
  int made = 0;
};

TEST_F(DeferredClipTest, MadeAtTheFirstPlayOnly) {
  const ClipId hum = audio.AddClip("Hum", Counting(4800));
  EXPECT_EQ(made, 0) << "adding makes nothing";
  EXPECT_EQ(audio.FindClip("Hum"), hum);
  const VoiceId first = audio.Play(hum);
  EXPECT_NE(first, 0u);
  EXPECT_TRUE(audio.IsPlaying(first));
  audio.StartLoop(hum, 1.f, 0.f);
  audio.Play(hum);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(audio.playCount(hum), 3);
}

TEST_F(DeferredClipTest, ReplacingTakesTheNewClipWhetherMadeOrNot) {
  const ClipId id = audio.AddClip("Hum", Counting(10));
  audio.Play(id);
  EXPECT_EQ(audio.AddClip("Hum", Tone(20)), id) << "the same name keeps its id";
  EXPECT_EQ(audio.AddClip("Hum", Counting(30)), id);
  audio.Play(id);
  // One run for the 10-sample maker and one for the 30-sample maker; Tone(20) came ready made and
  // is not counted.
  EXPECT_EQ(made, 2) << "the replacement is made at its own first play";
  // The count belongs to the id, so the play before the two replacements is still in it.
  EXPECT_EQ(audio.playCount(id), 2);
}

TEST_F(DeferredClipTest, AMakerThatGivesNothingPlaysNothing) {
  const ClipId silent = audio.AddClip("Silent", AudioSystem::ClipMaker{[] { return SharedClip{}; }});
  EXPECT_EQ(audio.Play(silent), 0u);
  EXPECT_EQ(audio.playCount(silent), 1) << "the request still counts";
  // A maker that returns null is accepted and fails at play, while an empty function is refused
  // here with -1.
  EXPECT_EQ(audio.AddClip("None", AudioSystem::ClipMaker{}), -1);
}

TEST_F(DeferredClipTest, MadeAheadOnTheWorkerAndTakenAtTheFirstPlay) {
  audio.MakeClipsAhead();
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> madeOnMain = false;
  const std::thread::id main = std::this_thread::get_id();
  const ClipId tune = audio.AddClip("Tune", AudioSystem::ClipMaker{[&] {
                                      released.wait();
                                      // Compared inside the maker, the one place that sees which
                                      // thread runs it.
                                      madeOnMain = std::this_thread::get_id() == main;
                                      return Tone(4800);
                                    }});
  const ClipId tock = audio.AddClip("Tock", Counting(10));
  // Must come before the play of "Tune": its maker blocks on this promise, so a play waiting for
  // the clip would never return.
  release.set_value();
  const VoiceId voice = audio.Play(tune);  // waits for the worker if it has not finished yet
  EXPECT_NE(voice, 0u);
  EXPECT_TRUE(audio.IsPlaying(voice));
  EXPECT_FALSE(madeOnMain) << "the maker ran on the worker";
  EXPECT_NE(audio.Play(tock), 0u);
  audio.Play(tock);
  EXPECT_EQ(made, 1) << "made once, ahead, and taken at its first play";
  EXPECT_EQ(audio.playCount(tock), 2);
}

TEST_F(DeferredClipTest, AWorkerStillBusyWhenTheSceneGoesSkipsTheRest) {
  // Declared outside the inner scope because the worker's makers write to it until the scene is
  // gone.
  std::atomic<int> started = 0;
  {
    Scene other;
    AudioSystem& ahead = other.System<AudioSystem>();
    ahead.MakeClipsAhead();
    for (int i = 0; i < 50; ++i)
      ahead.AddClip("Slow " + std::to_string(i), AudioSystem::ClipMaker{[&started] {
                      ++started;
                      std::this_thread::sleep_for(std::chrono::milliseconds(20));
                      return Tone(10);
                    }});
  }  // the scene goes with its worker: nothing is left running against it
  // Fifty makers in turn would sleep for 50 * 20 ms = 1 s, but the scene ends right after the
  // adds, so some must be left unstarted.
  EXPECT_LT(started.load(), 50);
}

}  // namespace
}  // namespace hs
