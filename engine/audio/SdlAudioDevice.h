#pragma once
// The sound card through SDL2's audio: 48 kHz float stereo, pulled by SDL's audio thread from the
// attached mixer. The only code that talks to SDL audio. Headless runs never open it.
//
//   std::string error;
//   auto device = SdlAudioDevice::Open(error);          // null (and `error`) without a device
//   if (device) scene.System<AudioSystem>().SetDevice(device.get());
//   ...
//   scene.System<AudioSystem>().SetDevice(nullptr);     // before the device is destroyed

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace hs {

class SdlAudioDevice final : public AudioDevice {
 public:
  static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  void Attach(Mixer* mixer) override;
  void Lock() override;
  void Unlock() override;
  bool audible() const override { return true; }

 private:
  SdlAudioDevice() = default;
  static void Callback(void* self, uint8_t* stream, int bytes);

  uint32_t device_ = 0;
  Mixer* mixer_ = nullptr;  // read on SDL's thread under the device lock
};

}  // namespace hs
