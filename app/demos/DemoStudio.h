#pragma once
// The warm studio the content demos share: a main camera over a soft background, the forge's
// amber key light and its ambient colours.

#include "engine/core/Scene.h"
#include "engine/math/MathTypes.h"

namespace hs {

class Camera;

struct DemoStudio {
  Vector3 cameraPosition{0.f, 6.f, -7.f};
  Vector3 lookAt{0.f};
  float fieldOfView = 42.f;
  Vector3 lightDirection{0.5f, -0.6f, 0.6f};
};

// Returns the main camera, for demos that adjust it further.
Camera* AddDemoStudio(Scene& scene, const DemoStudio& studio);

}  // namespace hs
