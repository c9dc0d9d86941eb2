/*
 * Runs the emission ramp one frame at a time and filters a renderer's materials down to its light
 * objects.
 */
#include "game/model/TamsoToon.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace hs {

Routine TamsoToon::EmissionRoutine(std::shared_ptr<Material> mat, AnimationCurve curv, float totalTime,
                                   float delay) {
  co_await WaitSeconds(delay);
  float elapsed = 0.f;
  while (true) {
    elapsed += Time::deltaTime();
    const float t = elapsed / totalTime;
    if (mat) mat->SetFloat("_EmissionPerone", std::clamp(curv.Evaluate(t), 0.f, 1.f));
    // Tested after the write, so the curve's end is applied before leaving: 0.2 s frames over 0.5
    // s give t of 0.4, 0.8 and 1.2.
    if (t >= 1.f) co_return;
    co_await NextFrame();
  }
}

std::vector<std::shared_ptr<Material>> StaticMethod::GetLightObjectMaterials(Renderer* renderer) {
  std::vector<std::shared_ptr<Material>> out;
  if (!renderer) return out;
  for (const auto& material : renderer->materials())
    if (material && material->HasProperty("_LightObject") && hs::TamsoToon(material).IsLightObject())
      out.push_back(material);
  return out;
}

}  // namespace hs
