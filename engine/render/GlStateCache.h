#pragma once
// The GL state the backend changes from draw to draw, set only when it differs from what was set
// last. Other code may touch GL between frames (a bench's own loop, a tool), so Reset() at the
// start of a frame forgets everything and puts the frame's starting state in place; Forget()
// after deleting GL objects, whose names glGen* hands out again.

#include <epoxy/gl.h>

#include <array>

#include "engine/render/Shader.h"

namespace hs {

class GlStateCache {
 public:
  static constexpr int kTextureUnits = 16;

  void Reset();
  void Forget() { *this = GlStateCache(); }
  void SetBlend(BlendMode mode);
  void SetCulling(bool on) { Toggle(GL_CULL_FACE, culling_, on); }
  void SetDepthTest(bool on) { Toggle(GL_DEPTH_TEST, depthTest_, on); }
  void SetDepthWrite(bool on);
  void UseProgram(GLuint program);
  void BindVertexArray(GLuint vao);
  void BindTexture(int unit, GLuint texture);

 private:
  enum class Flag { Unknown, Off, On };
  static void Toggle(GLenum capability, Flag& flag, bool on);

  Flag culling_ = Flag::Unknown, depthTest_ = Flag::Unknown, depthWrite_ = Flag::Unknown;
  bool blendKnown_ = false;
  BlendMode blend_ = BlendMode::Opaque;
  GLuint program_ = 0, vao_ = 0;
  bool programKnown_ = false, vaoKnown_ = false;
  int activeUnit_ = -1;
  std::array<GLuint, kTextureUnits> textures_{};
  std::array<bool, kTextureUnits> textureKnown_{};
};

}  // namespace hs
