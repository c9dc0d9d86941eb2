/*
 * Maps each SoundName to a slot holding its clip, gain and loop voice, and passes the requests on
 * to the scene's AudioSystem. Without a scene there is no audio system, so sounds are dropped
 * while the flags and clips are still kept. Effect loops and tunes both use the slot's loop field;
 * music_ names the one tune in play. Start reads the two stored switches and hooks the click sound
 * to the canvas.
 */
#include "game/effects/SoundManager.h"

#include "engine/canvas/CanvasSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/common/Singleton.h"
#include "game/items/SaveKeys.h"

namespace hs {

SoundManager* SoundManager::Instance() {
  // A scene without sound is no fault: the game plays silent.
  return FindSingleton<SoundManager>({.missingLine = nullptr});
}

AudioSystem* SoundManager::Audio() const {
  Scene* s = scene();
  return s ? &s->System<AudioSystem>() : nullptr;
}

void SoundManager::SetClip(SoundName name, ClipId clip, float gain) {
  Sound& sound = Get(name);
  sound.clip = clip;
  sound.gain = gain;
}

void SoundManager::Play(SoundName name) {
  if (AudioSystem* audio = Audio()) audio->Play(Get(name).clip, Get(name).gain);
}

void SoundManager::StartLoop(SoundName name) {
  AudioSystem* audio = Audio();
  Sound& sound = Get(name);
  if (!audio || audio->IsPlaying(sound.loop)) return;
  sound.loop = audio->StartLoop(sound.clip, sound.gain, loopFadeIn);
}

void SoundManager::PlayMusic(SoundName music) {
  // Tunes and effect loops are stopped by different calls, so only a name that IsMusic accepts may
  // get into music_.
  if (!IsMusic(music)) {
    Log::Error("sound: ", ToString(music), " is no tune");
    return;
  }
  if (music_ == music) return;
  // This must come before music_ changes, because StopMusic finds the old tune's voice through
  // music_. Without an audio system music_ then stays empty, so a later request for the same tune
  // is not taken as already playing.
  StopMusic();
  AudioSystem* audio = Audio();
  if (!audio) return;
  Sound& tune = Get(music);
  tune.loop = audio->StartLoop(tune.clip, tune.gain, musicFadeIn, MixBus::Music);
  music_ = music;
}

void SoundManager::StopMusic() {
  if (!music_) return;
  Sound& tune = Get(*music_);
  if (AudioSystem* audio = Audio()) audio->Stop(tune.loop, musicFadeOut);
  tune.loop = 0;
  music_.reset();
}

void SoundManager::StopLoop(SoundName name) {
  Sound& sound = Get(name);
  if (AudioSystem* audio = Audio()) audio->Stop(sound.loop, loopFadeOut);
  sound.loop = 0;
}

bool SoundManager::IsLooping(SoundName name) const {
  const AudioSystem* audio = Audio();
  return audio && Get(name).loop != 0 && audio->IsPlaying(Get(name).loop);
}

void SoundManager::StopAllLoops() {
  // Tunes are skipped: stopping one here would leave music_ naming it, and PlayMusic would then
  // refuse to start it again.
  for (SoundName name : EnumValues<SoundName>())
    if (!IsMusic(name)) StopLoop(name);
}

void SoundManager::SetSoundOn(bool on) {
  soundOn_ = on;
  if (AudioSystem* audio = Audio()) audio->SetBusMuted(MixBus::Effects, !on);
}

void SoundManager::SetMusicOn(bool on) {
  musicOn_ = on;
  if (AudioSystem* audio = Audio()) audio->SetBusMuted(MixBus::Music, !on);
}

int SoundManager::PlayCount(SoundName name) const {
  const AudioSystem* audio = Audio();
  return audio ? audio->playCount(Get(name).clip) : 0;
}

void SoundManager::Start() {
  // The settings panel persists these flags; nothing stored reads as on.
  SetSoundOn(SaveData::ReadFlag(SaveKeys::Setting("Sound"), true));
  SetMusicOn(SaveData::ReadFlag(SaveKeys::Setting("Music"), true));
  if (Scene* s = scene())
    s->System<CanvasSystem>().anyButtonClick.AddListener(this, &SoundManager::OnClickedAnyButton);
}

void PlaySound(SoundName name) {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play(name);
}

void PlayMusic(SoundName music) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusic(music);
}

}  // namespace hs
