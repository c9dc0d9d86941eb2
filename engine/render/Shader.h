#pragma once
// The built-in shaders and the material properties each one reads. A Material names one shader;
// the GL backend keeps a compiled program per kind. Properties a shader declares start at their
// default on every new material, so HasProperty tells whether a material's shader knows a name.
//
//   auto mat = Material::Create(Shader::Find(ShaderKind::ToonMetal), "blade");
//   mat->SetFloat("_HeatingPerone", 0.8f);   // red-hot, read by the toon metal shader

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/Color.h"

namespace hs {

enum class ShaderKind {
  ToonMetal,     // lit metal: _Color, _HeatingPerone (red heat), _GlowPerone (finished glow), _IsOreColor
  Toon,          // lit toon: _MainColor, _MainTex with _UseUVColorPerone, emission, wrong effect, shine
  Liquid,        // lit liquid cut at a fill height with a wobbling surface
  FillBar,       // unlit gauge filling up the mesh's height: _FillPerone, _CompleteColor, _InCompleteColor
  TwoColorLine,  // unlit ribbon: _LineColor1 on the edge to the right of the line's direction on screen,
                 // _LineColor2 on the left
  Unlit,         // _Color x _MainTex x vertex colour
  Particle,      // _MainTex x vertex colour, alpha blended
  ParticleAdditive,
  // The water-drop combine pair. A drop draws a soft disc that adds its _FieldStrength into a
  // render target and keeps its nearest drop's depth in alpha; the combine plane reads that target
  // at its own screen pixel (_MainTex) and shows molten liquid at that depth where the summed field
  // passes _Threshold, so touching drops merge.
  WaterDropField,  // additive with the largest alpha kept, unlit, both faces; wants a half-float target
  // alpha blended: _MainTex, _Color (deep), _TopColor (thick), _Threshold, _EdgeSoftness, and
  // _DropDepth (1: the drops' depth, 0: the plane's)
  WaterCombine,
};

// AdditiveMaxAlpha adds colour and keeps the largest alpha drawn at a pixel, so alpha can carry a
// value to pick by (the water-drop field keeps its nearest drop there) rather than a coverage.
enum class BlendMode { Opaque, Alpha, Additive, AdditiveMaxAlpha };

class Texture;

struct ShaderProperty {
  std::string name;
  std::variant<float, int, Color> defaultValue;
};

class Shader {
 public:
  // The built-in shader of a kind; lives for the whole process.
  static const Shader* Find(ShaderKind kind);
  // By name ("Hearthsmith/ToonMetal", ...); null when unknown.
  static const Shader* Find(std::string_view name);

  ShaderKind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  BlendMode blendMode() const { return blend_; }
  const std::vector<ShaderProperty>& properties() const { return properties_; }

  Shader(ShaderKind kind, std::string name, BlendMode blend, std::vector<ShaderProperty> properties)
      : kind_(kind), name_(std::move(name)), blend_(blend), properties_(std::move(properties)) {}

 private:
  ShaderKind kind_;
  std::string name_;
  BlendMode blend_;
  std::vector<ShaderProperty> properties_;
};

}  // namespace hs
