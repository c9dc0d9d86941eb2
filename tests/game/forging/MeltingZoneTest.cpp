// The melting step's rules: the green band, how fast the temperature rises and falls with the
// pointer, and the order in which pieces melt.
#include <gtest/gtest.h>

#include "game/forging/MeltingZone.h"
#include "game/model/Ore.h"
#include "tests/support/SceneFixture.h"

namespace hs {
namespace {

struct BandCase {
  float temperature;
  MeltingStatus_Smoke status;
};

class MeltingBandTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(MeltingBandTest, StatusOfATemperature) {
  EXPECT_EQ(MeltingZone::GetMeltingStatus(GetParam().temperature), GetParam().status)
      << GetParam().temperature;
}

INSTANTIATE_TEST_SUITE_P(
    Band, MeltingBandTest,
    ::testing::Values(BandCase{0.f, MeltingStatus_Smoke::Heat}, BandCase{0.55f, MeltingStatus_Smoke::Heat},
                      BandCase{0.56f, MeltingStatus_Smoke::Melt}, BandCase{0.69f, MeltingStatus_Smoke::Melt},
                      BandCase{0.82f, MeltingStatus_Smoke::Melt}, BandCase{0.83f, MeltingStatus_Smoke::Burn},
                      BandCase{1.f, MeltingStatus_Smoke::Burn}));

class MeltingZoneTest : public testing::SceneFixture {
 protected:
  MeltingZoneTest() { zone = scene.CreateGameObject("zone")->AddComponent<MeltingZone>(); }

  Ore* Piece(float localY) {
    auto* ore = scene.CreateGameObject("piece")->AddComponent<Ore>();
    ore->transform()->SetLocalPosition({0.f, localY, 0.f});
    return ore;
  }

  MeltingZone* zone = nullptr;
};

TEST_F(MeltingZoneTest, HoldingHeatsPerFrameAndLettingGoCoolsAtHalfTheRate) {
  Frames(1);
  zone->StartRoutine(zone->FillAndMelt());  // the step is 0.2 x this frame's time: 0.004
  script.Press(nextFrame(), {10.f, 10.f});
  Frames(1);  // the press itself leaves the temperature
  EXPECT_FLOAT_EQ(zone->nowTempPerone, 0.f);
  Frames(100);
  EXPECT_NEAR(zone->nowTempPerone, 0.4f, 1e-4f);
  script.Release(nextFrame(), {10.f, 10.f});
  Frames(1);  // so does the release
  EXPECT_NEAR(zone->nowTempPerone, 0.4f, 1e-4f);
  Frames(50);
  EXPECT_NEAR(zone->nowTempPerone, 0.3f, 1e-4f);
  Frames(200);
  EXPECT_FLOAT_EQ(zone->nowTempPerone, 0.f);  // never below cold
}

TEST_F(MeltingZoneTest, OnlyBandTimeFillsAndHoldingIntoBurnStopsIt) {
  Frames(1);
  zone->StartRoutine(zone->FillAndMelt());
  script.Press(nextFrame(), {10.f, 10.f});
  Frames(142);  // the press and 141 holds of 0.004: 0.564, just inside the band
  EXPECT_EQ(MeltingZone::GetMeltingStatus(zone->nowTempPerone), MeltingStatus_Smoke::Melt);
  Frames(66);  // 0.828: above it
  EXPECT_EQ(MeltingZone::GetMeltingStatus(zone->nowTempPerone), MeltingStatus_Smoke::Burn);
  const float inBand = zone->accumTime;  // 0.56 to 0.82 is 66 frames of holding
  EXPECT_NEAR(inBand, 66 * 0.02f, 0.045f);
  Frames(20);
  EXPECT_FLOAT_EQ(zone->accumTime, inBand);
}

TEST_F(MeltingZoneTest, LowestPieceMeltsFirstAndTiesGoToTheEarlierOne) {
  std::vector<Ref<Ore>> pieces = {Piece(0.3f), Piece(0.1f), Piece(0.5f), Piece(0.1f), Piece(-0.2f)};
  const std::vector<int> expected = {4, 1, 3, 0, 2};
  for (int want : expected) {
    Ore* lowest = MeltingZone::GetLowestOre(MeltingZone::GetOresList(pieces, false));
    ASSERT_EQ(lowest, pieces[want].Get());
    lowest->isMelting = true;
  }
  EXPECT_EQ(MeltingZone::GetLowestOre(MeltingZone::GetOresList(pieces, false)), nullptr);
  EXPECT_EQ(MeltingZone::GetOresList(pieces, true).size(), 5u);
}

}  // namespace
}  // namespace hs
