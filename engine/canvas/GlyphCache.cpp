/*
 * Rasterises glyphs on demand, packs them into one square texture and remembers where each landed.
 * Get looks up the codepoint and size; on a miss Insert draws and packs the glyph, and when there
 * is no room StartOver empties everything before another try. Packer, texture and entries are
 * reset together, since an entry's UVs hold only for that packing and texture size.
 */
#include "engine/canvas/GlyphCache.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace hs {

GlyphCache::GlyphCache(const Font& font, int initialSize, int maxSize)
    : maxSize_(std::max(initialSize, maxSize)), font_(font), texture_(Texture::Create(0, 0, {}, "glyphs")) {
  StartOver(initialSize);
}

void GlyphCache::StartOver(int size) {
  entries_.clear();
  packer_ = std::make_unique<AtlasPacker>(size, size);
  // White with zero alpha, so filtering at a glyph's edge blends towards white and leaves no dark fringe.
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4, 255);
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;
  texture_->Resize(size, size, std::move(pixels));
}

// The game's labels fit in 512 pixels square; growing to 2048 leaves room for large pop-up text.
GlyphCache& GlyphCache::ForDefaultText() {
  static GlyphCache cache(Font::DefaultText(), 256, 2048);
  return cache;
}

int GlyphCache::QuantizedSize(float pixelSize) {
  if (pixelSize <= 16.f) return Clamp(static_cast<int>(std::ceil(pixelSize - 1e-3f)), 1, 16);
  // Eight steps per power of two: 100 lies in 64..128, so the step is 8 and the result 104. The
  // 1e-3 keeps rounding noise from lifting a size that is already on a step.
  const int step = 1 << (static_cast<int>(std::floor(std::log2(pixelSize))) - 3);
  return Clamp(static_cast<int>(std::ceil(pixelSize / static_cast<float>(step) - 1e-3f)) * step, 1, 256);
}

const GlyphCache::Entry& GlyphCache::Get(uint32_t codepoint, int pixelSize) {
  pixelSize = Clamp(pixelSize, 1, 256);
  const uint64_t key = (static_cast<uint64_t>(codepoint) << 16) | static_cast<uint64_t>(pixelSize);
  if (auto found = entries_.find(key); found != entries_.end()) return found->second;
  // Below the limit the texture may double several times for one large glyph; at the limit there
  // is one retry, on an empty texture.
  while (!Insert(key, codepoint, pixelSize)) {
    const bool full = texture_->width() >= maxSize_;
    if (full) Log::Warning("glyph cache full: starting over");
    StartOver(full ? maxSize_ : std::min(texture_->width() * 2, maxSize_));
    ++generation_;
    if (full) {
      // The empty entry lets later calls find the glyph and not clear the texture again.
      if (!Insert(key, codepoint, pixelSize)) entries_[key] = Entry{};  // larger than the whole texture
      break;
    }
  }
  return entries_[key];
}

bool GlyphCache::Insert(uint64_t key, uint32_t codepoint, int pixelSize) {
  const GlyphBitmap bitmap = font_.Rasterize(codepoint, static_cast<float>(pixelSize));
  Entry entry;
  // Blank glyphs skip this block: they take no room and are stored with zero size.
  if (bitmap.width > 0) {
    const std::optional<AtlasPacker::Slot> slot = packer_->Pack(bitmap.width, bitmap.height);
    // Failing leaves entries_ untouched; Get then starts over and calls again.
    if (!slot) return false;
    // Only the glyph's rectangle goes to the GPU again, not the whole atlas.
    std::vector<uint8_t>& pixels = texture_->mutablePixels({slot->x, slot->y, bitmap.width, bitmap.height});
    const int stride = texture_->width();
    for (int y = 0; y < bitmap.height; ++y)
      for (int x = 0; x < bitmap.width; ++x) {
        const size_t at = static_cast<size_t>(((slot->y + y) * stride + slot->x + x) * 4);
        // Only alpha is written; the colour stays white from StartOver.
        pixels[at + 3] = bitmap.coverage[static_cast<size_t>(y * bitmap.width + x)];
      }
    const Vector2 texSize(static_cast<float>(texture_->width()), static_cast<float>(texture_->height()));
    entry.uvMin = Vector2(static_cast<float>(slot->x), static_cast<float>(slot->y)) / texSize;
    entry.uvMax =
        Vector2(static_cast<float>(slot->x + bitmap.width), static_cast<float>(slot->y + bitmap.height)) /
        texSize;
    entry.size = {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
    entry.offset = {static_cast<float>(bitmap.offsetX), static_cast<float>(bitmap.offsetY)};
  }
  entries_[key] = entry;
  return true;
}

}  // namespace hs
