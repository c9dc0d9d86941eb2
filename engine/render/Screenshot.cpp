#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace hs {

bool SavePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgbaBottomUp) {
  if (width <= 0 || height <= 0 || rgbaBottomUp.size() != static_cast<size_t>(width) * height * 4) {
    Log::Error("Screenshot: ", width, "x", height, " does not match ", rgbaBottomUp.size(), " bytes");
    return false;
  }
  // Writing from the last row up with a negative stride turns GL's bottom-up rows into PNG's order.
  const int stride = width * 4;
  const uint8_t* lastRow = rgbaBottomUp.data() + static_cast<size_t>(stride) * (height - 1);
  if (!stbi_write_png(path.c_str(), width, height, 4, lastRow, -stride)) {
    Log::Error("Screenshot: could not write ", path);
    return false;
  }
  return true;
}

}  // namespace hs
