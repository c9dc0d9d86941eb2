#pragma once
// The metal properties of a material: main colour, heat look ("_HeatingPerone", 0 cold to 1
// red-hot) and finished glow ("_GlowPerone"). Stateless; every operation ignores a null material
// and reads zero from it.
//
//   TamsoMetal::SetMetalHeatingPerone(renderer->material(), 1.f);

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace hs::TamsoMetal {

void SetMetalColor(const std::shared_ptr<Material>& mat, const Color& color);
Color GetMetalColor(const std::shared_ptr<Material>& mat);
void SetMetalHeatingPerone(const std::shared_ptr<Material>& mat, float perone);
float GetMetalHeatingPerone(const std::shared_ptr<Material>& mat);
void SetMetalGlowPerone(const std::shared_ptr<Material>& mat, float perone);
float GetMetalGlowPerone(const std::shared_ptr<Material>& mat);

}  // namespace hs::TamsoMetal
