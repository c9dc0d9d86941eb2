/*
 * Computes small RGBA pictures in memory. Most shapes give Paint a function that is called at each
 * pixel centre, with coordinates measured from the middle of the image; it works out a distance to
 * the outline, and Coverage turns that into alpha. The gradient and the glyph fill their pixels
 * directly through Set. GrowByDisc stands apart and works on a plain grid of floats.
 */
#include "engine/canvas/ShapeRaster.h"

#include <algorithm>
#include <cmath>

namespace hs {

PixelImage::PixelImage(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w * h * 4), 0) {
  // Transparent white, so filtering at an edge does not darken it.
  for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
}

// The coordinates must lie inside the image, as they are not checked here. Channels are clamped
// and rounded, so 0.5 is stored as 128 and Get returns about 0.502.
void PixelImage::Set(int x, int y, const Color& c) {
  const size_t at = static_cast<size_t>((y * width + x) * 4);
  rgba[at] = static_cast<uint8_t>(std::lround(Clamp01(c.r) * 255.f));
  rgba[at + 1] = static_cast<uint8_t>(std::lround(Clamp01(c.g) * 255.f));
  rgba[at + 2] = static_cast<uint8_t>(std::lround(Clamp01(c.b) * 255.f));
  rgba[at + 3] = static_cast<uint8_t>(std::lround(Clamp01(c.a) * 255.f));
}

Color PixelImage::Get(int x, int y) const {
  const size_t at = static_cast<size_t>((y * width + x) * 4);
  return {rgba[at] / 255.f, rgba[at + 1] / 255.f, rgba[at + 2] / 255.f, rgba[at + 3] / 255.f};
}

namespace ShapeRaster {

namespace {

// Signed distance from a pixel centre to a rounded box centred in the image: negative inside.
float RoundedBoxDistance(float px, float py, float halfW, float halfH, float radius) {
  // Measured against the box shrunk by the radius; subtracting the radius at the end grows it back
  // with round corners. For half sizes of 48, radius 32 and the point (40, 40), both values are
  // 24, the hypotenuse is about 33.9 and the distance about 1.9, just outside the corner.
  const float qx = std::abs(px) - (halfW - radius);
  const float qy = std::abs(py) - (halfH - radius);
  const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
  // The min term matters within the shrunken box, where `outside` is zero; it keeps the distance
  // falling towards the middle.
  return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

// A ramp one pixel wide across the outline: -0.5 gives 1, 0 gives a half, 0.5 gives 0.
float Coverage(float distance) { return Clamp01(0.5f - distance); }

template <class Shade>
PixelImage Paint(int width, int height, Shade shade) {
  PixelImage image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The half pixel samples centres, which keeps shapes symmetric: a width of 8 runs from -3.5
      // to 3.5.
      const float px = static_cast<float>(x) + 0.5f - static_cast<float>(width) * 0.5f;
      const float py = static_cast<float>(y) + 0.5f - static_cast<float>(height) * 0.5f;
      image.Set(x, y, shade(px, py));
    }
  return image;
}

}  // namespace

PixelImage Solid(int size) {
  return Paint(size, size, [](float, float) { return Color::White(); });
}

PixelImage RoundedRect(int width, int height, float radius) {
  const float halfW = static_cast<float>(width) * 0.5f, halfH = static_cast<float>(height) * 0.5f;
  return Paint(width, height, [&](float x, float y) {
    return Color(1, 1, 1, Coverage(RoundedBoxDistance(x, y, halfW, halfH, radius)));
  });
}

PixelImage Disc(int diameter) {
  const float r = static_cast<float>(diameter) * 0.5f;
  return Paint(diameter, diameter,
               [&](float x, float y) { return Color(1, 1, 1, Coverage(std::hypot(x, y) - r)); });
}

PixelImage Ring(int diameter, float thickness) {
  // The radius of the band's middle line, so the outer edge touches the image's edge: diameter 128
  // and thickness 14 give 57, a band from 50 to 64.
  const float r = static_cast<float>(diameter) * 0.5f - thickness * 0.5f;
  return Paint(diameter, diameter, [&](float x, float y) {
    return Color(1, 1, 1, Coverage(std::abs(std::hypot(x, y) - r) - thickness * 0.5f));
  });
}

PixelImage VerticalGradient(int width, int height, const Color& top, const Color& bottom) {
  PixelImage image(width, height);
  for (int y = 0; y < height; ++y) {
    // Row 0 is the bottom, so t rises upwards; sampled at row centres it stops just short of 0 and
    // 1.
    const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
    for (int x = 0; x < width; ++x) image.Set(x, y, Color::Lerp(bottom, top, t));
  }
  return image;
}

PixelImage SoftShadow(int size, float radius, float blur) {
  const float half = static_cast<float>(size) * 0.5f;
  // The box is inset by the blur so the fade reaches zero at the image's edge: size 128 and blur
  // 24 leave a half size of 40, and 40 + 24 = 64.
  const float inner = half - blur;
  return Paint(size, size, [&](float x, float y) {
    const float d = RoundedBoxDistance(x, y, inner, inner, std::min(radius, inner));
    const float t = Clamp01(1.f - d / blur);
    return Color(0, 0, 0, t * t * (3.f - 2.f * t) * 0.6f);  // smoothstep falloff
  });
}

PixelImage Coin(int diameter) {
  const float r = static_cast<float>(diameter) * 0.5f;
  const Color rim = Color::Hex(0xC98A1B), face = Color::Hex(0xFFD23F), shine = Color::Hex(0xFFF0A0);
  return Paint(diameter, diameter, [&](float x, float y) {
    const float d = std::hypot(x, y);
    // For a diameter of 128 the rim starts about 52.5 pixels out. The shine grows with y and a
    // little with x, so the light seems to come from the upper right.
    Color c = d > r * 0.82f ? rim : Color::Lerp(face, shine, Clamp01((y + x * 0.3f) / r));
    // A thin groove marks the raised centre.
    if (std::abs(d - r * 0.62f) < r * 0.045f) c = rim;
    // Alpha is set last because assigning the rim colour above replaces all four channels.
    c.a = Coverage(d - r);
    return c;
  });
}

PixelImage Glyph(const Font& font, uint32_t codepoint, int size) {
  PixelImage image(size, size);
  // Drawn at 80% of the square to leave a margin; the bitmap's box is what gets centred, not the
  // baseline.
  const GlyphBitmap bitmap = font.Rasterize(codepoint, static_cast<float>(size) * 0.8f);
  const int left = (size - bitmap.width) / 2, bottom = (size - bitmap.height) / 2;
  for (int y = 0; y < bitmap.height; ++y)
    for (int x = 0; x < bitmap.width; ++x) {
      const int tx = left + x, ty = bottom + y;
      // A bitmap larger than the square is cropped, since Set does not check its range.
      if (tx < 0 || ty < 0 || tx >= size || ty >= size) continue;
      image.Set(tx, ty, Color(1, 1, 1, bitmap.coverage[static_cast<size_t>(y * bitmap.width + x)] / 255.f));
    }
  return image;
}

// A disc is a stack of rows of half-width floor(sqrt(r² - dy²)); each half-width's row maximum is
// the previous one's widened by a pixel, so the cost grows with the radius, not the disc's area.
std::vector<float> GrowByDisc(const std::vector<float>& values, int w, int h, int radius) {
  // rowMax[r] holds, for each pixel, the largest value from r pixels left to r pixels right in its
  // row.
  std::vector<std::vector<float>> rowMax(static_cast<size_t>(radius) + 1);
  rowMax[0] = values;
  for (int r = 1; r <= radius; ++r) {
    const std::vector<float>& narrower = rowMax[static_cast<size_t>(r - 1)];
    std::vector<float>& wider = rowMax[static_cast<size_t>(r)];
    wider = narrower;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float& cell = wider[static_cast<size_t>(y * w + x)];
        // Neighbours are read from the narrower rows, not from the ones being written, or a value
        // could spread along the whole row in one pass.
        if (x > 0) cell = std::max(cell, narrower[static_cast<size_t>(y * w + x - 1)]);
        if (x + 1 < w) cell = std::max(cell, narrower[static_cast<size_t>(y * w + x + 1)]);
      }
  }
  std::vector<float> grown(values.size(), 0.f);
  for (int dy = -radius; dy <= radius; ++dy) {
    // The small addition keeps a root that lands just under a whole number from being cut down by
    // one. For radius 5, dy 3 gives a half-width of 4.
    const int halfWidth = static_cast<int>(std::sqrt(static_cast<float>(radius * radius - dy * dy)) + 1e-4f);
    const std::vector<float>& source = rowMax[static_cast<size_t>(halfWidth)];
    // The bounds keep y + dy within the grid, so rows beyond the border add nothing.
    for (int y = std::max(0, -dy); y < std::min(h, h - dy); ++y)
      for (int x = 0; x < w; ++x) {
        float& cell = grown[static_cast<size_t>(y * w + x)];
        cell = std::max(cell, source[static_cast<size_t>((y + dy) * w + x)]);
      }
  }
  return grown;
}

}  // namespace ShapeRaster
}  // namespace hs
