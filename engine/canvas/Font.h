#pragma once
// A TrueType font on stb_truetype: metrics for layout and glyph bitmaps for drawing.
//
//   const Font& font = Font::DefaultText();            // DejaVu Sans
//   float width = font.Advance('A', 48.f);             // canvas units at font size 48
//   GlyphBitmap g = font.Rasterize('A', 96);           // coverage, rows bottom-up
//
// Sizes are the em size, in whatever unit the caller measures in (canvas units for layout,
// pixels for bitmaps). The font keeps its file mapped for its whole life; stb_truetype reads it.
// Main thread only: lookups fill caches.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/MappedFile.h"
#include "engine/core/Result.h"

namespace hs {

struct GlyphBitmap {
  int width = 0;
  int height = 0;
  // Lower-left corner of the bitmap from the pen on the baseline, pixels, y up.
  int offsetX = 0;
  int offsetY = 0;
  std::vector<uint8_t> coverage;  // width * height, row 0 at the bottom
};

class Font {
 public:
  static Result<std::shared_ptr<Font>> Load(const std::string& path);
  // DejaVu Sans and Font Awesome from the system's font packages, loaded on first use. A missing
  // font is an installation error: it stops with a message naming the file and the package.
  static const Font& DefaultText();
  static const Font& Icons();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  float Ascent(float size) const;
  float Descent(float size) const;  // negative: below the baseline
  float LineHeight(float size) const;
  float Advance(uint32_t codepoint, float size) const;
  float Kerning(uint32_t left, uint32_t right, float size) const;
  bool HasGlyph(uint32_t codepoint) const;
  GlyphBitmap Rasterize(uint32_t codepoint, float pixelSize) const;

 private:
  struct Info;
  explicit Font(MappedFile file);
  float Scale(float size) const;
  struct Metrics {
    int glyph;
    int advance;  // font units
  };
  // Layout asks for the same few letters over and over; the font tables are slow to search.
  const Metrics& MetricsOf(uint32_t codepoint) const;
  int GlyphIndex(uint32_t codepoint) const;  // a missing glyph falls back to the font's box glyph

  MappedFile file_;
  std::unique_ptr<Info> info_;
  int ascent_ = 0, descent_ = 0, lineGap_ = 0;
  mutable std::unordered_map<uint32_t, Metrics> metrics_;
  mutable std::unordered_map<uint64_t, int> kerning_;
};

}  // namespace hs
