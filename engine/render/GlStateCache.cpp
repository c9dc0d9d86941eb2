/*
 * Remembers the last value sent for each GL state and skips the call when the request matches. A
 * setter records the new value as it calls GL, so a change made elsewhere goes unnoticed until
 * Forget() marks everything unknown. SetBlend also sets depth writing, so a different depth mask
 * must be set after the blend mode.
 */
#include "engine/render/GlStateCache.h"

#include "engine/core/Assert.h"

namespace hs {

void GlStateCache::Reset() {
  // Must come first: with old records kept, SetBlend below could skip its calls.
  Forget();
  // Front faces run clockwise in our frame, and the projection keeps screen handedness.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDepthFunc(GL_LEQUAL);
  SetBlend(BlendMode::Opaque);
}

void GlStateCache::Toggle(GLenum capability, Flag& flag, bool on) {
  const Flag wanted = on ? Flag::On : Flag::Off;
  // Unknown equals neither On nor Off, so the first request after Forget() reaches GL.
  if (flag == wanted) return;
  flag = wanted;
  if (on)
    glEnable(capability);
  else
    glDisable(capability);
}

void GlStateCache::SetDepthWrite(bool on) {
  const Flag wanted = on ? Flag::On : Flag::Off;
  if (depthWrite_ == wanted) return;
  depthWrite_ = wanted;
  glDepthMask(on ? GL_TRUE : GL_FALSE);
}

void GlStateCache::SetBlend(BlendMode mode) {
  // Runs before the early return, so repeating a mode still restores its depth mask after a
  // separate SetDepthWrite.
  SetDepthWrite(mode == BlendMode::Opaque);
  if (blendKnown_ && blend_ == mode) return;
  blendKnown_ = true;
  blend_ = mode;
  if (mode == BlendMode::Opaque) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  // Colour adds unscaled: alpha is a value there, not a coverage (and GL_MAX takes no factors).
  if (mode == BlendMode::AdditiveMaxAlpha) {
    glBlendEquationSeparate(GL_FUNC_ADD, GL_MAX);
    glBlendFunc(GL_ONE, GL_ONE);
    return;
  }
  // Sets both equations, which undoes the GL_MAX that AdditiveMaxAlpha leaves on alpha.
  glBlendEquation(GL_FUNC_ADD);
  if (mode == BlendMode::Additive)
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlStateCache::UseProgram(GLuint program) {
  if (programKnown_ && program_ == program) return;
  programKnown_ = true;
  program_ = program;
  glUseProgram(program);
}

void GlStateCache::BindVertexArray(GLuint vao) {
  if (vaoKnown_ && vao_ == vao) return;
  vaoKnown_ = true;
  vao_ = vao;
  glBindVertexArray(vao);
}

void GlStateCache::BindTexture(int unit, GLuint texture) {
  HS_ASSERT(unit >= 0 && unit < kTextureUnits, "texture unit out of range");
  const auto u = static_cast<size_t>(unit);
  if (textureKnown_[u] && textures_[u] == texture) return;
  // glBindTexture acts on the active unit. After Forget() activeUnit_ is -1, which matches no
  // valid unit, so the first bind selects one.
  if (activeUnit_ != unit) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    activeUnit_ = unit;
  }
  glBindTexture(GL_TEXTURE_2D, texture);
  textureKnown_[u] = true;
  textures_[u] = texture;
}

}  // namespace hs
