#pragma once
// Glyph bitmaps of one font, rasterised on first use at the pixel size they are drawn at and kept
// in one texture (white, coverage in alpha), so text is crisp at every canvas scale.
//
//   GlyphCache& glyphs = GlyphCache::ForDefaultText();
//   const GlyphCache::Entry& a = glyphs.Get('A', 64);
//   list.AddQuad(glyphs.texture(), ..., a.uvMin, a.uvMax, color);
//
// The texture starts small and doubles, up to its largest size, when a glyph no longer fits; at
// that size a full texture is cleared and refilled. Either bumps generation(), and a caller that
// kept UVs from an earlier generation must fetch them again.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/canvas/AtlasPacker.h"
#include "engine/canvas/Font.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Texture.h"

namespace hs {

class GlyphCache {
 public:
  struct Entry {
    Vector2 uvMin{0.f}, uvMax{0.f};
    Vector2 offset{0.f};  // pixels from the pen on the baseline to the lower-left corner
    Vector2 size{0.f};    // pixels; zero for blank glyphs such as the space
  };

  // Square texture sizes in pixels; a cache that can never grow passes the same size twice.
  GlyphCache(const Font& font, int initialSize, int maxSize);
  static GlyphCache& ForDefaultText();

  // Pixel sizes are whole numbers, clamped to [1, 256].
  const Entry& Get(uint32_t codepoint, int pixelSize);
  // Fetches every glyph of a label (anything with a `codepoint`) so their UVs share one
  // generation: when the texture starts over midway, the earlier glyphs are fetched again.
  template <class Glyphs>
  void FetchAll(const Glyphs& glyphs, int pixelSize) {
    const uint64_t start = generation_;
    for (const auto& glyph : glyphs) Get(glyph.codepoint, pixelSize);
    if (generation_ != start)
      for (const auto& glyph : glyphs) Get(glyph.codepoint, pixelSize);
  }

  // The size to rasterise text of `pixelSize` at. Text that scales smoothly (a popping label, a
  // 3D label the camera approaches) would otherwise add a set of glyphs every frame and churn the
  // texture; sizes are rounded up to steps of about an eighth, and the caller scales the quads by
  // pixelSize / the result.
  static int QuantizedSize(float pixelSize);
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  uint64_t generation() const { return generation_; }

 private:
  bool Insert(uint64_t key, uint32_t codepoint, int pixelSize);
  // Drops every glyph and starts over on an empty texture of `size` pixels square.
  void StartOver(int size);

  const int maxSize_;
  const Font& font_;
  std::unique_ptr<AtlasPacker> packer_;
  std::shared_ptr<Texture> texture_;
  std::unordered_map<uint64_t, Entry> entries_;
  uint64_t generation_ = 0;
};

}  // namespace hs
