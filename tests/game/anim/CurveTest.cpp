/*
 * Pins the standard animation curves to sample values and checks how CurveManager hands them out.
 * The shape tests build the curves directly, while the manager tests use the fixture's instance,
 * which is already filled with the same plans.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/anim/CurveManager.h"
#include "game/anim/StandardCurves.h"
#include "tests/game/anim/AnimFixture.h"

namespace hs {
namespace {

struct ShapeCase {
  CurvName name;
  float t;
  float expected;
};

class StandardCurveShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(StandardCurveShape, MatchesItsName) {
  const ShapeCase& c = GetParam();
  const std::vector<CurvPlan> plans = MakeStandardCurvePlans();
  ASSERT_EQ(plans.size(), 9u);
  // The enum value serves as the index, so the plans must stay in the order of CurvName; the name
  // check below catches a plan that has moved.
  const CurvPlan& plan = plans[static_cast<size_t>(c.name)];
  EXPECT_EQ(plan.curvName, c.name);
  EXPECT_NEAR(plan.animCurv.Evaluate(c.t), c.expected, 1e-5f);
}

// The midpoints tell the eases apart: EaseIn fits t squared (0.25 at 0.5), EaseOut its mirror
// (0.75), and EaseInOut fits 3t² - 2t³, which at 0.25 is 0.1875 - 0.03125 = 0.15625.
INSTANTIATE_TEST_SUITE_P(
    Curves, StandardCurveShape,
    ::testing::Values(ShapeCase{CurvName::None, 0.4f, 0.4f}, ShapeCase{CurvName::Linear, 0.3f, 0.3f},
                      ShapeCase{CurvName::Linear, 1.f, 1.f}, ShapeCase{CurvName::EaseIn, 0.5f, 0.25f},
                      ShapeCase{CurvName::EaseIn, 1.f, 1.f}, ShapeCase{CurvName::EaseOut, 0.5f, 0.75f},
                      ShapeCase{CurvName::EaseOut, 0.f, 0.f}, ShapeCase{CurvName::EaseInOut, 0.25f, 0.15625f},
                      ShapeCase{CurvName::EaseInOut, 1.f, 1.f}, ShapeCase{CurvName::Mountain, 0.f, 0.f},
                      ShapeCase{CurvName::Mountain, 0.5f, 1.f}, ShapeCase{CurvName::Mountain, 1.f, 0.f},
                      ShapeCase{CurvName::Valley, 0.f, 1.f}, ShapeCase{CurvName::Valley, 0.5f, 0.f},
                      ShapeCase{CurvName::Valley, 1.f, 1.f}, ShapeCase{CurvName::StaticOne, 0.3f, 1.f},
                      ShapeCase{CurvName::StaticZero, 0.7f, 0.f}));

TEST(OreFlightCurve, IsAParabolicHump) {
  const AnimationCurve arc = MakeOreMoveToBowlHeightCurve();
  // The hump is 0 at both ends and 1 at the middle; at 0.1 it is 0.36 and at 0.8 it is 0.64.
  for (float t : {0.f, 0.1f, 0.25f, 0.5f, 0.8f, 1.f})
    EXPECT_NEAR(arc.Evaluate(t), 4 * t * (1 - t), 1e-5f) << t;
}

using CurveManagerTest = testing::AnimTest;

TEST_F(CurveManagerTest, FindsPlansByNameAndSingletonInstance) {
  EXPECT_EQ(CurveManager::Instance(), curves);
  ASSERT_NE(curves->GetCurvPlan(CurvName::EaseOut), nullptr);
  EXPECT_EQ(curves->GetCurvPlan(CurvName::EaseOut)->curvName, CurvName::EaseOut);
  // Lookup has to follow the current list, so an emptied one yields null.
  curves->curvPlans.clear();
  EXPECT_EQ(curves->GetCurvPlan(CurvName::EaseOut), nullptr);
}

TEST_F(CurveManagerTest, MissingSingletonLogsAndGivesNull) {
  // Immediate destruction, because a deferred one would leave the instance findable for the rest
  // of the frame. The fixture's curves pointer must not be used after this.
  DestroyImmediate(curves->gameObject());
  LogCapture log;
  EXPECT_EQ(CurveManager::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "싱글톤 예외발생"));
}

}  // namespace
}  // namespace hs
