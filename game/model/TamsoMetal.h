#pragma once
// The metal properties of a material: main colour, heat look ("_HeatingPerone", 0 cold to 1
// red-hot), finished glow ("_GlowPerone"), and where the poured molten metal of the drops' combine
// material is drawn ("_DropDepth", 1 at the drops' own depth, 0 flat at its plane's). Stateless;
// every operation ignores a null material and reads zero (false) from it.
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
void SetMetalAtDropDepth(const std::shared_ptr<Material>& mat, bool atDropDepth);
bool IsMetalAtDropDepth(const std::shared_ptr<Material>& mat);

}  // namespace hs::TamsoMetal
