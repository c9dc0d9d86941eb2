#pragma once
// The generated pictures the sprite atlas is made of. Shapes are white (tinted by the image's
// colour) with anti-aliased edges from their signed distance; rows run bottom-up like Texture.

#include <cstdint>
#include <vector>

#include "engine/canvas/Font.h"
#include "engine/math/Color.h"

namespace hs {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // row 0 at the bottom

  PixelImage(int w, int h);
  void Set(int x, int y, const Color& c);
  Color Get(int x, int y) const;
};

namespace ShapeRaster {
PixelImage Solid(int size);
PixelImage RoundedRect(int width, int height, float radius);
PixelImage Disc(int diameter);
PixelImage Ring(int diameter, float thickness);
// Opaque, from `top` at the top row to `bottom` at the bottom row.
PixelImage VerticalGradient(int width, int height, const Color& top, const Color& bottom);
// A black rounded rectangle whose edge fades out over `blur` pixels.
PixelImage SoftShadow(int size, float radius, float blur);
// A gold coin with a rim and a raised inner ring.
PixelImage Coin(int diameter);
// A glyph as a white picture with its coverage in alpha, centred in a square of `size` pixels.
PixelImage Glyph(const Font& font, uint32_t codepoint, int size);
// The largest of `values` (w × h, row by row) within `radius` pixels of each pixel: an outline's
// coverage grown from a glyph's.
std::vector<float> GrowByDisc(const std::vector<float>& values, int w, int h, int radius);
}  // namespace ShapeRaster

}  // namespace hs
