/*
 * Adds each synthesised clip to this scene's audio system under its enum name and hands the result
 * to the SoundManager; the clips themselves are made once and reused by later scenes.
 */
#include "content/effects/SoundsBuild.h"

#include "content/effects/SoundDesigns.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"

namespace hs::content {

Result<void> BuildSounds(GameBuild& build) {
  auto* sound = build.scene.CreateGameObject("SoundManager", build.managers)->AddComponent<SoundManager>();
  AudioSystem& audio = build.scene.System<AudioSystem>();
  const auto& clips = GameSoundClips();
  for (SoundName name : EnumValues<SoundName>())
    sound->SetClip(name, audio.AddClip(ToString(name), clips[static_cast<size_t>(name)]));
  return {};
}

}  // namespace hs::content
