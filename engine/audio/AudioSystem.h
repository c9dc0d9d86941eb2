#pragma once
// The scene's sound: the clips it knows by name, the mixer, and the device the mixer plays on. By
// default the device is the null one (no output, no SDL audio): headless runs and tests play
// nothing yet every request is counted, so a test can check which sounds fired.
//
//   AudioSystem& audio = scene.System<AudioSystem>();
//   ClipId click = audio.AddClip("Button", Synthesize(clickPatch, AudioSystem::kSampleRate));
//   audio.Play(click);
//   VoiceId hum = audio.StartLoop(laser, 0.8f, 0.08f);
//   audio.Stop(hum, 0.25f);
//   audio.playCount(click);   // 1, muted or not, with or without a device
//   audio.AddClip("Laser", [] { return MakeLaserClip(); });   // made at its first play
//   audio.MakeClipsAhead();   // a scene that plays for real: later makers run on a worker
//
// A window runner that opened a device sets it with SetDevice, which starts it playing from the
// mixer, and clears it before the device goes. Main thread only.

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipWorker.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Scene.h"

namespace hs {

// Index into the system's clips; -1 is none, and plays of none do nothing.
using ClipId = int;

class AudioSystem final : public SceneSystem {
 public:
  static constexpr int kSampleRate = 48000;

  explicit AudioSystem(Scene&) {}
  ~AudioSystem() override;  // a device still set stops playing from this mixer

  // A clip given twice under one name replaces the first.
  ClipId AddClip(const std::string& name, SoundClip clip);
  ClipId AddClip(const std::string& name, SharedClip clip);
  // A clip made when it is first played, so a run that never plays it never makes it.
  using ClipMaker = std::function<SharedClip()>;
  ClipId AddClip(const std::string& name, ClipMaker make);
  // From now on a maker given to AddClip starts at once on a worker thread, so that its first play
  // finds the clip made rather than making it in that frame; a play that comes first waits for it.
  // Such makers must be safe to run off the main thread. Not by default: a test that never plays a
  // tune never synthesises it.
  void MakeClipsAhead();
  ClipId FindClip(const std::string& name) const;

  VoiceId Play(ClipId clip, float gain = 1.f, MixBus bus = MixBus::Effects);
  VoiceId StartLoop(ClipId clip, float gain, float fadeIn, MixBus bus = MixBus::Effects);
  void Stop(VoiceId voice, float fadeOut);
  bool IsPlaying(VoiceId voice) const;

  void SetBusMuted(MixBus bus, bool muted);
  bool busMuted(MixBus bus) const { return mixer_.busMuted(bus); }

  // Plays and loop starts asked for since the scene began.
  int playCount(ClipId clip) const;

  // Null restores the null device.
  void SetDevice(AudioDevice* device);
  bool audible() const { return device().audible(); }

  // Moves a device without a thread of its own on by the frame's time.
  void Animate(float dt) override;

  const Mixer& mixer() const { return mixer_; }

 private:
  struct Entry {
    std::string name;
    SharedClip clip;
    int plays = 0;
    // Valid until the clip is taken at its first play: made then (deferred) or by the worker.
    std::shared_future<SharedClip> pending;
  };
  AudioDevice& device() const { return device_ ? *device_ : nullDevice_; }
  Entry* Get(ClipId clip);
  // The entry for `name`, emptied, or a new one.
  ClipId Slot(const std::string& name);
  // Counts the play and makes a deferred clip; null when there is nothing to play.
  const SharedClip* ClipToPlay(ClipId clip);

  Mixer mixer_{kSampleRate};
  std::vector<Entry> clips_;
  AudioDevice* device_ = nullptr;
  mutable NullAudioDevice nullDevice_;
  std::unique_ptr<ClipWorker> worker_;  // last: it stops before the makers' clips go
};

}  // namespace hs
