/*
 * Turns a label into textured screen triangles. The text is laid out once in local units, the
 * projected height of one em picks the glyph raster size, and each glyph's quad is then projected
 * corner by corner. Vertices are appended to the mesh while its texture is replaced; a label
 * rejected early leaves both untouched.
 */
#include "engine/canvas/WorldText.h"

#include "engine/canvas/GlyphCache.h"
#include "engine/core/Transform.h"

namespace hs {

void WorldText::BuildScreenMesh(const Projection& project, GraphicMesh& out) const {
  if (text.empty() || characterSize <= 0.f) return;
  const Matrix4& toWorld = transform()->localToWorldMatrix();
  auto world = [&](Vector2 local) { return Vector3(toWorld * Vector4(local, 0.f, 1.f)); };
  const std::optional<Vector3> origin = project(world({0.f, 0.f}));
  const std::optional<Vector3> top = project(world({0.f, characterSize}));
  if (!origin || !top) return;
  // Rasterise at the size one em covers on screen here.
  const float emPixels = glm::length(Vector2(*top) - Vector2(*origin));
  if (emPixels < 0.5f) return;
  const int pixelSize = GlyphCache::QuantizedSize(emPixels);

  // Wrapping is off, so the rectangle's width breaks no lines and only '\n' does.
  const TextSettings settings{characterSize, anchor, false, lineSpacing};
  const TextLayout layout = LayoutText(Font::DefaultText(), text, settings, Rect{});
  GlyphCache& cache = GlyphCache::ForDefaultText();
  cache.FetchAll(layout.glyphs, pixelSize);
  out.texture = cache.texture();
  // Converts cache pixels to local units: an em of 0.25 rasterised at 50 pixels gives 0.005 per
  // pixel.
  const float unitsPerPixel = characterSize / static_cast<float>(pixelSize);
  for (const PlacedGlyph& glyph : layout.glyphs) {
    const GlyphCache::Entry& entry = cache.Get(glyph.codepoint, pixelSize);
    if (entry.size.x <= 0.f) continue;
    const Vector2 min = glyph.pen + entry.offset * unitsPerPixel;
    const Vector2 max = min + entry.size * unitsPerPixel;
    const Vector2 local[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    const Vector2 uv[4] = {
        entry.uvMin, {entry.uvMax.x, entry.uvMin.y}, entry.uvMax, {entry.uvMin.x, entry.uvMax.y}};
    ScreenVertex corners[4];
    bool visible = true;
    // Quads are not clipped: one corner that cannot be projected drops the whole glyph, and the
    // others still draw.
    for (int i = 0; i < 4 && visible; ++i) {
      const std::optional<Vector3> p = project(world(local[i]));
      visible = p.has_value();
      if (visible) corners[i] = {Vector2(*p), uv[i], color};
    }
    if (!visible) continue;
    // Corners run round the quad from min, so both triangles share the min-max diagonal.
    out.vertices.insert(out.vertices.end(),
                        {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]});
  }
}

}  // namespace hs
