#include "engine/canvas/Text.h"

#include "engine/canvas/GlyphCache.h"
#include "engine/canvas/ImageGeometry.h"
#include "engine/canvas/RectTransform.h"

namespace hs {
namespace {

// Below this height on screen glyphs are smudges, not letters: a label popping in from nothing
// showed as a bright streak across whatever lay under it.
constexpr float kSmallestDrawnPixels = 6.f;

float gSizeScale = 1.f;

}  // namespace

float Text::sizeScale() { return gSizeScale; }
void Text::SetSizeScale(float scale) { gSizeScale = scale > 0.f ? scale : 1.f; }

const TextLayout& Text::Layout(const Rect& rect) const {
  if (layoutCount_ == 0 || text != laidOutText_ || settings() != laidOutSettings_ || rect != laidOutRect_) {
    laidOutText_ = text;
    laidOutSettings_ = settings();
    laidOutRect_ = rect;
    layout_ = LayoutText(Font::DefaultText(), text, laidOutSettings_, rect);
    ++layoutCount_;
  }
  return layout_;
}

const TextLayout& Text::CurrentLayout() const {
  const RectTransform* rt = rectTransform();
  return Layout(rt ? rt->rect() : Rect{});
}

Rect Text::BlockRect() const {
  const RectTransform* rt = rectTransform();
  const Rect rect = rt ? rt->rect() : Rect{};
  const Vector2 size = CurrentLayout().size;
  const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  const float left = column == 0   ? rect.min.x
                     : column == 1 ? rect.center().x - size.x * 0.5f
                                   : rect.max.x - size.x;
  const float top = row == 0 ? rect.max.y : row == 1 ? rect.center().y + size.y * 0.5f : rect.min.y + size.y;
  return {{left, top - size.y}, {left + size.x, top}};
}

void Text::BuildMesh(const Rect& rect, float pixelsPerUnit, GraphicMesh& out) const {
  const float size = settings().fontSize;
  if (text.empty() || size * pixelsPerUnit < kSmallestDrawnPixels) return;
  const TextLayout& layout = Layout(rect);
  GlyphCache& cache = GlyphCache::ForDefaultText();
  const int pixelSize = GlyphCache::QuantizedSize(size * pixelsPerUnit);
  const Color c = drawColor();
  cache.FetchAll(layout.glyphs, pixelSize);
  out.texture = cache.texture();
  // Glyph bitmaps are pixelSize tall per em; the label wants fontSize units per em.
  const float unitsPerPixel = size / static_cast<float>(pixelSize);
  for (const PlacedGlyph& glyph : layout.glyphs) {
    const GlyphCache::Entry& entry = cache.Get(glyph.codepoint, pixelSize);
    if (entry.size.x <= 0.f) continue;
    const Vector2 min = glyph.pen + entry.offset * unitsPerPixel;
    ImageGeometry::AddQuad(out.vertices, {min, min + entry.size * unitsPerPixel}, {entry.uvMin, entry.uvMax},
                           c);
  }
}

}  // namespace hs
