// The SoundManager on a headless scene: the null device plays nothing, yet every sound the game
// asks for is counted, loops start once and die away, and the settings' flag mutes at once.

#include "game/effects/SoundManager.h"

#include <gtest/gtest.h>

#include "engine/audio/Synth.h"
#include "engine/canvas/Button.h"
#include "engine/store/SaveStore.h"
#include "game/items/DataController.h"
#include "game/items/SaveKeys.h"
#include "tests/engine/canvas/CanvasFixture.h"

namespace hs {
namespace {

SoundClip Tone(float seconds, bool loop) {
  SynthLayer layer;
  layer.frequency = 300.f;
  SynthPatch patch;
  patch.duration = seconds;
  patch.loop = loop;
  patch.layers = {layer};
  return Synthesize(patch, AudioSystem::kSampleRate);
}

class SoundManagerTest : public testing::CanvasTest {
 protected:
  SoundManagerTest() { SaveStore::UseInMemory(); }

  // A manager with a clip for every name; loops for the held actions.
  SoundManager* AddSoundManager() {
    sound = scene.CreateGameObject("SoundManager")->AddComponent<SoundManager>();
    for (SoundName name : EnumValues<SoundName>()) {
      const bool loop = name == SoundName::Laser || name == SoundName::Grinder || IsMusic(name);
      sound->SetClip(name, audio().AddClip(ToString(name), Tone(loop ? 0.5f : 0.1f, loop)));
    }
    return sound;
  }
  AudioSystem& audio() { return scene.System<AudioSystem>(); }

  SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, ButtonClicksAndCoinChangesPlayTheirSounds) {
  AddSoundManager();
  scene.CreateGameObject("DataController")->AddComponent<DataController>();
  RectTransform* box = AddBox("Buy", {0, 0}, {300, 120});
  box->gameObject()->AddComponent<Button>();
  Frames(1);
  ASSERT_FALSE(audio().audible());

  TapAt({270, 480});
  TapAt({20, 20});  // beside the button: no click
  EXPECT_EQ(sound->PlayCount(SoundName::Button), 1);

  DataController* data = DataController::Instance();
  data->AddCoinAndRefresh(30);
  data->PurchaseIfPurchasable(500);  // cannot pay: no coin sound
  data->PurchaseIfPurchasable(20);
  data->AddCoinAndRefresh(0);
  EXPECT_EQ(sound->PlayCount(SoundName::Coin), 2);
  EXPECT_EQ(data->Coin_LOCAL(), 10);
  EXPECT_EQ(sound->PlayCount(SoundName::Laser), 0);
}

TEST_F(SoundManagerTest, LoopsStartOnceAndEndAfterTheirFade) {
  AddSoundManager();
  Frames(1);
  sound->StartLoop(SoundName::Laser);
  sound->StartLoop(SoundName::Laser);  // held on: the same voice
  EXPECT_EQ(sound->PlayCount(SoundName::Laser), 1);
  EXPECT_EQ(audio().mixer().playingVoiceCount(), 1);
  Frames(60);  // 1.2 s, more than the clip: a loop keeps going
  EXPECT_TRUE(sound->IsLooping(SoundName::Laser));

  sound->StopLoop(SoundName::Laser);
  EXPECT_FALSE(sound->IsLooping(SoundName::Laser));
  EXPECT_EQ(audio().mixer().playingVoiceCount(), 1);  // still fading
  Frames(static_cast<int>(sound->loopFadeOut / testing::SceneHarness::kDt) + 2);
  EXPECT_EQ(audio().mixer().playingVoiceCount(), 0);
  sound->StopLoop(SoundName::Laser);  // stopping a stopped loop does nothing

  sound->StartLoop(SoundName::Grinder);
  sound->gameObject()->SetActive(false);  // a disabled manager leaves nothing humming
  Frames(static_cast<int>(sound->loopFadeOut / testing::SceneHarness::kDt) + 2);
  EXPECT_EQ(audio().mixer().playingVoiceCount(), 0);
}

TEST_F(SoundManagerTest, SoundFlagMutesAtOnceAndIsReadAtStart) {
  struct Case {
    const char* stored;  // the settings' stored flag; null when never set
    bool on;
  };
  for (const Case& c : {Case{nullptr, true}, Case{"1", true}, Case{"0", false}, Case{"2", false}}) {
    SaveStore::UseInMemory();
    if (c.stored) SaveData::WriteInt(SaveKeys::Setting("Sound"), std::atoi(c.stored));
    AddSoundManager();
    Frames(1);
    EXPECT_EQ(sound->IsSoundOn(), c.on) << (c.stored ? c.stored : "unset");
    EXPECT_EQ(audio().busMuted(MixBus::Effects), !c.on);
    DestroyImmediate(sound->gameObject());
  }

  AddSoundManager();
  Frames(1);
  sound->StartLoop(SoundName::Laser);
  sound->SetSoundOn(false);
  EXPECT_TRUE(audio().busMuted(MixBus::Effects));
  EXPECT_FALSE(audio().busMuted(MixBus::Music)) << "the music has its own flag";
  EXPECT_TRUE(sound->IsLooping(SoundName::Laser));  // heard again when the sound comes back
  sound->Play(SoundName::Coin);
  EXPECT_EQ(sound->PlayCount(SoundName::Coin), 1);  // counted, heard or not
  sound->SetSoundOn(true);
  EXPECT_FALSE(audio().busMuted(MixBus::Effects));
}

TEST_F(SoundManagerTest, OneTuneAtATimeOnTheMusicBusWithItsOwnFlag) {
  SaveData::WriteInt(SaveKeys::Setting("Music"), 0);
  AddSoundManager();
  Frames(1);
  EXPECT_FALSE(sound->IsMusicOn());
  EXPECT_TRUE(audio().busMuted(MixBus::Music));
  EXPECT_FALSE(audio().busMuted(MixBus::Effects));

  sound->PlayMusic(SoundName::MusicStageSelect);
  sound->PlayMusic(SoundName::MusicStageSelect);  // asked again: the same tune plays on
  EXPECT_EQ(sound->PlayCount(SoundName::MusicStageSelect), 1);
  EXPECT_EQ(audio().mixer().playingLoopCount(MixBus::Music), 1);
  sound->PlayMusic(SoundName::MusicPlay);  // the old tune fades as the new one rises
  EXPECT_EQ(sound->music(), SoundName::MusicPlay);
  EXPECT_EQ(audio().mixer().playingLoopCount(MixBus::Music), 2);
  Frames(static_cast<int>(sound->musicFadeOut / testing::SceneHarness::kDt) + 2);
  EXPECT_EQ(audio().mixer().playingLoopCount(MixBus::Music), 1);

  sound->PlayMusic(SoundName::Coin);  // no tune: refused, the music plays on
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Coin is no tune"));
  EXPECT_EQ(sound->music(), SoundName::MusicPlay);
  sound->StopAllLoops();  // the effects' loops only
  EXPECT_EQ(sound->music(), SoundName::MusicPlay);

  sound->SetMusicOn(true);
  EXPECT_FALSE(audio().busMuted(MixBus::Music));
  sound->gameObject()->SetActive(false);  // a disabled manager leaves no tune behind
  EXPECT_EQ(sound->music(), std::nullopt);
  Frames(static_cast<int>(sound->musicFadeOut / testing::SceneHarness::kDt) + 2);
  EXPECT_EQ(audio().mixer().playingVoiceCount(), 0);
}

TEST_F(SoundManagerTest, SceneWithoutSoundIsSilentAndQuiet) {
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  EXPECT_FALSE(log.Contains(LogLevel::Error, "싱글톤"));
  SoundManager* bare = scene.CreateGameObject("Bare")->AddComponent<SoundManager>();
  bare->Play(SoundName::Cut);  // no clip given: nothing plays, nothing breaks
  bare->StartLoop(SoundName::Pour);
  EXPECT_FALSE(bare->IsLooping(SoundName::Pour));
  EXPECT_EQ(bare->PlayCount(SoundName::Cut), 0);
}

}  // namespace
}  // namespace hs
