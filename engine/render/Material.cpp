/*
 * Holds a shader's property values by name and stamps a new version when they change. SetShader
 * fills in the shader's defaults, Set overwrites or adds a value, and the typed getters fall back
 * to zero, transparent black or null when the name is missing or holds an unsuitable type.
 */
#include "engine/render/Material.h"

#include <atomic>

#include "engine/core/Assert.h"

namespace hs {
namespace {

// Versions come from one counter, so a material's address and version name its values: a new
// material at a freed one's address never passes for it.
uint64_t NextVersion() {
  // Atomic, so materials changed on different threads still get distinct numbers. The first is 1;
  // 0 is not handed out.
  static std::atomic<uint64_t> counter{0};
  return ++counter;
}

}  // namespace

Material::Material(const Shader* shader, std::string name) : shader_(shader), name_(std::move(name)) {
  HS_ASSERT(shader, "a material needs a shader");
  SetShader(shader);
}

std::shared_ptr<Material> Material::Create(const Shader* shader, std::string name) {
  return std::make_shared<Material>(shader, std::move(name));
}

std::shared_ptr<Material> Material::Create(ShaderKind kind, std::string name) {
  return Create(Shader::Find(kind), std::move(name));
}

std::shared_ptr<Material> Material::CreateInstance(const Material& original) {
  auto copy = std::make_shared<Material>(original);
  // A copy of a copy gains the suffix twice. Textures are held by shared pointer, so both
  // materials refer to the same ones.
  copy->name_ = original.name_ + " (Instance)";
  return copy;
}

void Material::SetShader(const Shader* shader) {
  HS_ASSERT(shader, "a material needs a shader");
  shader_ = shader;
  for (const ShaderProperty& p : shader->properties()) {
    // Values already present survive a shader change; defaults fill just the gaps.
    if (HasProperty(p.name)) continue;
    std::visit([&](const auto& v) { values_.emplace(p.name, v); }, p.defaultValue);
  }
  version_ = NextVersion();
}

void Material::Set(std::string_view name, Value value) {
  auto it = values_.find(name);
  if (it == values_.end())
    values_.emplace(std::string(name), std::move(value));
  else
    it->second = std::move(value);
  // Moves on even when the new value equals the old.
  version_ = NextVersion();
}

float Material::GetFloat(std::string_view name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return 0.f;
  if (const float* f = std::get_if<float>(&it->second)) return *f;
  if (const int* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
  return 0.f;
}

int Material::GetInt(std::string_view name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return 0;
  if (const int* i = std::get_if<int>(&it->second)) return *i;
  // The cast drops the fraction: 2.9 reads as 2, -2.9 as -2.
  if (const float* f = std::get_if<float>(&it->second)) return static_cast<int>(*f);
  return 0;
}

Color Material::GetColor(std::string_view name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return Color(0, 0, 0, 0);
  if (const Color* c = std::get_if<Color>(&it->second)) return *c;
  return Color(0, 0, 0, 0);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return nullptr;
  if (const auto* t = std::get_if<std::shared_ptr<Texture>>(&it->second)) return *t;
  return nullptr;
}

}  // namespace hs
