#pragma once
// The game's sound effects as synthesiser patches: warm and soft, nothing sampled. Each sound is
// made once per process, at the first game scene, and shared by every scene after it.

#include <array>

#include "engine/audio/SoundClip.h"
#include "engine/audio/Synth.h"
#include "game/effects/SoundManager.h"

namespace hs::content {

SynthPatch SoundDesign(SoundName name);

// Every sound, synthesised at AudioSystem::kSampleRate, indexed by SoundName.
const std::array<SharedClip, SoundManager::kSoundCount>& GameSoundClips();

}  // namespace hs::content
