#pragma once
// A light wrapper over one toon material, reading and writing its properties by name. It never
// owns the material: make one when needed and drop it.
//
//   if (TamsoToon(mat).IsLightObject()) ...

#include <memory>

#include "engine/render/Material.h"

namespace hs {

class TamsoToon {
 public:
  explicit TamsoToon(std::shared_ptr<Material> mat) : thisMat(std::move(mat)) {}

  // "_LightObject" equal to 1.
  bool IsLightObject() const { return thisMat && thisMat->GetInt("_LightObject") == 1; }
  void SetIsLightObject(bool value) {
    if (thisMat) thisMat->SetInt("_LightObject", value ? 1 : 0);
  }

  std::shared_ptr<Material> thisMat;
};

}  // namespace hs
