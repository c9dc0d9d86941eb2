#include "engine/canvas/Text.h"

#include <algorithm>

#include "engine/canvas/GlyphCache.h"
#include "engine/canvas/ImageGeometry.h"
#include "engine/canvas/RectTransform.h"

namespace hs {
namespace {

float gSizeScale = 1.f;

// Steps from the scaled size back down to the label's own size when the text does not fit.
constexpr int kFitSteps = 10;
constexpr float kFitSlackUnits = 1.f;

// The block inside the rectangle and, when wrapping, no word wider than a line.
bool Fits(const std::string& text, const TextSettings& settings, const Rect& rect, const TextLayout& layout) {
  if (layout.size.x > rect.width() + kFitSlackUnits || layout.size.y > rect.height() + kFitSlackUnits)
    return false;
  if (!settings.wrap) return true;
  TextSettings oneLine = settings;
  oneLine.wrap = false;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find_first_of(" \n", start), text.size());
    if (end > start &&
        LayoutText(Font::DefaultText(), std::string_view(text).substr(start, end - start), oneLine, rect)
                .size.x > rect.width() + kFitSlackUnits)
      return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

float Text::sizeScale() { return gSizeScale; }
void Text::SetSizeScale(float scale) { gSizeScale = scale > 0.f ? scale : 1.f; }

const TextLayout& Text::Layout(const Rect& rect) const {
  const TextSettings requested = RequestedSettings();
  if (layoutCount_ == 0 || text != laidOutText_ || requested != laidOutSettings_ || rect != laidOutRect_) {
    laidOutText_ = text;
    laidOutSettings_ = requested;
    laidOutRect_ = rect;
    // A larger text size grows each label only as far as its box holds: a label that already
    // filled its box keeps the size it was made for.
    TextSettings fitted = requested;
    layout_ = LayoutText(Font::DefaultText(), text, fitted, rect);
    const float step = (requested.fontSize - fontSize) / kFitSteps;
    for (int i = 1; i <= kFitSteps && step > 0.f && !Fits(text, fitted, rect, layout_); ++i) {
      fitted.fontSize = requested.fontSize - step * static_cast<float>(i);
      layout_ = LayoutText(Font::DefaultText(), text, fitted, rect);
    }
    fittedSize_ = fitted.fontSize;
    ++layoutCount_;
  }
  return layout_;
}

TextSettings Text::settings() const {
  CurrentLayout();
  return {fittedSize_, alignment, wrap, lineSpacing};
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
  if (text.empty()) return;
  const TextLayout& layout = Layout(rect);
  const float size = fittedSize_;
  if (size * pixelsPerUnit < kSmallestDrawnPixels) return;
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
