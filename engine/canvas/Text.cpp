#include "engine/canvas/Text.h"

#include "engine/canvas/GlyphCache.h"
#include "engine/canvas/ImageGeometry.h"
#include "engine/canvas/RectTransform.h"

namespace hs {
namespace {

// Below this height on screen glyphs are smudges, not letters: a label popping in from nothing
// showed as a bright streak across whatever lay under it.
constexpr float kSmallestDrawnPixels = 6.f;

}  // namespace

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

void Text::BuildMesh(const Rect& rect, float pixelsPerUnit, GraphicMesh& out) const {
  if (text.empty() || fontSize * pixelsPerUnit < kSmallestDrawnPixels) return;
  const TextLayout& layout = Layout(rect);
  GlyphCache& cache = GlyphCache::ForDefaultText();
  const int pixelSize = GlyphCache::QuantizedSize(fontSize * pixelsPerUnit);
  const Color c = drawColor();
  cache.FetchAll(layout.glyphs, pixelSize);
  out.texture = cache.texture();
  // Glyph bitmaps are pixelSize tall per em; the label wants fontSize units per em.
  const float unitsPerPixel = fontSize / static_cast<float>(pixelSize);
  for (const PlacedGlyph& glyph : layout.glyphs) {
    const GlyphCache::Entry& entry = cache.Get(glyph.codepoint, pixelSize);
    if (entry.size.x <= 0.f) continue;
    const Vector2 min = glyph.pen + entry.offset * unitsPerPixel;
    ImageGeometry::AddQuad(out.vertices, {min, min + entry.size * unitsPerPixel}, {entry.uvMin, entry.uvMax},
                           c);
  }
}

}  // namespace hs
