/*
 * Keeps a renderer's materials beside a parallel list of flags marking its own copies, two lists
 * that must stay equally long because InstanceAt checks an index against the materials alone
 * before using it on both.
 */
#include "engine/render/Renderer.h"

namespace hs {

Renderer::Renderer(const Renderer& other)
    : Component(other),
      castShadows(other.castShadows),
      receiveShadows(other.receiveShadows),
      materials_(other.materials_),
      owned_(other.materials_.size(), false) {}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    owned_.push_back(false);
  } else {
    materials_[0] = std::move(material);
    owned_[0] = false;
  }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  // The size comes from materials_ because the argument has already been moved from.
  owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::InstanceAt(size_t index) {
  if (index >= materials_.size() || !materials_[index]) return nullptr;
  if (!owned_[index]) {
    materials_[index] = Material::CreateInstance(*materials_[index]);
    owned_[index] = true;
  }
  return materials_[index];
}

std::shared_ptr<Material> Renderer::material() { return InstanceAt(0); }

std::vector<std::shared_ptr<Material>> Renderer::materials() {
  // InstanceAt passes over null entries, so they stay null in the returned list.
  for (size_t i = 0; i < materials_.size(); ++i) InstanceAt(i);
  return materials_;
}

}  // namespace hs
