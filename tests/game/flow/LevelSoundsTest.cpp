// A level on the shipped game scene, played by the bot, heard through the null audio device: each
// part of the game has its tune, each moment of the level its sound, and no effect loop outlives
// the level.

#include <memory>

#include "GameFixture.h"
#include "engine/audio/AudioSystem.h"
#include "game/effects/SoundManager.h"
#include "game/items/MissionManager.h"
#include "tests/support/BotPlayer.h"

namespace hs {
namespace {

using testing::GameTest;

TEST_F(GameTest, ALevelSoundsAtEveryMomentUnderItsTune) {
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  SoundManager* sound = SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->music(), SoundName::MusicStageSelect);
  MissionManager::Instance()->OnClickedMissionAccept();
  auto bot = std::make_unique<testing::BotPlayer>(*this);  // gone before the next mission comes
  Frames(1);
  EXPECT_EQ(sound->music(), SoundName::MusicPlay);
  ASSERT_TRUE(RunUntil(SceneName::LevelClearAfter, 4000));
  // The first level: sword select, carving, melting, pouring, handle, coating and wielding.
  for (SoundName moment : {SoundName::Laser, SoundName::CastAway, SoundName::OreDrop, SoundName::Sizzle,
                           SoundName::BowlTip, SoundName::Pour, SoundName::MoldHiss, SoundName::Cooling,
                           SoundName::HandleClank, SoundName::SwordComplete, SoundName::CoatBubbles,
                           SoundName::Aura, SoundName::Swing, SoundName::DummyBreak})
    EXPECT_GT(sound->PlayCount(moment), 0) << ToString(moment);
  EXPECT_EQ(sound->PlayCount(SoundName::LevelClear), 1);
  // Nothing of a step the level does not have.
  for (SoundName absent : {SoundName::SortRight, SoundName::SortWrong, SoundName::Grinder,
                           SoundName::PinataHit, SoundName::PinataBreak})
    EXPECT_EQ(sound->PlayCount(absent), 0) << ToString(absent);
  Frames(static_cast<int>(sound->loopFadeOut / kDt) + 2);
  EXPECT_EQ(scene.System<AudioSystem>().mixer().playingLoopCount(MixBus::Effects), 0)
      << "every step's loop has stopped";

  ASSERT_TRUE(RunUntil(SceneName::Initialize, 3000));
  EXPECT_EQ(sound->PlayCount(SoundName::CoinCount) + sound->PlayCount(SoundName::MissionFailed), 1);
  EXPECT_GT(sound->PlayCount(SoundName::GaugeFill), 0);
  bot.reset();
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  EXPECT_EQ(sound->music(), SoundName::MusicStageSelect);
  Frames(static_cast<int>(sound->musicFadeOut / kDt) + 2);
  EXPECT_EQ(scene.System<AudioSystem>().mixer().playingLoopCount(MixBus::Music), 1)
      << "the play tune has faded out under the stage select's";
}

// The second level sorts ore: every piece the finger picks up sounds, and so does its drop, by the
// side it is dropped on; no drop sounds without a piece picked up.
TEST_F(GameTest, SortingSoundsEachPickAndEachDropByItsSide) {
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  MissionManager::Instance()->OnClickedMissionAccept();
  testing::BotPlayer bot(*this);
  ASSERT_TRUE(RunUntil(SceneName::Initialize, 8000));
  SoundManager* sound = SoundManager::Instance();
  EXPECT_EQ(sound->PlayCount(SoundName::OrePickUp), 0) << "the first level has no sorting";
  ASSERT_TRUE(RunUntil(SceneName::StageSelect));
  ASSERT_TRUE(RunUntil(SceneName::LevelClearAfter, 8000));
  const int picks = sound->PlayCount(SoundName::OrePickUp);
  EXPECT_GT(picks, 0);
  EXPECT_GT(sound->PlayCount(SoundName::SortRight), 0);
  EXPECT_EQ(sound->PlayCount(SoundName::SortRight) + sound->PlayCount(SoundName::SortWrong), picks)
      << "one drop sound for each piece picked up";
}

}  // namespace
}  // namespace hs
