/*
 * Sizes a 9:16 window to the usable area and centres it there.
 */
#include "engine/render/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace hs {
namespace {

// A size of 400 in a span of 1000 from 20 starts at 320; a size beyond the span starts at 20.
int Centred(int start, int span, int size) { return start + std::max(0, (span - size) / 2); }

}  // namespace

WindowBounds FitPortraitWindow(const WindowBounds& usable) {
  const float maxWidth = static_cast<float>(usable.width) * kFittedWindowShare;
  const float maxHeight = static_cast<float>(usable.height) * kFittedWindowShare;
  const float height = std::min(maxHeight, maxWidth * 16.f / 9.f);
  WindowBounds window;
  // The floor of 1 keeps both sides positive even when the usable area is empty.
  window.height = std::max(1, static_cast<int>(std::floor(height)));
  window.width = std::max(1, static_cast<int>(std::floor(height * 9.f / 16.f)));
  return PlaceOnDisplay(window, usable);
}

WindowBounds PlaceOnDisplay(const WindowBounds& window, const WindowBounds& usable) {
  return {Centred(usable.x, usable.width, window.width), Centred(usable.y, usable.height, window.height),
          window.width, window.height};
}

}  // namespace hs
