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
Source ForDynamic(ShaderKind kind);  // lines, trails and particles: no normals
Source Shadow();
Source Background();
Source Screen();

}  // namespace hs::GlShaders
