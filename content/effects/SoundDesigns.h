#pragma once
// The game's sound effects as synthesiser patches: warm and soft, nothing sampled. Each sound is
// made once per process, when it is first played or on the audio worker before that, and shared by
// every scene after it.

#include <array>

#include "engine/audio/SoundClip.h"
#include "engine/audio/Synth.h"
#include "game/effects/SoundManager.h"

namespace hs::content {

SynthPatch SoundDesign(SoundName name);

// The sound synthesised at AudioSystem::kSampleRate, made on the first call.
SharedClip GameSoundClip(SoundName name);
// Every sound, indexed by SoundName.
std::array<SharedClip, SoundManager::kSoundCount> GameSoundClips();

}  // namespace hs::content
