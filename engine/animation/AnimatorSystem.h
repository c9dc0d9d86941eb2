#pragma once
// Runs every enabled Animator on an active object in the scene's Animate phase (after Update and
// the frame's routine waits, before LateUpdate), in the order they were enabled. Animators join in
// OnEnable and leave in OnDisable; nothing else needs to call it.

#include <vector>

#include "engine/core/Scene.h"

namespace hs {

class Animator;

class AnimatorSystem final : public SceneSystem {
 public:
  explicit AnimatorSystem(Scene&) {}

  void Register(Animator* animator);
  void Unregister(Animator* animator);

  void Animate(float dt) override;

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace hs
