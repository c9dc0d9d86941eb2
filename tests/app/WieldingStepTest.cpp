// The wielding and piñata steps in the game scene, seen from their own cameras, played through the
// pointer alone: by the bot's wielding strategy and by plain straight swipes that know nothing of
// the game, at the tests' frame time and the app's default one, with several seeds (the side each
// dummy slides in from, the dummy's design).

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "app/bot/Autoplay.h"
#include "app/bot/Finger.h"
#include "app/bot/WieldingStrategy.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "game/forging/Dummy.h"
#include "game/forging/PinataWieldingZone.h"
#include "game/forging/WieldingZone.h"
#include "game/model/Blade.h"
#include "game/model/SwordSet.h"
#include "tests/game/flow/GameFixture.h"

namespace hs::testing {
namespace {

struct Play {
  float dt;
  uint32_t seed;
  int width = 540, height = 960;  // the screen, portrait or a landscape laptop's
};
std::ostream& operator<<(std::ostream& out, const Play& p) {
  return out << p.dt << " s, seed " << p.seed << ", " << p.width << "x" << p.height;
}

class WieldingStepTest : public GameTest, public ::testing::WithParamInterface<Play> {
 protected:
  void TearDown() override {
    Screen::SetSize(540, 960);
    GameTest::TearDown();
  }
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(RunUntil(SceneName::StageSelect));
    Screen::SetSize(GetParam().width, GetParam().height);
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
  // A person's plain gesture, over and over while the step runs, at most `seconds`: a straight
  // swipe across the middle of the screen, from 15 % to 85 % of its width in half a second, the
  // finger lifted for a tenth of a second, then the same swipe back. Returns the time it took.
  float SwipeAcrossTheMiddle(RoutineHandle step, float seconds) {
    const float dt = GetParam().dt, w = static_cast<float>(Screen::width()), y = Screen::height() * 0.5f;
    constexpr float kSwipe = 0.5f, kLifted = 0.1f;
    float played = 0.f;
    for (int swipe = 0; played < seconds && step.IsRunning(); ++swipe) {
      const float from = swipe % 2 ? 0.85f : 0.15f, to = swipe % 2 ? 0.15f : 0.85f;
      script.Press(nextFrame(), {w * from, y});
      for (float t = 0.f; t < kSwipe && step.IsRunning(); t += dt, played += dt) {
        scene.Step(dt);
        const float along = std::min(1.f, (t + dt) / kSwipe);
        script.Move(nextFrame(), {w * (from + (to - from) * along), y});
      }
      script.Release(nextFrame(), {w * to, y});
      for (float t = 0.f; t < kLifted && step.IsRunning(); t += dt, played += dt) scene.Step(dt);
    }
    return played;
  }
  int DeadDummies() const {
    int dead = 0;
    for (const Transform* d : stage->WieldingZone()->dummySpawnTr->children())
      if (const Dummy* dummy = d->gameObject()->GetComponent<Dummy>()) dead += dummy->isDead;
    return dead;
  }
  StageManager* stage = nullptr;
};

TEST_P(WieldingStepTest, TheBotCutsEveryDummy) {
  ViewFromStep(StepName::Wielding);
  WieldingZone* zone = stage->WieldingZone();
  const float took = PlayStep(stage->StartRoutine(zone->StepRoutine({})), 60.f);
  EXPECT_EQ(DeadDummies(), WieldingZone::kDummyCount);
  EXPECT_TRUE(zone->isAllDummyCleared);
  // Five dummies, each sliding in for half a second and followed by a second's pause: a bot that
  // needs many strokes per dummy shows here.
  EXPECT_LT(took, 20.f);
  EXPECT_FALSE(log.Contains("touches itself"));
}

TEST_P(WieldingStepTest, StraightSwipesAcrossTheMiddleCutEveryDummy) {
  ViewFromStep(StepName::Wielding);
  WieldingZone* zone = stage->WieldingZone();
  RoutineHandle step = stage->StartRoutine(zone->StepRoutine({}));
  const float took = SwipeAcrossTheMiddle(step, bot::Autoplay::Limits{}.watchdogSeconds);
  EXPECT_FALSE(step.IsRunning()) << "the step is over within the bot's watchdog";
  EXPECT_EQ(DeadDummies(), WieldingZone::kDummyCount);
  // Sliding in and pausing alone take 7.5 s: a swipe or two per dummy.
  EXPECT_LT(took, 25.f);
  // The last picture shows the cut: the last dummy's halves lie where it stood, in view.
  ASSERT_EQ(zone->nowCreatedObjs.size(), 2u);
  for (const Ref<GameObject>& piece : zone->nowCreatedObjs) {
    const Vector3 at =
        game->mainCamera->WorldToScreenPoint(piece->GetComponent<MeshRenderer>()->bounds().center);
    EXPECT_TRUE(at.z > 0.f && at.x > 0.f && at.x < Screen::width() && at.y > 0.f && at.y < Screen::height())
        << piece->name() << " at " << at.x << ", " << at.y;
  }
}

TEST_P(WieldingStepTest, TheSwordStaysInViewWhenTheFingerDragsFarOffTheScreen) {
  ViewFromStep(StepName::Wielding);
  WieldingZone* zone = stage->WieldingZone();
  RoutineHandle step = stage->StartRoutine(zone->StepRoutine({}));
  const float dt = GetParam().dt;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) scene.Step(dt);
  };
  frames(static_cast<int>(1.2f / dt));  // the sword in the rig's hand
  ASSERT_TRUE(zone->bladeTipTr);
  const Camera* camera = game->mainCamera.Get();
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const float margin = WieldingSwipe::kViewMargin;
  const Vector2 centre(w * 0.5f, h * 0.5f);
  const Vector2 directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}};
  for (const Vector2 direction : directions) {
    SCOPED_TRACE(::testing::Message() << "towards " << direction.x << ", " << direction.y);
    // Three screen widths away, well off the screen, in half a second, then held there.
    script.Press(nextFrame(), centre);
    frames(1);
    const int moves = static_cast<int>(0.5f / dt);
    for (int i = 1; i <= moves; ++i) {
      script.Move(nextFrame(),
                  centre + direction * (3.f * w * static_cast<float>(i) / static_cast<float>(moves)));
      frames(1);
    }
    frames(static_cast<int>(1.f / dt));
    const Vector3 target = camera->WorldToScreenPoint(zone->swipe.lookTargetPoint->position());
    EXPECT_GE(target.x, w * margin - 1.f);
    EXPECT_LE(target.x, w * (1.f - margin) + 1.f);
    EXPECT_GE(target.y, h * margin - 1.f);
    EXPECT_LE(target.y, h * (1.f - margin) + 1.f);
    const Vector3 tip = camera->WorldToScreenPoint(zone->bladeTipTr->position());
    EXPECT_TRUE(tip.x >= 0.f && tip.x <= w && tip.y >= 0.f && tip.y <= h)
        << "tip at " << tip.x << ", " << tip.y;
    // No corner of the blade comes near the camera, so the near plane never cuts it.
    const Bounds blade = stage->nowSwordSet->blade->meshRend->bounds();
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 at(corner & 1 ? blade.max().x : blade.min().x, corner & 2 ? blade.max().y : blade.min().y,
                       corner & 4 ? blade.max().z : blade.min().z);
      EXPECT_GT(camera->WorldToScreenPoint(at).z, camera->nearClipPlane + 1.f);
    }
    // Held at the edge, turning back moves the sword at once.
    const Vector3 before = zone->swipe.lookTargetPoint->position();
    const Vector2 held = centre + direction * (3.f * w);
    script.Move(nextFrame(), held - direction * (0.1f * w));
    frames(1);
    const Vector3 after = zone->swipe.lookTargetPoint->position();
    EXPECT_GT(glm::length(after - before), 0.05f * zone->swipe.dragGain);
    script.Release(nextFrame(), held);
    frames(static_cast<int>(0.5f / dt));
  }
  EXPECT_TRUE(step.IsRunning());
}

TEST_P(WieldingStepTest, StraightSwipesAcrossTheMiddleHitThePinata) {
  stage->nowSwordSet->nationName = NationName::Turkey;
  ViewFromStep(StepName::PinataWielding);
  PinataWieldingZone* zone = stage->PinataWieldingZone();
  SwipeAcrossTheMiddle(stage->StartRoutine(zone->StepRoutine({})), 30.f);
  // Nine seconds of swiping after the hand-over, a swipe every 0.6 s: 8 to 16 of them hit.
  EXPECT_GE(zone->nowWieldingCount, 6);
}

TEST_P(WieldingStepTest, TheBotSmashesThePinata) {
  stage->nowSwordSet->nationName = NationName::Turkey;
  ViewFromStep(StepName::PinataWielding);
  PinataWieldingZone* zone = stage->PinataWieldingZone();
  PlayStep(stage->StartRoutine(zone->StepRoutine({})), 30.f);
  // Most passes through the body hit, well over two a second; the ten seconds end the step before
  // the sixtieth hit.
  EXPECT_GE(zone->nowWieldingCount, PinataWieldingZone::kHitLimit / 3);
}

INSTANTIATE_TEST_SUITE_P(FrameTimesAndSeeds, WieldingStepTest,
                         ::testing::Values(Play{0.02f, 1}, Play{0.02f, 2}, Play{1.f / 60.f, 3},
                                           Play{1.f / 60.f, 4}, Play{0.02f, 5},
                                           Play{1.f / 60.f, 6, 1366, 768}));

}  // namespace
}  // namespace hs::testing
