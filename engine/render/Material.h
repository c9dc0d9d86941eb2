#pragma once
// A shader plus named float, int, colour and texture properties. Materials are shared assets held
// by shared_ptr; a renderer's material() makes the renderer its own copy on first use (see
// Renderer.h), so writing a property on it changes only that renderer.
//
//   auto mat = Material::Create(ShaderKind::Toon, "handle");
//   mat->SetInt("_Emission", 1);
//   mat->SetFloat("_EmissionPerone", 0.5f);
//   mat->SetFloat("_Unknown", 3.f);   // stored; the shader ignores it
//
// A property starts at its shader's default, so HasProperty is true for everything the shader
// declares and for every name set since. Reading a missing property gives 0 / transparent black / null.
// Floats and ints read each other's values (a flag set as a float reads as an int and back).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/math/Color.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace hs {

class Material {
 public:
  using Value = std::variant<float, int, Color, std::shared_ptr<Texture>>;

  explicit Material(const Shader* shader, std::string name = {});
  static std::shared_ptr<Material> Create(const Shader* shader, std::string name = {});
  static std::shared_ptr<Material> Create(ShaderKind kind, std::string name = {});
  // The copy a renderer makes for itself: same shader and values, name + " (Instance)".
  static std::shared_ptr<Material> CreateInstance(const Material& original);

  const std::string& name() const { return name_; }
  const Shader* shader() const { return shader_; }
  // Keeps the values already set and adds the new shader's defaults for names not yet present.
  void SetShader(const Shader* shader);
  BlendMode blendMode() const { return blendOverride_.value_or(shader_->blendMode()); }
  void SetBlendMode(BlendMode mode) { blendOverride_ = mode; }

  // The main colour ("_Color") and main texture ("_MainTex").
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

  bool HasProperty(std::string_view name) const { return values_.find(name) != values_.end(); }
  void SetFloat(std::string_view name, float value) { Set(name, value); }
  void SetInt(std::string_view name, int value) { Set(name, value); }
  void SetColor(std::string_view name, const Color& value) { Set(name, value); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> value) { Set(name, std::move(value)); }
  float GetFloat(std::string_view name) const;
  int GetInt(std::string_view name) const;
  Color GetColor(std::string_view name) const;
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;

  // New on every write, and never the same for two materials' different values: the backend
  // re-sends a material's uniforms to a program only when the pair (address, version) changes.
  uint64_t version() const { return version_; }

 private:
  void Set(std::string_view name, Value value);

  const Shader* shader_;
  std::string name_;
  std::optional<BlendMode> blendOverride_;
  std::map<std::string, Value, std::less<>> values_;
  uint64_t version_ = 0;
};

}  // namespace hs
