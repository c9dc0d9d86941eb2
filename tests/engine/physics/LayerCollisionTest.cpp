/*
 * Drops a ball over a floor in a small physics scene and checks how ignore rules between layer
 * pairs change the outcome. A test sets rules or layers on the shared fixture, steps the frames,
 * then reads the ball's height and its recorded callbacks; others ask the world directly through
 * its rule getter or a raycast. Rules may come before the first frame or after contact has begun,
 * and both orders are covered.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestContext.h"

namespace hs::test {
namespace {

constexpr int kBallLayer = 8;
constexpr int kFloorLayer = 9;
constexpr int kOtherLayer = 10;

// A ball on kBallLayer held over (or resting on) a floor on kFloorLayer, both heard.
struct BallOverFloor {
  // Members initialise in declaration order, so the context must stay first: the floor and ball
  // are created through it.
  PhysicsTestContext ctx;
  GameObject* floor = ctx.Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* ball = ctx.Ball("ball", {0, 1, 0});
  ContactRecorder* ballLog = ball->AddComponent<ContactRecorder>();

  BallOverFloor() {
    floor->SetLayer(kFloorLayer);
    ball->SetLayer(kBallLayer);
  }
  // The floor spans y = -1 to 0, so a ball of radius 0.25 resting on it has its centre near 0.25;
  // below -1 the centre has passed the underside.
  bool FellThrough() const { return ball->transform()->position().y < -1.f; }
};

TEST(LayerCollision, RulesDecideWhetherTheBallLandsOnTheFloor) {
  struct Case {
    const char* name;
    std::function<void(PhysicsWorld&)> rules;
    bool fallsThrough;
  };
  const Case cases[] = {
      {"no rule", [](PhysicsWorld&) {}, false},
      {"ball ignores floor", [](PhysicsWorld& w) { w.IgnoreLayerCollision(kBallLayer, kFloorLayer); }, true},
      {"floor ignores ball", [](PhysicsWorld& w) { w.IgnoreLayerCollision(kFloorLayer, kBallLayer); }, true},
      {"an unrelated pair", [](PhysicsWorld& w) { w.IgnoreLayerCollision(kBallLayer, kOtherLayer); }, false},
      {"ignored, then not",
       [](PhysicsWorld& w) {
         w.IgnoreLayerCollision(kBallLayer, kFloorLayer);
         // Clears the rule with the layers swapped, so the case also needs both orders to name one
         // rule.
         w.IgnoreLayerCollision(kFloorLayer, kBallLayer, false);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BallOverFloor s;
    c.rules(s.ctx.world);
    s.ctx.Frames(60);
    EXPECT_EQ(s.FellThrough(), c.fallsThrough);
    // Exactly one landing is expected, so a repeated enter callback fails as well as a missing
    // one.
    EXPECT_EQ(s.ballLog->Count("collision"), c.fallsThrough ? 0 : 1);
  }
}

TEST(LayerCollision, TheRuleIsReadBothWaysAndOnlyForItsPair) {
  PhysicsTestContext ctx;
  ctx.world.IgnoreLayerCollision(kBallLayer, kFloorLayer);
  EXPECT_TRUE(ctx.world.GetIgnoreLayerCollision(kBallLayer, kFloorLayer));
  EXPECT_TRUE(ctx.world.GetIgnoreLayerCollision(kFloorLayer, kBallLayer));
  EXPECT_FALSE(ctx.world.GetIgnoreLayerCollision(kBallLayer, kBallLayer));
  EXPECT_FALSE(ctx.world.GetIgnoreLayerCollision(kFloorLayer, kOtherLayer));
}

TEST(LayerCollision, ALayerCanIgnoreItself) {
  BallOverFloor s;
  s.floor->SetLayer(kBallLayer);
  s.ctx.world.IgnoreLayerCollision(kBallLayer, kBallLayer);
  EXPECT_TRUE(s.ctx.world.GetIgnoreLayerCollision(kBallLayer, kBallLayer));
  s.ctx.Frames(60);
  EXPECT_TRUE(s.FellThrough());
}

// Bullet keeps the pairs it has: a rule or a layer change must part what already touches, even
// asleep, and a trigger already entered must hear its exit.
TEST(LayerCollision, WhatAlreadyTouchesPartsWhenARuleOrALayerComesBetween) {
  struct Case {
    const char* name;
    std::function<void(BallOverFloor&)> change;
  };
  const Case cases[] = {
      {"rule made", [](BallOverFloor& s) { s.ctx.world.IgnoreLayerCollision(kBallLayer, kFloorLayer); }},
      {"ball moved to an ignored layer",
       [](BallOverFloor& s) {
         // The ball is not on this layer yet, so the rule leaves the resting contact alone and the
         // layer change below has to part it.
         s.ctx.world.IgnoreLayerCollision(kOtherLayer, kFloorLayer);
         s.ball->SetLayer(kOtherLayer);
       }},
      {"floor moved to an ignored layer",
       [](BallOverFloor& s) {
         s.ctx.world.IgnoreLayerCollision(kBallLayer, kOtherLayer);
         s.floor->SetLayer(kOtherLayer);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BallOverFloor s;
    s.ctx.Frames(200);  // lands and falls asleep
    ASSERT_TRUE(s.ball->GetComponent<Rigidbody>()->IsSleeping());
    c.change(s);
    s.ctx.Frames(60);
    EXPECT_TRUE(s.FellThrough());
  }

  BallOverFloor s;
  s.floor->GetComponent<BoxCollider>()->SetIsTrigger(true);
  s.ball->transform()->SetPosition({0, -0.5f, 0});
  // Without gravity the ball stays at the floor's centre, so the exit counted below comes from the
  // rule and not from falling out.
  s.ball->GetComponent<Rigidbody>()->SetUseGravity(false);
  s.ctx.Frames(5);
  ASSERT_EQ(s.ballLog->Count("enter"), 1);
  s.ctx.world.IgnoreLayerCollision(kBallLayer, kFloorLayer);
  s.ctx.Frames(5);
  EXPECT_EQ(s.ballLog->Count("exit"), 1);
  EXPECT_EQ(s.ballLog->Count("enter"), 1);
}

TEST(LayerCollision, QueriesStillSeeIgnoredLayers) {
  BallOverFloor s;
  s.ctx.world.IgnoreLayerCollision(kBallLayer, kFloorLayer);
  RaycastHit hit;
  // The ray starts above the ball at y = 1, and the mask admits just the floor's layer, so the
  // ball cannot be the hit.
  ASSERT_TRUE(s.ctx.world.Raycast(Ray({0, 5, 0}, {0, -1, 0}), &hit, kInfinity, LayerBit(kFloorLayer)));
  EXPECT_EQ(hit.collider->gameObject(), s.floor);
}

TEST(LayerCollision, ALayerOutsideTheRangeIsRefused) {
  PhysicsTestContext ctx;
  for (const auto& [a, b] : {std::pair(-1, 3), std::pair(3, 32)}) {
    // Clearing the log makes the second pair produce its own error.
    ctx.log.Clear();
    ctx.world.IgnoreLayerCollision(a, b);
    EXPECT_TRUE(ctx.log.Contains(LogLevel::Error, "not both within 0..31"));
    EXPECT_FALSE(ctx.world.GetIgnoreLayerCollision(a, b));
  }
  // Layer 3 is the valid half of both refused pairs, and it must not end up ignoring itself.
  EXPECT_FALSE(ctx.world.GetIgnoreLayerCollision(3, 3));
}

}  // namespace
}  // namespace hs::test
