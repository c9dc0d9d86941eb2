// What keeps the pour's physics bounded: one frozen drop per cell over the mold keeps its collider,
// every other drop that comes to rest leaves the physics world with its graphic in place, and the
// drops in flight are capped.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/forging/PouredDrops.h"
#include "game/model/WaterDetector.h"
#include "tests/game/forging/PouringFixture.h"

namespace hs::testing {
namespace {

class PouredDropsTest : public PouringTest {
 protected:
  // The mold's rectangle: one unit wide and deep around the origin, cells on tenths from -0.5.
  PouredDrops drops{Bounds(Vector3(0.f), Vector3(1.f)), {}};

  Ref<WaterDrop> Pour(Vector3 at) {
    WaterDrop* drop = MakeDrop(at);
    drops.Add(drop);
    return Ref<WaterDrop>(drop);
  }
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      drops.Update(scene.time().time);
    }
  }
};

TEST_F(PouredDropsTest, OneFrozenDropPerCellOverTheMoldKeepsItsCollider) {
  MakeSlab("table", 0, 0.f);
  // The first two lie apart in one cell; the third in the next cell; the fourth off the mold.
  const Ref<WaterDrop> first = Pour({0.005f, 0.1f, 0.005f});
  const Ref<WaterDrop> second = Pour({0.095f, 0.3f, 0.095f});
  const Ref<WaterDrop> neighbour = Pour({0.25f, 0.1f, 0.05f});
  const Ref<WaterDrop> offTheMold = Pour({1.5f, 0.1f, 0.f});
  // The fifth comes to rest high over the mold, on a post, beyond the detectors' sweeps.
  GameObject* post = scene.CreateGameObject("post");
  post->transform()->SetPosition({-0.35f, 0.95f, -0.35f});
  post->AddComponent<BoxCollider>()->SetSize(Vector3(0.1f));
  const Ref<WaterDrop> high = Pour({-0.35f, 1.1f, -0.35f});
  Play(100);  // landed, spread for a second and frozen
  ASSERT_TRUE(first && second && neighbour && offTheMold && high);
  for (const Ref<WaterDrop>& drop : {first, second, neighbour, offTheMold, high}) {
    EXPECT_TRUE(drop->waterCollisionCompleted);
    EXPECT_NEAR(drop->waterDropGraphic->localScale().x, 2.f, 1e-5f) << "every graphic spreads";
  }
  for (const Ref<WaterDrop>& drop : {first, second, neighbour, offTheMold})
    EXPECT_NEAR(drop->transform()->position().y, 0.05f, 0.02f) << "it stays where it lay";
  EXPECT_NEAR(high->transform()->position().y, 1.05f, 0.02f);
  EXPECT_FALSE(high->IsSimulated()) << "its cell stays free for metal the detectors can see";
  EXPECT_TRUE(first->IsSimulated());
  EXPECT_TRUE(first->ThisRb()->isKinematic());
  EXPECT_FALSE(second->IsSimulated()) << "its cell's metal is already there";
  EXPECT_FALSE(second->ThisCol()->isInWorld());
  EXPECT_TRUE(neighbour->IsSimulated());
  EXPECT_FALSE(offTheMold->IsSimulated()) << "metal on the bench fills nothing";
  EXPECT_EQ(drops.frozenCount(), 2);
  EXPECT_EQ(drops.fallingCount(), 0);
  EXPECT_EQ(drops.maxFrozen(), 100 * PouredDrops::kMaxFrozenPerCell);

  // A drop falling on to a retired one passes through it to the metal that stayed.
  const Ref<WaterDrop> later = Pour({0.095f, 0.4f, 0.095f});
  Play(100);
  ASSERT_TRUE(later);
  EXPECT_FALSE(later->IsSimulated());
  EXPECT_LT(later->transform()->position().y, 0.08f);

  // Once the mold is full they leave over the wait before the gathering, in shares of what is left.
  const Ref<WaterDrop> inFlight = Pour({-0.3f, 3.f, -0.3f});
  Play(1);
  drops.RetireOver(0.06f, kDt);  // a third now
  EXPECT_EQ(drops.frozenCount() + drops.fallingCount(), 2);
  EXPECT_TRUE(inFlight->IsSimulated()) << "the frozen ones go first";
  drops.RetireOver(kDt, kDt);  // the last frame: all of them
  EXPECT_EQ(drops.frozenCount() + drops.fallingCount(), 0);
  for (const Ref<WaterDrop>& drop : {first, neighbour, inFlight}) {
    EXPECT_FALSE(drop->IsSimulated());
    EXPECT_TRUE(drop->ThisRb()->isKinematic());
  }
}

TEST_F(PouredDropsTest, ACellKeepsItsDropsUntilOneLiesAsHighAsItsDetector) {
  MakeSlab("table", 0, 0.f);
  auto* detector = scene.CreateGameObject("waterDetector")->AddComponent<WaterDetector>();
  detector->transform()->SetPosition({0.25f, 0.2f, 0.25f});
  PouredDrops deep(Bounds(Vector3(0.f), Vector3(1.f)), {Ref<WaterDetector>(detector)});
  GameObject* shelf = scene.CreateGameObject("shelf");
  shelf->transform()->SetPosition({0.29f, 0.2f, 0.29f});
  shelf->AddComponent<BoxCollider>()->SetSize(Vector3(0.04f));
  std::vector<Ref<WaterDrop>> poured;
  for (const Vector3 at : {Vector3(0.21f, 0.1f, 0.21f), Vector3(0.29f, 0.4f, 0.29f)}) {
    poured.emplace_back(MakeDrop(at));
    deep.Add(poured.back().Get());
  }
  auto play = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      deep.Update(scene.time().time);
    }
  };
  play(100);
  ASSERT_TRUE(poured[0] && poured[1]);
  EXPECT_TRUE(poured[0]->IsSimulated()) << "on the floor, below the detector: the pile grows on it";
  EXPECT_TRUE(poured[1]->IsSimulated()) << "on the shelf, as high as the detector";
  EXPECT_TRUE(detector->IsDetected());
  // Once covered, the cell keeps no more: even a drop lying low beside the detector goes.
  const Ref<WaterDrop> low = MakeDrop({0.25f, 0.1f, 0.21f});
  poured[0]->gameObject()->SetActive(false);  // out of its way
  deep.Add(low.Get());
  play(100);
  ASSERT_TRUE(low);
  EXPECT_NEAR(low->transform()->position().y, 0.05f, 0.02f);
  EXPECT_FALSE(low->IsSimulated()) << "the cell is covered";
  EXPECT_EQ(deep.frozenCount(), 2);
}

TEST_F(PouredDropsTest, PastTheirCapTheOldestRetiredDropsGo) {
  MakeSlab("bench", 0, 0.f, {40.f, 0.2f, 40.f});
  std::vector<Ref<WaterDrop>> poured;
  // All off the mold, side by side, in batches the cap on drops in flight lets land: each is
  // retired as it freezes, in the order they were poured.
  for (int i = 0; i < PouredDrops::kMaxRetired + 3; ++i) {
    poured.push_back(
        Pour({2.f + 0.12f * static_cast<float>(i % 100), 0.1f, 0.12f * static_cast<float>(i / 100)}));
    if (i % 200 == 199) Play(70);
  }
  Play(70);
  Frames(1);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(poured[static_cast<size_t>(i)]) << i;
  EXPECT_TRUE(poured[3]);
  EXPECT_TRUE(poured.back());
  EXPECT_FALSE(poured.back()->IsSimulated());
}

TEST_F(PouredDropsTest, ADropTheBowlHoldsIsRemovedOnceItCouldHaveLanded) {
  MakeSlab("bowl", kWaterBowlLayer, 0.f);
  const Ref<WaterDrop> drop = Pour({0.f, 0.1f, 0.f});
  Play(static_cast<int>(PouredDrops::kMaxFallSeconds / kDt) - 5);
  ASSERT_TRUE(drop) << "still lying on the bowl";
  EXPECT_EQ(drops.fallingCount(), 1);
  Play(10);
  EXPECT_FALSE(drop);
  EXPECT_EQ(drops.fallingCount(), 0);
}

TEST_F(PouredDropsTest, DropsInFlightOverTheCapGoOldestFirstAndSpreadOnesFreeze) {
  MakeSlab("table", 0, 0.f);
  const Ref<WaterDrop> landed = Pour({0.2f, 0.1f, 0.2f});
  Play(15);  // on the table and spreading, not yet frozen
  ASSERT_TRUE(landed->waterCollisionCompleted);
  ASSERT_FALSE(landed->ThisRb()->isKinematic());
  std::vector<Ref<WaterDrop>> falling;
  for (int i = 0; i < PouredDrops::kMaxFalling; ++i)
    falling.push_back(
        Pour({-4.f + 0.2f * static_cast<float>(i % 40), 30.f, -4.f + 0.2f * static_cast<float>(i / 40)}));
  Play(1);
  EXPECT_EQ(drops.fallingCount(), PouredDrops::kMaxFalling);
  ASSERT_TRUE(landed);
  EXPECT_TRUE(landed->IsSimulated()) << "the oldest, it froze early in its free cell";
  EXPECT_TRUE(landed->ThisRb()->isKinematic());
  EXPECT_EQ(drops.frozenCount(), 1);

  Pour({0.f, 30.f, 3.f});
  Play(1);
  Frames(1);  // destroyed at the end of the frame
  EXPECT_FALSE(falling.front()) << "the oldest of those in flight, never spread, is removed";
  EXPECT_TRUE(falling[1]);
  EXPECT_EQ(drops.fallingCount(), PouredDrops::kMaxFalling);
}

}  // namespace
}  // namespace hs::testing
