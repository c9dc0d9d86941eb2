#pragma once
// PNG files from RGBA8 pixels, bottom row first (as the backends read them).
//
//   int w, h;
//   auto pixels = renderSystem.backend().ReadPixels(nullptr, w, h);
//   if (!SavePng("shot.png", w, h, pixels)) ...

#include <cstdint>
#include <string>
#include <vector>

namespace hs {

[[nodiscard]] bool SavePng(const std::string& path, int width, int height,
                           const std::vector<uint8_t>& rgbaBottomUp);

}  // namespace hs
