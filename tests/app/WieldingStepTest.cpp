// The wielding and piñata steps in the game scene, played by the bot's wielding strategy through
// the pointer alone, at the tests' frame time and the app's default one, with several seeds (the
// side each dummy slides in from, the dummy's design).

#include <gtest/gtest.h>

#include <ostream>

#include "app/bot/Finger.h"
#include "app/bot/WieldingStrategy.h"
#include "engine/core/Random.h"
#include "game/forging/Dummy.h"
#include "game/forging/PinataWieldingZone.h"
#include "game/forging/WieldingZone.h"
#include "game/model/SwordSet.h"
#include "tests/game/flow/GameFixture.h"

namespace hs::testing {
namespace {

struct Play {
  float dt;
  uint32_t seed;
};
std::ostream& operator<<(std::ostream& out, const Play& p) { return out << p.dt << " s, seed " << p.seed; }

class WieldingStepTest : public GameTest, public ::testing::WithParamInterface<Play> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(RunUntil(SceneName::StageSelect));
    Random::Seed(GetParam().seed);
    stage = StageManager::Instance();
  }
  // The bot plays while the step's routine runs, at most `seconds` of game time; returns the time
  // it took.
  float PlayStep(RoutineHandle step, float seconds) {
    bot::Finger finger(script);
    bot::WieldingStrategy strategy;
    strategy.Begin();
    const float dt = GetParam().dt;
    float played = 0.f;
    for (; played < seconds && step.IsRunning(); played += dt) {
      finger.SetFrame(nextFrame());
      bot::BotContext context{scene, finger};
      strategy.Play(context);
      scene.Step(dt);
    }
    return played;
  }
  StageManager* stage = nullptr;
};

TEST_P(WieldingStepTest, TheBotCutsEveryDummy) {
  WieldingZone* zone = stage->WieldingZone();
  const float took = PlayStep(stage->StartRoutine(zone->StepRoutine({})), 60.f);
  int dead = 0;
  for (const Transform* d : zone->dummySpawnTr->children())
    if (const Dummy* dummy = d->gameObject()->GetComponent<Dummy>()) dead += dummy->isDead;
  EXPECT_EQ(dead, WieldingZone::kDummyCount);
  EXPECT_TRUE(zone->isAllDummyCleared);
  // Five dummies, each sliding in for half a second and followed by a second's pause: a bot that
  // needs many strokes per dummy shows here.
  EXPECT_LT(took, 20.f);
  EXPECT_FALSE(log.Contains("touches itself"));
}

TEST_P(WieldingStepTest, TheBotSmashesThePinata) {
  stage->nowSwordSet->nationName = NationName::Turkey;
  PinataWieldingZone* zone = stage->PinataWieldingZone();
  PlayStep(stage->StartRoutine(zone->StepRoutine({})), 30.f);
  // Most passes through the body hit; the ten seconds end the step before the sixtieth hit.
  EXPECT_GE(zone->nowWieldingCount, PinataWieldingZone::kHitLimit / 2);
}

INSTANTIATE_TEST_SUITE_P(FrameTimesAndSeeds, WieldingStepTest,
                         ::testing::Values(Play{0.02f, 1}, Play{0.02f, 2}, Play{1.f / 60.f, 3},
                                           Play{1.f / 60.f, 4}, Play{0.02f, 5}));

}  // namespace
}  // namespace hs::testing
