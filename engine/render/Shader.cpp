/*
 * Holds the built-in shaders as one constant table, pairing a kind and a name with a blend mode
 * and the starting values of the shader's properties. Both lookups walk that table from the front
 * and return a pointer into it, so callers share the entries and must not delete them. Nothing
 * here touches GL.
 */
#include "engine/render/Shader.h"

#include <array>

namespace hs {
namespace {

// The table is a function-local static, so it is built on the first lookup, even one made while
// other statics are initialising, and C++ makes that construction thread-safe. The array never
// moves, which keeps the returned pointers valid.
const std::array<Shader, 10>& BuiltIns() {
  // The literal's type picks the variant's alternative: 0.f is stored as a float and 0 as an int,
  // so dropping the "f" changes the property's type. Shader has no default constructor, so the
  // array's size must equal the number of entries or the code won't compile.
  static const std::array<Shader, 10> shaders = {
      Shader(ShaderKind::ToonMetal, "Hearthsmith/ToonMetal", BlendMode::Opaque,
             {{"_Color", Color::Hex(0xb8bcc4)},
              {"_HeatingPerone", 0.f},
              {"_GlowPerone", 0.f},
              {"_IsOreColor", 0},
              {"_ShiningPerone", 0.f}}),
      Shader(ShaderKind::Toon, "Hearthsmith/Toon", BlendMode::Opaque,
             {{"_Color", Color::White()},
              {"_MainColor", Color::White()},
              {"_UseUVColorPerone", 0.f},
              {"_Emission", 0},
              {"_EmissionPerone", 0.f},
              {"_EmissionIntensity", 1.f},
              {"_EmissionColor", Color::Hex(0xffb347)},
              {"_WrongEffectPerone", 0.f},
              {"_LightObject", 0},
              {"_ShiningPerone", 0.f}}),
      Shader(ShaderKind::Liquid, "Hearthsmith/Liquid", BlendMode::Opaque,
             {{"_Color", Color::Hex(0xff7a1a)},
              {"_TopColor", Color::Hex(0xffd36b)},
              {"_FillPerone", 1.f},
              {"_FillMinLocalPos", -0.5f},
              {"_FillMaxLocalPos", 0.5f},
              {"_WobbleX", 0.f},
              {"_WobbleZ", 0.f},
              {"_HeatingPerone", 0.f}}),
      Shader(ShaderKind::FillBar, "Hearthsmith/FillBar", BlendMode::Opaque,
             {{"_FillPerone", 0.f},
              {"_CompleteColor", Color::Hex(0x57d46a)},
              {"_InCompleteColor", Color::Hex(0x3a3430)}}),
      Shader(ShaderKind::TwoColorLine, "Hearthsmith/TwoColorLine", BlendMode::Alpha,
             {{"_LineColor1", Color::Hex(0x4aa8ff)}, {"_LineColor2", Color::Hex(0xff5a4a)}}),
      Shader(ShaderKind::Unlit, "Hearthsmith/Unlit", BlendMode::Opaque, {{"_Color", Color::White()}}),
      Shader(ShaderKind::Particle, "Hearthsmith/Particle", BlendMode::Alpha, {{"_Color", Color::White()}}),
      Shader(ShaderKind::ParticleAdditive, "Hearthsmith/ParticleAdditive", BlendMode::Additive,
             {{"_Color", Color::White()}}),
      Shader(ShaderKind::WaterDropField, "Hearthsmith/WaterDropField", BlendMode::AdditiveMaxAlpha,
             {{"_FieldStrength", 1.f}}),
      Shader(ShaderKind::WaterCombine, "Hearthsmith/WaterCombine", BlendMode::Alpha,
             {{"_Color", Color::Hex(0xd9480f)},
              {"_TopColor", Color::Hex(0xffd36b)},
              {"_Threshold", 0.5f},
              {"_EdgeSoftness", 0.06f},
              {"_DropDepth", 1.f}}),
  };
  return shaders;
}

}  // namespace

// Kinds are compared rather than used as an index, so the table's order need not follow the enum.
const Shader* Shader::Find(ShaderKind kind) {
  for (const Shader& shader : BuiltIns())
    if (shader.kind() == kind) return &shader;
  return nullptr;
}

// The whole name must match, including its case and the "Hearthsmith/" prefix.
const Shader* Shader::Find(std::string_view name) {
  for (const Shader& shader : BuiltIns())
    if (shader.name() == name) return &shader;
  return nullptr;
}

}  // namespace hs
