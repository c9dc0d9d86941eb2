#pragma once
// A hand-written GL loop that draws the bench scene's frame with the least state it needs: the
// frame's one shadow map, the preview camera into its multisampled target, the soft background, the lit
// meshes with back faces culled, then the particles. It uses the game's own GLSL so both sides
// shade the same pixels; what differs is everything the renderer does around the draw calls.
//
// Reads the scene once when made (the bench scene's meshes do not move); particles are read every
// frame. Needs the window's context current for its whole life.

#include <memory>

#include "engine/core/Scene.h"

namespace hs {

class BareGlFrame {
 public:
  BareGlFrame(Scene& scene, int shadowMapSize);
  ~BareGlFrame();
  BareGlFrame(const BareGlFrame&) = delete;
  BareGlFrame& operator=(const BareGlFrame&) = delete;

  void Draw(int screenWidth, int screenHeight, float time);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace hs
