#pragma once
// A light wrapper over one toon material, reading and writing its properties by name. It never
// creates or destroys the material: make one when needed and drop it.
//
//   TamsoToon toon(renderer->material());
//   toon.SetUseEmission(true);
//   toon.SetWrongEffect(true);                 // "_WrongEffectPerone" = 1
//   if (TamsoToon(mat).IsLightObject()) ...
//
// A wrapper over no material reads zero / false and ignores writes.

#include <memory>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace hs {

class TamsoToon {
 public:
  explicit TamsoToon(std::shared_ptr<Material> mat) : thisMat(std::move(mat)) {}

  float EmissionPerone() const { return GetFloat("_EmissionPerone"); }
  void SetEmissionPerone(float value) { SetFloat("_EmissionPerone", value); }
  float EmissionIntensity() const { return GetFloat("_EmissionIntensity"); }
  void SetEmissionIntensity(float value) { SetFloat("_EmissionIntensity", value); }
  // "_Emission" equal to 1.
  bool UseEmission() const { return GetInt("_Emission") == 1; }
  void SetUseEmission(bool value) { SetInt("_Emission", value ? 1 : 0); }
  // "_WrongEffectPerone" exactly 1; writes 1 or 0.
  bool WrongEffect() const { return GetFloat("_WrongEffectPerone") == 1.f; }
  void SetWrongEffect(bool value) { SetFloat("_WrongEffectPerone", value ? 1.f : 0.f); }
  float WrongEffectPerone() const { return GetFloat("_WrongEffectPerone"); }
  void SetWrongEffectPerone(float value) { SetFloat("_WrongEffectPerone", value); }
  Color MainColor() const { return thisMat ? thisMat->GetColor("_MainColor") : Color::Clear(); }
  void SetMainColor(const Color& value) {
    if (thisMat) thisMat->SetColor("_MainColor", value);
  }
  float UseUVColorPerone() const { return GetFloat("_UseUVColorPerone"); }
  void SetUseUVColorPerone(float value) { SetFloat("_UseUVColorPerone", value); }
  // "_LightObject" equal to 1.
  bool IsLightObject() const { return GetInt("_LightObject") == 1; }
  void SetIsLightObject(bool value) { SetInt("_LightObject", value ? 1 : 0); }

  void InitializeEmission() { SetEmissionPerone(0.f); }
  // Waits `delay` seconds, then ramps "_EmissionPerone" of `mat` (not of thisMat) along `curv`
  // over `totalTime`, clamped to 0..1; ends in the frame where the time fraction reaches 1.
  // Run it on a component: owner->StartRoutine(toon.EmissionRoutine(mat, curve, 0.5f, 0.f)).
  static Routine EmissionRoutine(std::shared_ptr<Material> mat, AnimationCurve curv, float totalTime,
                                 float delay);

  std::shared_ptr<Material> thisMat;

 private:
  float GetFloat(const char* name) const { return thisMat ? thisMat->GetFloat(name) : 0.f; }
  int GetInt(const char* name) const { return thisMat ? thisMat->GetInt(name) : 0; }
  void SetFloat(const char* name, float value) {
    if (thisMat) thisMat->SetFloat(name, value);
  }
  void SetInt(const char* name, int value) {
    if (thisMat) thisMat->SetInt(name, value);
  }
};

namespace StaticMethod {
// The shared helpers' spelling of the toon wrapper (its home is the material model).
inline hs::TamsoToon TamsoToon(std::shared_ptr<Material> material) {
  return hs::TamsoToon(std::move(material));
}
// The renderer's own material instances that have "_LightObject" and are marked as light objects.
std::vector<std::shared_ptr<Material>> GetLightObjectMaterials(Renderer* renderer);
}  // namespace StaticMethod

}  // namespace hs
