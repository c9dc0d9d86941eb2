#pragma once
// Base of everything the render system draws: a material list, shadow casting and world bounds.
//
// Shared and instance materials: sharedMaterial() is the asset as assigned, used by every renderer
// that holds it. material() gives this renderer its own copy, made on the first call and reused
// after; writing to it changes nothing else. Assigning a shared material drops the instance. A
// copied renderer (Instantiate) starts out sharing its original's current materials and makes its
// own instance on its first material() call, so copies never write into each other.
//
//   renderer->sharedMaterial()->color();          // read without making an instance
//   renderer->material()->SetFloat("_GlowPerone", 1.f);   // only this renderer glows
//
// Renderers draw while enabled on an object active in the hierarchy, for cameras whose culling
// mask holds the object's layer.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace hs {

class Renderer : public Component {
 public:
  std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

  // This renderer's own copy of the first material (null when there is none).
  std::shared_ptr<Material> material();
  // Own copies of every material.
  std::vector<std::shared_ptr<Material>> materials();
  bool HasInstanceMaterial(size_t index = 0) const { return index < owned_.size() && owned_[index]; }

  bool castShadows = true;
  bool receiveShadows = true;

  // World-space box of what is drawn.
  virtual Bounds bounds() const = 0;

 protected:
  Renderer() = default;
  Renderer(const Renderer& other);

 private:
  std::shared_ptr<Material> InstanceAt(size_t index);

  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;  // materials_[i] is this renderer's own instance
};

}  // namespace hs
