#pragma once
// GLSL 330 sources of the built-in shaders. Material properties are uniforms of the same name
// ("_HeatingPerone"), so the backend binds whatever a program declares straight from the material.

#include <string>

#include "engine/render/Shader.h"

namespace hs::GlShaders {

struct Source {
  std::string vertex;
  std::string fragment;
};

Source ForMesh(ShaderKind kind);
// Many copies of one mesh in one draw, their model matrices in attributes 4 to 7 (one per copy).
// Shaders whose fragment stage reads no per-draw uniform have one: the water drops' field.
bool HasInstancedVariant(ShaderKind kind);
Source ForInstancedMesh(ShaderKind kind);
Source ForDynamic(ShaderKind kind);  // lines, trails and particles: no normals
Source Shadow();
Source Background();
Source Screen();

}  // namespace hs::GlShaders
