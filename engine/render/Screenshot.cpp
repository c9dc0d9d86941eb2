/*
 * Converts between a bottom-up pixel buffer and top-down PNG files through stb, flipping the row
 * order in both directions.
 */
#include "engine/render/Screenshot.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

#include "engine/core/Log.h"

namespace hs {

bool SavePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgbaBottomUp) {
  // The product is widened to size_t before multiplying. The check comes first because the pointer
  // arithmetic below relies on the buffer holding every row.
  if (width <= 0 || height <= 0 || rgbaBottomUp.size() != static_cast<size_t>(width) * height * 4) {
    Log::Error("Screenshot: ", width, "x", height, " does not match ", rgbaBottomUp.size(), " bytes");
    return false;
  }
  // Writing from the last row up with a negative stride turns GL's bottom-up rows into PNG's order.
  const int stride = width * 4;
  // For a 2x3 image the stride is 8, so this points at byte 16 and the writer steps back to 8 and
  // then 0.
  const uint8_t* lastRow = rgbaBottomUp.data() + static_cast<size_t>(stride) * (height - 1);
  if (!stbi_write_png(path.c_str(), width, height, 4, lastRow, -stride)) {
    Log::Error("Screenshot: could not write ", path);
    return false;
  }
  return true;
}

Result<PngPixels> LoadPng(const std::string& path) {
  int width = 0, height = 0, channels = 0;
  // The final 4 makes stb expand or convert to four channels; the file's own count lands in
  // channels.
  stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!data) return Error{path + ": not a readable image (" + stbi_failure_reason() + ")"};
  PngPixels out{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  // PNG rows run top-down; ours bottom-up.
  const size_t stride = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::memcpy(out.rgba.data() + stride * static_cast<size_t>(height - 1 - y), data + stride * y, stride);
  stbi_image_free(data);
  return out;
}

}  // namespace hs
