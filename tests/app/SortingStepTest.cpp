// The sorting step in the game scene: the bowl tips the pieces out onto the board, where they stay
// for the player's finger, and the bot's sorting strategy sorts them.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/common/LayerManager.h"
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
    step = stage->StartRoutine(zone->StepRoutine({.levelType = LevelType::SpecialStage}));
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
  const Camera* camera = GameManager::Instance()->mainCamera.Get();
  for (const Ref<Ore>& o : zone->nowOres) {
    EXPECT_TRUE(zone->IsWithinReach(*o, board)) << "a piece waits where no finger reaches it";
    if (SortingZone::IsInsideBoundary(o->transform()->position(), board, 0.f)) continue;
    // Beside the board, it is the finger's: a press on it picks it up.
    RaycastHit hit;
    const Vector3 at = camera->WorldToScreenPoint(o->transform()->position());
    ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay(at), hit, kInfinity,
                                 LayerManager::Instance()->oreLayerMask));
    EXPECT_EQ(hit.gameObject(), o->gameObject());
  }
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

// A piece beside the board, on the mold next to it, is the player's to drag back.
TEST_F(SortingStepTest, APieceBesideTheBoardIsDraggedBackByTheFinger) {
  StartSorting(1);
  ASSERT_TRUE(PlayUntilTheBoardIsTheirs());
  Frames(100);
  Ore* piece = zone->nowOres.front().Get();
  piece->SetPhysics(false);
  piece->transform()->SetPosition({-0.2f, 0.8f, -1.1f});
  piece->SetPhysics(true);
  Frames(60);
  const Bounds board = Board();
  ASSERT_FALSE(SortingZone::IsInsideBoundary(piece->transform()->position(), board, 0.f));
  ASSERT_TRUE(zone->IsWithinReach(*piece, board));
  const Camera* camera = GameManager::Instance()->mainCamera.Get();
  const Vector3 from = camera->WorldToScreenPoint(piece->transform()->position());
  const Vector3 to = camera->WorldToScreenPoint(board.center);
  script.Press(nextFrame(), Vector2(from));
  Frames(1);
  for (int i = 1; i <= 20; ++i) {
    script.Move(nextFrame(), Vector2(from + (to - from) * (static_cast<float>(i) / 20.f)));
    Frames(1);
  }
  Frames(20);
  script.Release(nextFrame(), Vector2(to));
  Frames(30);
  EXPECT_TRUE(SortingZone::IsInsideBoundary(piece->transform()->position(), board, 0.f))
      << piece->transform()->position().x << ", " << piece->transform()->position().z;
}

}  // namespace
}  // namespace hs::testing
