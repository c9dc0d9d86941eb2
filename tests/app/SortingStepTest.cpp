// The sorting step in the game scene: the bowl tips the pieces out onto the board, where they stay
// for the player's finger, and the bot's sorting strategy sorts them.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/forging/SortingZone.h"
#include "game/model/Ore.h"
#include "game/model/OreBowlInfo.h"
#include "tests/game/flow/GameFixture.h"

namespace hs::testing {
namespace {

class SortingStepTest : public GameTest {
 protected:
  void StartSorting(uint32_t seed) {
    ASSERT_TRUE(RunUntil(SceneName::StageSelect));
    Frames(30);
    Random::Seed(seed);
    stage = StageManager::Instance();
    zone = stage->SortingZone();
    ASSERT_TRUE(zone);
    step = stage->StartRoutine(zone->StepRoutine(LevelType::SpecialStage));
  }
  // Frames until the pour is over and the step takes the finger: the bowl is back in the coals.
  bool PlayUntilTheBoardIsTheirs(int limit = 60 * 15) {
    const Vector3 coals = stage->oreBowlMeltingTr->position();
    const auto inTheCoals = [&] {
      return glm::length(stage->nowOreBowlInfo->transform()->position() - coals) < 1e-3f;
    };
    bool left = false;
    for (int i = 0; i < limit; ++i) {
      Frames(1);
      left = left || !inTheCoals();
      if (left && inTheCoals()) return true;
    }
    return false;
  }
  Bounds Board() const { return zone->sortingPlate->gameObject()->GetComponent<Renderer>()->bounds(); }

  StageManager* stage = nullptr;
  SortingZone* zone = nullptr;
  RoutineHandle step;
};

// Over many pours no piece jumps: one the finger can reach stays where it came to rest for the
// player to drag back, and one out of reach (fallen off the bench, out of view) flies back onto the
// board in a short arc.
class SortingSeedTest : public SortingStepTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(SortingSeedTest, NoPieceJumpsAndEveryPieceEndsWithinReach) {
  StartSorting(GetParam());
  ASSERT_TRUE(PlayUntilTheBoardIsTheirs());
  std::vector<Vector3> last;
  for (const Ref<Ore>& o : zone->nowOres) last.push_back(o->transform()->position());
  for (int frame = 0; frame < 200; ++frame) {
    Frames(1);
    for (size_t i = 0; i < zone->nowOres.size(); ++i) {
      const Vector3 p = zone->nowOres[i]->transform()->position();
      // A falling piece covers at most a few tenths of a unit in a frame.
      EXPECT_LT(glm::length(p - last[i]), 0.5f) << "piece " << i << " jumped in frame " << frame;
      last[i] = p;
    }
  }
  const Bounds board = Board();
  for (const Ref<Ore>& o : zone->nowOres)
    EXPECT_TRUE(zone->IsWithinReach(*o, board)) << "a piece waits where no finger reaches it";
}

INSTANTIATE_TEST_SUITE_P(Seeds, SortingSeedTest, ::testing::Range(1u, 21u));

// Each half of the board shows the ore it takes; the bowl has left the board by the time the
// player sorts.
TEST_F(SortingStepTest, EachHalfIsMarkedWithItsOreAndTheBowlIsOffTheBoard) {
  StartSorting(1);
  ASSERT_TRUE(PlayUntilTheBoardIsTheirs());
  const Renderer* right = zone->sideMark_Answer.Get();
  const Renderer* wrong = zone->sideMark_notAnswer.Get();
  ASSERT_TRUE(right && wrong);
  EXPECT_TRUE(right->gameObject()->activeInHierarchy());
  EXPECT_TRUE(wrong->gameObject()->activeInHierarchy());
  EXPECT_GT(zone->sortingPlate->InverseTransformPoint(right->transform()->position()).z, 0.f);
  EXPECT_LT(zone->sortingPlate->InverseTransformPoint(wrong->transform()->position()).z, 0.f);
  // Each ore's own look: the two halves differ.
  EXPECT_NE(right->sharedMaterial(), wrong->sharedMaterial());
  const Bounds board = Board();
  EXPECT_FALSE(SortingZone::IsInsideBoundary(stage->nowOreBowlInfo->transform()->position(), board, 0.75f));
  EXPECT_TRUE(zone->sortingGate->enabled()) << "the bowl's gap in the wall is closed";
}

}  // namespace
}  // namespace hs::testing
