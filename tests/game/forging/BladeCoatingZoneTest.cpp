// The coating step on the shipped game scene: the held time adding up over several holds, the two
// turns, the aura in the blade's own metal colour and the fire going out.

#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "game/forging/BladeCoatingZone.h"
#include "game/model/BladeAura.h"
#include "tests/game/forging/ForgingFixture.h"

namespace hs {
namespace {

constexpr int kSwingFrames = 52;  // the sword swings over the pot for a second
constexpr int kSecond = 50;

class BladeCoatingTest : public testing::ForgingTest {
 protected:
  void SetUp() override {
    ForgingTest::SetUp();
    BuildLevel(LevelType::StandardStage);
    EnterStep(StepName::BladeCoating, {StepName::HandleMaking, StepName::BladeCoating, StepName::Wielding});
    blade()->SetMetalColor(Color(0.2f, 0.6f, 0.9f, 1.f));
    zone = stage->BladeCoatingZone();
    zone->InitializeZone();
    step = zone->StartRoutine(zone->StepRoutine({}));
    Frames(kSwingFrames);
    hanging = blade()->transform()->position();
  }

  Vector2 centre() const { return {Screen::width() * 0.5f, Screen::height() * 0.5f}; }
  int CameraIndex() const { return stage->nowStepPlan->nowCameraIndex; }

  BladeCoatingZone* zone = nullptr;
  RoutineHandle step;
  Vector3 hanging{0.f};
};

TEST_F(BladeCoatingTest, HoldsAddUpAndReleasesLeaveTheBladeWhereItIs) {
  EXPECT_EQ(CameraIndex(), 0);
  for (int hold = 0; hold < 2; ++hold) {
    script.Press(nextFrame(), centre());
    Frames(kSecond);
    EXPECT_EQ(CameraIndex(), 1);
    EXPECT_TRUE(zone->steamParticle->isEmitting());
    EXPECT_FLOAT_EQ(zone->boilParticle->emission.rateOverTime, BladeCoatingZone::kBoilRateDipping);
    script.Release(nextFrame(), centre());
    Frames(1);
    const Vector3 parked = blade()->transform()->position();
    Frames(20);
    EXPECT_EQ(CameraIndex(), 0);
    EXPECT_EQ(blade()->transform()->position(), parked) << "a released blade stays where it is";
    EXPECT_TRUE(zone->steamParticle->isEmitting()) << "the pot steams on until the dip is done";
    EXPECT_LT(parked.y, hanging.y);
  }
  EXPECT_TRUE(step.IsRunning());
  // The third hold finishes the 2.5 s half way through: the spin begins with the camera back.
  script.Press(nextFrame(), centre());
  Frames(kSecond / 2 + 2);
  EXPECT_EQ(CameraIndex(), 0);
  ASSERT_TRUE(RunToEnd(step, 4 * kSecond));
  EXPECT_NEAR(blade()->transform()->position().y, hanging.y, 1e-3f);
  EXPECT_FALSE(zone->chacholTr->gameObject()->activeSelf());
  EXPECT_FALSE(zone->steamParticle->isEmitting());
}

TEST_F(BladeCoatingTest, SpinsTwiceAndWearsAnAuraOfItsMetalColour) {
  const Quaternion before = blade()->transform()->localRotation();
  script.Press(nextFrame(), centre());
  Frames(static_cast<int>(BladeCoatingZone::kDippingSeconds * kSecond) + 2);
  // Mid-spin the blade has turned about its own long, now upright, axis.
  Frames(kSecond / 2);
  const Vector3 upAxis = blade()->transform()->rotation() * Vector3(1.f, 0.f, 0.f);
  EXPECT_NEAR(glm::abs(upAxis.y), 1.f, 1e-3f);
  EXPECT_LT(glm::abs(glm::dot(blade()->transform()->localRotation(), before)), 0.999f);
  ASSERT_TRUE(RunToEnd(step, 4 * kSecond));
  // Two whole turns: back to the pose it had.
  EXPECT_NEAR(glm::abs(glm::dot(blade()->transform()->localRotation(), before)), 1.f, 1e-4f);

  const BladeAura* aura = blade()->GetBladeAura();
  ASSERT_NE(aura, nullptr);
  const Color metal = blade()->MetalColor();
  EXPECT_EQ(aura->auraColor, Color(metal.r, metal.g, metal.b, BladeCoatingZone::kAuraAlpha));
  for (const Ref<ParticleSystem>& system : aura->bladeAuraParticles) {
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(system->main.startColor.min, aura->auraColor);
    EXPECT_EQ(system->shape.type, ParticleShape::MeshSurface);
  }
}

}  // namespace
}  // namespace hs
