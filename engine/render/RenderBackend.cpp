/*
 * Stands in for a graphics API by tallying what a frame would draw and remembering the screen
 * size, which a later pixel read of the screen uses.
 */
#include "engine/render/RenderBackend.h"

namespace hs {

void HeadlessBackend::BeginFrame(int screenWidth, int screenHeight) {
  ++counters_.frames;
  screenWidth_ = screenWidth;
  screenHeight_ = screenHeight;
}

void HeadlessBackend::DrawCamera(const CameraPass& pass, const FrameLighting&) {
  ++counters_.cameraPasses;
  counters_.meshDraws += pass.opaque.size() + pass.transparent.size();
  counters_.dynamicDraws += pass.dynamicCount;
}

void HeadlessBackend::DrawScreen(const ScreenDrawList& list, int, int) {
  counters_.screenCommands += list.commands.size();
}

std::vector<uint8_t> HeadlessBackend::ReadPixels(const Texture* target, int& width, int& height) {
  if (target) {
    width = target->width();
    height = target->height();
    return target->pixels();
  }
  width = screenWidth_;
  height = screenHeight_;
  // All bytes start at zero and each pixel's fourth becomes 255, so a 2x1 screen reads 0, 0, 0,
  // 255, 0, 0, 0, 255.
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  return pixels;
}

}  // namespace hs
