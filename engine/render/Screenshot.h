#pragma once
// PNG files to and from RGBA8 pixels, bottom row first (as the backends read them).
//
//   int w, h;
//   auto pixels = renderSystem.backend().ReadPixels(nullptr, w, h);
//   if (!SavePng("shot.png", w, h, pixels)) ...
//   Result<PngPixels> picture = LoadPng("picture.png");   // any PNG, converted to RGBA8

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace hs {

struct PngPixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // row 0 at the bottom
};

[[nodiscard]] bool SavePng(const std::string& path, int width, int height,
                           const std::vector<uint8_t>& rgbaBottomUp);
// An error names the file and what is wrong with it.
Result<PngPixels> LoadPng(const std::string& path);

}  // namespace hs
