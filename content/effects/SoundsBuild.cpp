#include "content/effects/SoundsBuild.h"

#include <algorithm>
#include <iterator>

#include "content/effects/SoundDesigns.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"

namespace hs::content {

Result<void> BuildSounds(GameBuild& build) {
  auto* sound = build.scene.CreateGameObject("SoundManager", build.managers)->AddComponent<SoundManager>();
  AudioSystem& audio = build.scene.System<AudioSystem>();
  const auto add = [&](SoundName name) {
    sound->SetClip(
        name, audio.AddClip(ToString(name), AudioSystem::ClipMaker{[name] { return GameSoundClip(name); }}));
  };
  // The tunes take longest to make and play first (stage select, then play): where clips are made
  // ahead, in the order they are added, they lead.
  constexpr SoundName kTunes[] = {SoundName::MusicStageSelect, SoundName::MusicPlay};
  for (SoundName tune : kTunes) add(tune);
  for (SoundName name : EnumValues<SoundName>())
    if (std::find(std::begin(kTunes), std::end(kTunes), name) == std::end(kTunes)) add(name);
  return {};
}

}  // namespace hs::content
