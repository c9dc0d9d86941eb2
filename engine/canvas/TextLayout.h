#pragma once
// Places the glyphs of a UTF-8 string in a rectangle: line breaks at '\n', greedy word wrap at
// the rectangle's width (a word wider than the line is broken between letters), and one of nine
// alignments. Pure layout in canvas units; drawing is Text's job.
//
//   TextLayout layout = LayoutText(Font::DefaultText(), "LEVEL 3", {.fontSize = 60}, rect);
//   for (const PlacedGlyph& g : layout.glyphs) { ... g.pen ... }

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/canvas/Font.h"
#include "engine/canvas/Rect.h"

namespace hs {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct TextSettings {
  float fontSize = 40.f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;         // false: lines run past the rectangle's width
  float lineSpacing = 1.f;  // multiple of the font's line height

  bool operator==(const TextSettings&) const = default;
};

struct PlacedGlyph {
  uint32_t codepoint;
  Vector2 pen;  // the glyph's origin on its baseline
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // visible glyphs only (no spaces or breaks)
  std::vector<float> lineWidths;
  Vector2 size{0.f};  // the widest line by the height of all lines
};

TextLayout LayoutText(const Font& font, std::string_view utf8, const TextSettings& settings,
                      const Rect& rect);

// The largest size from `maxSize` down to `minSize`, in steps of 2, at which the text stands on
// one line no wider than `width`; `minSize` when none does.
float OneLineFontSize(const Font& font, std::string_view utf8, float width, float maxSize, float minSize);

}  // namespace hs
