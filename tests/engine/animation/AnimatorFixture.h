#pragma once
// A scene with a three-bone rig ("Root/Arm/Hand") under an animated object, stepped at 0.25 s,
// and small clips whose poses are easy to state.

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipBuilder.h"
#include "engine/core/Scene.h"

namespace hs::testing {

inline constexpr const char* kArm = "Root/Arm";
inline constexpr const char* kHand = "Root/Arm/Hand";

// The arm held at x along its local x axis, turned `yaw` degrees about y.
inline std::shared_ptr<const AnimationClip> HoldClip(std::string name, float x, float yaw = 0.f) {
  return ClipBuilder(std::move(name))
      .Position(kArm, {{0.f, {x, 0, 0}}})
      .Rotation(kArm, {{0.f, {0, yaw, 0}}})
      .Build();
}

// The arm's x follows clip time (x = t over 10 s) and the hand's z twice that.
inline std::shared_ptr<const AnimationClip> RampClip(std::string name = "Ramp") {
  return ClipBuilder(std::move(name))
      .Position(kArm, {{0.f, {0, 0, 0}}, {10.f, {10, 0, 0}}}, KeyShape::Linear)
      .Position(kHand, {{0.f, {0, 0, 0}}, {10.f, {0, 0, 20}}}, KeyShape::Linear)
      .Build();
}

class AnimatorTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.25f;

  void SetUp() override {
    rig = scene.CreateGameObject("Rig");
    Transform* root = scene.CreateGameObject("Root", rig->transform())->transform();
    arm = scene.CreateGameObject("Arm", root)->transform();
    arm->SetLocalPosition({0, 1, 0});  // rest pose
    hand = scene.CreateGameObject("Hand", arm)->transform();
    animator = rig->AddComponent<Animator>();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kDt);
  }

  // A controller of the given states, each playing its clip with no transitions.
  static std::shared_ptr<const AnimatorController> Make(AnimatorControllerDesc desc) {
    auto made = AnimatorController::Create(desc);
    EXPECT_TRUE(made.ok()) << made.error();
    return made.ok() ? *made : nullptr;
  }

  Scene scene;
  GameObject* rig = nullptr;
  Transform* arm = nullptr;
  Transform* hand = nullptr;
  Animator* animator = nullptr;
};

}  // namespace hs::testing
