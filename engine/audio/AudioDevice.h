#pragma once
// Where the mixer's sound goes. A real device (SdlAudioDevice) pulls frames on its own thread, so
// the game thread changes the mixer only inside Lock/Unlock. The null device has no output and no
// thread: it moves the mixer on by each frame's time, so voices start, fade and end exactly as
// they would be heard, and headless runs and tests need no sound card.

#include "engine/audio/Mixer.h"

namespace hs {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // The mixer to play from now on, or null to stop playing (the device goes silent).
  virtual void Attach(Mixer* /*mixer*/) {}
  virtual void Lock() {}
  virtual void Unlock() {}
  // Once a frame, on the game thread, after the frame's sounds were started.
  virtual void Pump(Mixer& /*mixer*/, float /*dt*/) {}
  // Whether anything reaches a speaker.
  virtual bool audible() const = 0;
};

class NullAudioDevice final : public AudioDevice {
 public:
  void Pump(Mixer& mixer, float dt) override;
  bool audible() const override { return false; }

 private:
  double pendingFrames_ = 0.0;  // the fraction of a frame left over from the last pump
};

}  // namespace hs
