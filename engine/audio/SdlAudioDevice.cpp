#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace hs {
namespace {

const char* FormatName(SDL_AudioFormat format) {
  switch (format) {
    case AUDIO_F32LSB: return "f32le";
    case AUDIO_F32MSB: return "f32be";
    case AUDIO_S16LSB: return "s16le";
    case AUDIO_S16MSB: return "s16be";
    case AUDIO_S32LSB: return "s32le";
    case AUDIO_S32MSB: return "s32be";
    case AUDIO_U8: return "u8";
    case AUDIO_S8: return "s8";
    default: return "an unnamed format";
  }
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no sound: SDL audio does not start: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;  // about 11 ms: a tap's click follows the finger
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = device.get();
  SDL_AudioSpec got{};
  // No changes allowed: SDL converts to what the card takes, so the mixer's format is always ours.
  device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (device->device_ == 0) {
    error = std::string("no sound: no audio device opens: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL converts from our format to the card's; this names what the driver itself opened, so a
  // capture (SDL_AUDIODRIVER=disk) can be read back.
  Log::Debug("audio: opened ", SDL_GetCurrentAudioDriver(), " at ", got.freq, " Hz, ",
             static_cast<int>(got.channels), " channels, ", FormatName(got.format), ", ", got.samples,
             " frames a buffer");
  SDL_PauseAudioDevice(device->device_, 0);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Attach(Mixer* mixer) {
  SDL_LockAudioDevice(device_);
  mixer_ = mixer;
  SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::Lock() { SDL_LockAudioDevice(device_); }
void SdlAudioDevice::Unlock() { SDL_UnlockAudioDevice(device_); }

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  // A stereo frame is two floats, 8 bytes, so 4096 bytes make 512 frames.
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  if (device->mixer_)
    device->mixer_->Render(out, frames);
  else
    std::fill(out, out + 2 * frames, 0.f);
}

}  // namespace hs
