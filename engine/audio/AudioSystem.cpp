/*
 * Keeps a table of named sounds and passes play, stop and mute requests to one mixer under the
 * device's lock. A sound arrives either finished or as a maker, whose result is collected on the
 * first play. Ids are indices into the table, and adding a name again refills its entry, so ids
 * already handed out stay valid. Animate pumps the device with the frame's time, which is what
 * moves the mixer on when there is no output.
 */
#include "engine/audio/AudioSystem.h"

#include <cmath>
#include <future>

#include "engine/core/Log.h"

namespace hs {
namespace {

// Holds the device's lock for one change of the mixer.
class MixerLock {
 public:
  explicit MixerLock(AudioDevice& device) : device_(device) { device_.Lock(); }
  ~MixerLock() { device_.Unlock(); }
  MixerLock(const MixerLock&) = delete;
  MixerLock& operator=(const MixerLock&) = delete;

 private:
  AudioDevice& device_;
};

}  // namespace

void NullAudioDevice::Pump(Mixer& mixer, float dt) {
  // The fraction carries over, so rounding down never makes the mixer lag. At 44100 Hz, a dt of
  // 0.016 s gives 705.6: 705 frames advance and 0.6 stays; the next pump has 706.2 and advances
  // 706.
  pendingFrames_ += static_cast<double>(dt) * mixer.sampleRate();
  const double whole = std::floor(pendingFrames_);
  pendingFrames_ -= whole;
  mixer.Advance(static_cast<int>(whole));
}

ClipId AudioSystem::AddClip(const std::string& name, SoundClip clip) {
  return AddClip(name, std::make_shared<const SoundClip>(std::move(clip)));
}

namespace {

void WarnOfRate(const std::string& name, const SoundClip& clip) {
  if (clip.sampleRate != AudioSystem::kSampleRate)
    Log::Warning("audio: clip ", name, " is at ", clip.sampleRate, " Hz, the mixer at ",
                 AudioSystem::kSampleRate, " Hz; it plays at the wrong pitch");
}

}  // namespace

ClipId AudioSystem::AddClip(const std::string& name, SharedClip shared) {
  if (!shared) return -1;
  WarnOfRate(name, *shared);
  const ClipId id = Slot(name);
  clips_[static_cast<size_t>(id)].clip = std::move(shared);
  return id;
}

ClipId AudioSystem::AddClip(const std::string& name, ClipMaker make) {
  if (!make) return -1;
  const ClipId id = Slot(name);
  // Without a worker the maker runs inside the first play, on the calling thread. MakeClipsAhead
  // therefore helps only makers added after it.
  clips_[static_cast<size_t>(id)].pending =
      worker_ ? worker_->Make(std::move(make)) : std::async(std::launch::deferred, std::move(make)).share();
  return id;
}

void AudioSystem::MakeClipsAhead() {
  if (!worker_) worker_ = std::make_unique<ClipWorker>();
}

ClipId AudioSystem::Slot(const std::string& name) {
  const ClipId existing = FindClip(name);
  if (existing < 0) {
    clips_.push_back({name, nullptr, 0, {}});
    return static_cast<ClipId>(clips_.size() - 1);
  }
  // Voices still playing the old clip keep their own reference to it.
  Entry& entry = clips_[static_cast<size_t>(existing)];
  entry.clip.reset();
  // A leftover maker would otherwise overwrite a newly added finished clip at the next play.
  entry.pending = {};
  return existing;
}

const SharedClip* AudioSystem::ClipToPlay(ClipId clip) {
  Entry* entry = Get(clip);
  if (!entry) return nullptr;
  // Counts requests, so a play whose clip turns out null is included.
  ++entry->plays;
  if (entry->pending.valid()) {
    // Waits until the clip is made; clearing `pending` afterwards means the result is collected
    // once.
    entry->clip = entry->pending.get();
    entry->pending = {};
    if (entry->clip) WarnOfRate(entry->name, *entry->clip);
  }
  return entry->clip ? &entry->clip : nullptr;
}

ClipId AudioSystem::FindClip(const std::string& name) const {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == name) return static_cast<ClipId>(i);
  return -1;
}

AudioSystem::Entry* AudioSystem::Get(ClipId clip) {
  return clip >= 0 && static_cast<size_t>(clip) < clips_.size() ? &clips_[static_cast<size_t>(clip)]
                                                                : nullptr;
}

VoiceId AudioSystem::Play(ClipId clip, float gain, MixBus bus) {
  const SharedClip* shared = ClipToPlay(clip);
  if (!shared) return 0;
  // Locked only after ClipToPlay, since holding the device through a slow maker would stall its
  // sound thread.
  MixerLock lock(device());
  return mixer_.Play(*shared, gain, bus);
}

VoiceId AudioSystem::StartLoop(ClipId clip, float gain, float fadeIn, MixBus bus) {
  const SharedClip* shared = ClipToPlay(clip);
  if (!shared) return 0;
  MixerLock lock(device());
  return mixer_.StartLoop(*shared, gain, fadeIn, bus);
}

void AudioSystem::Stop(VoiceId voice, float fadeOut) {
  MixerLock lock(device());
  mixer_.Stop(voice, fadeOut);
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
  MixerLock lock(device());
  return mixer_.IsPlaying(voice);
}

void AudioSystem::SetBusMuted(MixBus bus, bool muted) {
  MixerLock lock(device());
  mixer_.SetBusMuted(bus, muted);
}

int AudioSystem::playCount(ClipId clip) const {
  return clip >= 0 && static_cast<size_t>(clip) < clips_.size() ? clips_[static_cast<size_t>(clip)].plays : 0;
}

void AudioSystem::SetDevice(AudioDevice* device) {
  if (device_ == device) return;
  // The old device lets go first, so two devices never pull from the same mixer.
  if (device_) device_->Attach(nullptr);
  device_ = device;
  if (device_) device_->Attach(&mixer_);
}

// Detaches while `mixer_` still exists, as members are destroyed after this body.
AudioSystem::~AudioSystem() { SetDevice(nullptr); }

void AudioSystem::Animate(float dt) { device().Pump(mixer_, dt); }

}  // namespace hs
