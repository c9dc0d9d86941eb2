#include "engine/render/RenderPass.h"

namespace hs {

DynamicDraw& CameraPass::NextDynamic() {
  if (dynamicCount == dynamics.size()) dynamics.emplace_back();
  DynamicDraw& draw = dynamics[dynamicCount++];
  draw.geometry.Clear();  // keeps the buffers' capacity from frame to frame
  return draw;
}

void CameraPass::Reset() {
  opaque.clear();
  transparent.clear();
  dynamicCount = 0;
  hasShadowCasters = false;
  receivesShadows = false;
  shadowCasterBounds = Bounds();
}

}  // namespace hs
