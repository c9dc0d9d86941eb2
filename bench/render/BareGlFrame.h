#pragma once
// A hand-written GL loop that draws the bench scene's frame with the least state it needs: the
// frame's one shadow map, the preview camera into its target, the drops in one instanced draw into
// their half-float field, the soft background, the lit meshes with back faces culled, the combine
// plane over them, the particles, then the canvas's screen lists (panels and text). It uses the
// game's own GLSL so both sides shade the same pixels; what differs is everything the renderer
// does around the draw calls.
//
// Reads the scene once when made (the bench scene's meshes and drops do not move); particles are
// read every frame, and the screen lists are the ones the canvas built this frame. Needs the
// window's context current for its whole life.

#include <memory>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/ScreenDraw.h"

namespace hs {

class BareGlFrame {
 public:
  BareGlFrame(Scene& scene, int shadowMapSize);
  ~BareGlFrame();
  BareGlFrame(const BareGlFrame&) = delete;
  BareGlFrame& operator=(const BareGlFrame&) = delete;

  void Draw(int screenWidth, int screenHeight, float time, const std::vector<ScreenDrawList>& screenLists);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace hs
