// The forging steps' sound loops on the shipped game scene: each plays while its action lasts
// (the laser burning, the fire fanned, the metal flowing and hissing in the mold, the grinder held
// down, the blade held in the bubbling pot), and no way out of the step leaves one humming. The scene's audio
// device is the null one: it records what plays.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "game/effects/SoundManager.h"
#include "game/forging/BladeCoatingZone.h"
#include "game/forging/CarvingZone.h"
#include "game/forging/GrindingZone.h"
#include "game/forging/MeltingZone.h"
#include "game/forging/PouringZone.h"
#include "game/model/BladeCuttingPart.h"
#include "tests/game/forging/ForgingFixture.h"

namespace hs {
namespace {

struct StepSound {
  StepName step;
  SoundName sound;
  int framesBeforeInput;  // the step's opening moves, before it reads the finger
  int framesToStart;      // held this long, the action is under way
};

std::ostream& operator<<(std::ostream& out, const StepSound& c) {
  return out << ToString(c.step) << " " << ToString(c.sound);
}

const StepSound kSteps[] = {
    {StepName::Carving, SoundName::Laser, 55, 5},
    {StepName::Melting, SoundName::Sizzle, 45, 5},
    // The metal flows half a second after the bowl tips.
    {StepName::Pouring, SoundName::Pour, 70, 40},
    {StepName::Pouring, SoundName::MoldHiss, 70, 40},
    {StepName::Grinding, SoundName::Grinder, 55, 5},
    // The sword swings over the pot for a second first.
    {StepName::BladeCoating, SoundName::CoatBubbles, 52, 5},
};

std::string CaseName(const StepSound& c) { return std::string(ToString(c.step)) + ToString(c.sound); }

class StepSoundsTest : public testing::ForgingTest {
 protected:
  // Sets the stage on the step as the steps before it would leave it and starts the zone's routine.
  void StartStep(const StepSound& c) {
    BuildLevel(LevelType::StandardStage);
    sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    switch (c.step) {
      case StepName::Carving: {
        EnterStep(c.step, {StepName::SwordSelect, StepName::Carving, StepName::Melting});
        CarvingZone* carving = stage->CarvingZone();
        zone = carving;
        routine = stage->StartRoutine(carving->StepRoutine({}));  // the stage runs this one
        break;
      }
      case StepName::Melting: {
        // After sorting: the bowl is filled already and no piece is spawned.
        EnterStep(c.step, {StepName::Sorting, StepName::Melting, StepName::Pouring});
        MeltingZone* melting = stage->MeltingZone();
        zone = melting;
        routine = melting->StartRoutine(melting->StepRoutine({.levelType = LevelType::StandardStage}));
        break;
      }
      case StepName::Pouring: {
        EnterStep(c.step, {StepName::Melting, StepName::Pouring, StepName::Grinding});
        if (BladeCuttingPart* part = stage->nowSwordSet->bladeCuttingPart.Get())
          part->gameObject()->SetActive(false);  // carving threw it out of the mold
        PouringZone* pouring = stage->PouringZone();
        zone = pouring;
        routine = pouring->StartRoutine(pouring->StepRoutine({}));
        break;
      }
      case StepName::Grinding: {
        EnterStep(c.step, {StepName::Pouring, StepName::Grinding, StepName::HandleMaking});
        blade()->MakeDirtyObjects(150);
        blade()->bladeDirtyObjsParent->gameObject()->SetActive(true);
        blade()->SetMetalHeatingPerone(1.f);
        GrindingZone* grinding = stage->GrindingZone();
        zone = grinding;
        routine = grinding->StartRoutine(grinding->StepRoutine({}));
        break;
      }
      case StepName::BladeCoating: {
        EnterStep(c.step, {StepName::HandleMaking, StepName::BladeCoating, StepName::Wielding});
        BladeCoatingZone* coating = stage->BladeCoatingZone();
        zone = coating;
        coating->InitializeZone();
        routine = coating->StartRoutine(coating->StepRoutine({}));
        break;
      }
      default: FAIL() << "no sound loop in " << ToString(c.step);
    }
    Frames(c.framesBeforeInput);
    ASSERT_TRUE(routine.IsRunning());
  }

  Vector2 centre() const { return {Screen::width() * 0.5f, Screen::height() * 0.5f}; }
  void Press(int frames) {
    script.Press(nextFrame(), centre());
    Frames(frames);
  }
  void Release(int frames) {
    script.Release(nextFrame(), centre());
    Frames(frames);
  }
  bool Looping(const StepSound& c) const { return sound->IsLooping(c.sound); }
  int Plays(const StepSound& c) const { return sound->PlayCount(c.sound); }
  // Past the loop's fade-out, no effect loop is left playing (the tune goes on, one-shots end).
  void ExpectSilenceAfterFade() {
    Frames(static_cast<int>(sound->loopFadeOut / kDt) + 2);
    EXPECT_EQ(scene.System<AudioSystem>().mixer().playingLoopCount(MixBus::Effects), 0);
  }

  SoundManager* sound = nullptr;
  Component* zone = nullptr;
  RoutineHandle routine;
};

class StepLoopTest : public StepSoundsTest, public ::testing::WithParamInterface<StepSound> {};

TEST_P(StepLoopTest, PlaysWhileTheActionLastsAndOnlyThen) {
  const StepSound& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartStep(c));
  EXPECT_FALSE(Looping(c)) << "before the finger is down";
  EXPECT_EQ(Plays(c), 0);

  Press(c.framesToStart);
  EXPECT_TRUE(Looping(c));
  Frames(20);
  EXPECT_EQ(Plays(c), 1) << "one loop for one held action";

  Release(1);
  EXPECT_FALSE(Looping(c));
  ExpectSilenceAfterFade();

  Press(c.framesToStart);
  EXPECT_TRUE(Looping(c)) << "a second hold starts it again";
  EXPECT_EQ(Plays(c), 2);
  EXPECT_TRUE(routine.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Steps, StepLoopTest, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return CaseName(info.param); });

// How a zone goes with the finger still down: at once, or at the end of the frame as the next
// level's set-up empties the stage.
enum class WayOut { ZoneDestroyed, ZoneDestroyedAtFrameEnd };

class StepLoopWayOutTest : public StepSoundsTest,
                           public ::testing::WithParamInterface<std::tuple<StepSound, WayOut>> {};

TEST_P(StepLoopWayOutTest, LeavingMidStepStopsTheLoop) {
  const auto& [c, way] = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartStep(c));
  Press(c.framesToStart);
  ASSERT_TRUE(Looping(c));
  switch (way) {
    case WayOut::ZoneDestroyed: DestroyImmediate(zone->gameObject()); break;
    case WayOut::ZoneDestroyedAtFrameEnd: Destroy(zone->gameObject()); break;
  }
  Frames(2);
  EXPECT_FALSE(routine.IsRunning());
  EXPECT_FALSE(Looping(c));
  ExpectSilenceAfterFade();
}

std::string WayOutCaseName(const ::testing::TestParamInfo<std::tuple<StepSound, WayOut>>& info) {
  const bool atOnce = std::get<1>(info.param) == WayOut::ZoneDestroyed;
  return CaseName(std::get<0>(info.param)) + (atOnce ? "Destroyed" : "DestroyedAtFrameEnd");
}

INSTANTIATE_TEST_SUITE_P(Steps, StepLoopWayOutTest,
                         ::testing::Combine(::testing::ValuesIn(kSteps),
                                            ::testing::Values(WayOut::ZoneDestroyed,
                                                              WayOut::ZoneDestroyedAtFrameEnd)),
                         WayOutCaseName);

// Held on to the end: the loop stops when the action is done, not when the finger lifts.
TEST_F(StepSoundsTest, LaserStopsWhenTheOutlineIsCutThoughTheFingerStaysDown) {
  const StepSound& c = kSteps[0];
  ASSERT_NO_FATAL_FAILURE(StartStep(c));
  Press(static_cast<int>((CarvingZone::kHoldDelay + CarvingZone::kCutTotalTime) / kDt) - 10);
  EXPECT_TRUE(Looping(c));
  Frames(15);
  EXPECT_FALSE(Looping(c));
  EXPECT_TRUE(routine.IsRunning()) << "the step's closing moves are still to come";
  ExpectSilenceAfterFade();
}

TEST_F(StepSoundsTest, SizzleStopsWhenTheBowlIsFullThoughTheFingerStaysDown) {
  const StepSound& c = kSteps[1];
  ASSERT_NO_FATAL_FAILURE(StartStep(c));
  Press(c.framesToStart);
  ASSERT_TRUE(Looping(c));
  auto* melting = static_cast<MeltingZone*>(zone);
  melting->accumTime = melting->totalTime;  // as if held in the band all along
  melting->nowTempPerone = 0.69f;
  Frames(2);
  EXPECT_FALSE(Looping(c));
  EXPECT_TRUE(routine.IsRunning());
}

}  // namespace
}  // namespace hs
