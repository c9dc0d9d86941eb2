/*
 * Each setter and its getter meet on one property of the material, so a renamed shader property
 * must change in both. Numbers pass through as given, with no clamping here.
 */
#include "game/model/TamsoMetal.h"

namespace hs::TamsoMetal {

void SetMetalColor(const std::shared_ptr<Material>& mat, const Color& color) {
  if (mat) mat->SetColor(color);
}

Color GetMetalColor(const std::shared_ptr<Material>& mat) { return mat ? mat->color() : Color::Clear(); }

void SetMetalHeatingPerone(const std::shared_ptr<Material>& mat, float perone) {
  if (mat) mat->SetFloat("_HeatingPerone", perone);
}

float GetMetalHeatingPerone(const std::shared_ptr<Material>& mat) {
  return mat ? mat->GetFloat("_HeatingPerone") : 0.f;
}

void SetMetalGlowPerone(const std::shared_ptr<Material>& mat, float perone) {
  if (mat) mat->SetFloat("_GlowPerone", perone);
}

float GetMetalGlowPerone(const std::shared_ptr<Material>& mat) {
  return mat ? mat->GetFloat("_GlowPerone") : 0.f;
}

void SetMetalAtDropDepth(const std::shared_ptr<Material>& mat, bool atDropDepth) {
  if (mat) mat->SetFloat("_DropDepth", atDropDepth ? 1.f : 0.f);
}

// The flag is stored as a float, so the test splits the written values 0 and 1 halfway.
bool IsMetalAtDropDepth(const std::shared_ptr<Material>& mat) {
  return mat && mat->GetFloat("_DropDepth") > 0.5f;
}

}  // namespace hs::TamsoMetal
