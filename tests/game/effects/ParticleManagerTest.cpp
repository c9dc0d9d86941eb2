// The particle manager over the shipped effect table: every plan resolves, flights land on time
// and burst in the colour of their answer flag, the slash streak lies along the swing.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/common/GameBuild.h"
#include "content/effects/ParticlesBuild.h"
#include "engine/math/Rotation.h"
#include "game/anim/CurveManager.h"
#include "game/anim/StandardCurves.h"
#include "game/effects/ParticleManager.h"
#include "tests/support/ContentDir.h"
#include "tests/support/MathExpect.h"
#include "tests/support/SceneFixture.h"

namespace hs {
namespace {

class ParticleManagerTest : public testing::SceneFixture {
 protected:
  ParticleManagerTest() {
    auto* curves = scene.CreateGameObject("Curves")->AddComponent<CurveManager>();
    curves->curvPlans = MakeStandardCurvePlans();
    content::GameBuild build(scene, testing::TestContentDir());
    GameObject* templates = scene.CreateGameObject("Templates");
    // Switched off before the build, so anything built under it stays inactive in the hierarchy.
    templates->SetActive(false);
    build.templates = templates->transform();
    build.managers = scene.CreateGameObject("Managers")->transform();
    // gtest's fatal assertions cannot be used in a constructor, so a failed build is reported here
    // and the test body still runs.
    EXPECT_TRUE(content::BuildParticles(build));
    manager = ParticleManager::Instance();
  }

  // Objects under the scene root made from the plan's template, by the template's name.
  int CopiesOf(ParticleTypeName type) const {
    const std::string name = manager->GetParticle(type)->particleTemplate->name();
    int count = 0;
    // Only roots are looked at, so an effect must be spawned with a null parent to be counted, and
    // a copy must keep its template's name. The comparison adds 0 or 1.
    for (const Transform* root : scene.roots()) count += root->gameObject()->name() == name;
    return count;
  }

  ParticleManager* manager = nullptr;
};

TEST_F(ParticleManagerTest, EveryTypeHasItsOwnTemplate) {
  std::set<const GameObject*> seen;
  // Walks the enum's values from 0 up to TwinkleAreaParticle; a type added after it is not covered
  // until the bound moves.
  for (int value = 0; value <= static_cast<int>(ParticleTypeName::TwinkleAreaParticle); ++value) {
    const ParticlePlan* plan = manager->GetParticle(static_cast<ParticleTypeName>(value));
    ASSERT_NE(plan, nullptr) << value;
    ASSERT_TRUE(plan->particleTemplate) << value;
    // insert gives false in second when the pointer is already in the set.
    EXPECT_TRUE(seen.insert(plan->particleTemplate.Get()).second) << value << " shares a template";
  }
}

TEST_F(ParticleManagerTest, ATypeWithoutAPlanGivesNone) {
  // Depends on the slash streak being first in the table. Once it is erased another plan sits at
  // index 0, so the null below shows that lookup goes by type and not by position.
  manager->particlePlans.erase(manager->particlePlans.begin());  // the slash streak
  EXPECT_EQ(manager->GetParticle(ParticleTypeName::swordParticle), nullptr);
  EXPECT_EQ(manager->PlaySwordParticle(nullptr, Vector3(0.f), {1.f, 0.f, 0.f}), nullptr);
  EXPECT_NE(manager->GetParticle(ParticleTypeName::sparkParticle), nullptr);
}

TEST_F(ParticleManagerTest, SwordParticleLiesAlongTheSwing) {
  GameObject* streak = manager->PlaySwordParticle(nullptr, {1.f, 2.f, 3.f}, {1.f, 0.f, 0.f});
  ASSERT_NE(streak, nullptr);
  const Quaternion rot = streak->transform()->rotation();
  // Local up must land on the swing direction, here a quarter turn about z. The next check, that
  // local forward stays put, pins the roll about the swing, which this one leaves free.
  testing::ExpectVec(rot * Vector3(0.f, 1.f, 0.f), Vector3(1.f, 0.f, 0.f), 1e-5f);
  testing::ExpectVec(rot * Vector3(0.f, 0.f, 1.f), Vector3(0.f, 0.f, 1.f), 1e-5f);
  testing::ExpectVec(streak->transform()->position(), Vector3(1.f, 2.f, 3.f), 1e-5f);
}

struct FlightCase {
  bool isAnswer;
  ParticleTypeName burst, otherBurst;
};

class FlightTest : public ParticleManagerTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(FlightTest, LandsAfterItsTimeAndBurstsInItsColour) {
  const FlightCase c = GetParam();
  const Vector3 target(2.f, 0.5f, -1.f);
  // The flying object is the blue one in both cases, so the burst's colour has to come from
  // isAnswer.
  GameObject* flown = manager->GetParticle(ParticleTypeName::oreMoveBlue)
                          ->ParticleInstantiatePlayMove(nullptr, Vector3(0.f), target, 0.5f, c.isAnswer);
  ASSERT_NE(flown, nullptr);
  // 0.5 s at 0.02 s a frame: the flight's own first frame counts, so it lands on the 26th.
  Frames(24);
  EXPECT_EQ(CopiesOf(c.burst), 0);
  EXPECT_GT(glm::length(flown->transform()->position() - target), 1e-4f);
  Frames(2);
  EXPECT_EQ(CopiesOf(c.burst), 1);
  EXPECT_EQ(CopiesOf(c.otherBurst), 0);
  testing::ExpectVec(flown->transform()->position(), target, 1e-5f);
  // The burst goes after 5 s, the flown object after 10 s.
  Frames(250);
  EXPECT_EQ(CopiesOf(c.burst), 0);
  EXPECT_EQ(CopiesOf(ParticleTypeName::oreMoveBlue), 1);
  // The 24 + 2 + 250 = 276 frames so far are 5.52 s, enough for the burst but not for the flown
  // object; 526 frames are 10.52 s, past its 10 s.
  Frames(250);
  // flown is not read here, as the object it pointed at should be gone; counting by name needs no
  // pointer.
  EXPECT_EQ(CopiesOf(ParticleTypeName::oreMoveBlue), 0);
}

INSTANTIATE_TEST_SUITE_P(AnswerFlag, FlightTest,
                         ::testing::Values(FlightCase{true, ParticleTypeName::oreExplosion_Blue,
                                                      ParticleTypeName::oreExplosion_Red},
                                           FlightCase{false, ParticleTypeName::oreExplosion_Red,
                                                      ParticleTypeName::oreExplosion_Blue}));

TEST_F(ParticleManagerTest, OneShotEffectsRemoveThemselvesOnceSpent) {
  manager->GetParticle(ParticleTypeName::sparkParticle)->ParticleInstantiatePlay(nullptr, Vector3(0.f));
  manager->GetParticle(ParticleTypeName::TwinkleAreaParticle)->ParticleInstantiatePlay(nullptr, Vector3(0.f));
  // Five frames are 0.1 s, with the spark still showing; 105 are 2.1 s, by which time it must have
  // removed itself.
  Frames(5);
  EXPECT_EQ(CopiesOf(ParticleTypeName::sparkParticle), 1);
  Frames(100);
  EXPECT_EQ(CopiesOf(ParticleTypeName::sparkParticle), 0);
  EXPECT_EQ(CopiesOf(ParticleTypeName::TwinkleAreaParticle), 1);  // loops while its preview shows
}

}  // namespace
}  // namespace hs
