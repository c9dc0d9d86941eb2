/*
 * Opens a TrueType file and answers layout and drawing questions about it through stb_truetype.
 * Load maps the file and reads the vertical metrics; the measuring methods multiply font-unit
 * values by Scale. Advances and kerning are cached in font units, so one entry serves every size,
 * while Rasterize renders a new bitmap on each call.
 */
#include "engine/canvas/Font.h"

#include <utility>

#include "engine/core/Log.h"

// Kept private to this file so another library embedding stb_truetype cannot clash with it.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace hs {

struct Font::Info {
  stbtt_fontinfo font;
};

Font::Font(MappedFile file) : file_(std::move(file)), info_(std::make_unique<Info>()) {}

// Defaulted here because unique_ptr needs the complete Info type to delete it.
Font::~Font() = default;

Result<std::shared_ptr<Font>> Font::Load(const std::string& path) {
  // Mapped, not read: stb_truetype touches only the tables and glyphs in use of a file of hundreds
  // of kilobytes.
  Result<MappedFile> file = MappedFile::Open(path);
  if (!file) return Error{"font: cannot open " + file.error()};
  if (file->bytes().empty()) return Error{"font: cannot read " + path};
  std::shared_ptr<Font> font(new Font(std::move(*file)));
  // Taken from the font's own file_ after the move: stb_truetype keeps this pointer instead of
  // copying the data, so the mapping must live as long as the font.
  const auto* bytes = reinterpret_cast<const unsigned char*>(font->file_.bytes().data());
  // Gives 0 for a single font, the first font's position in a collection, and a negative value for
  // data it does not recognise.
  const int offset = stbtt_GetFontOffsetForIndex(bytes, 0);
  if (offset < 0 || !stbtt_InitFont(&font->info_->font, bytes, offset))
    return Error{"font: not a TrueType font: " + path};
  stbtt_GetFontVMetrics(&font->info_->font, &font->ascent_, &font->descent_, &font->lineGap_);
  return font;
}

namespace {
// The static list owns the loaded fonts, so the references that DefaultText and Icons hold stay
// valid. Growing the vector moves the shared pointers, not the fonts.
const Font& LoadOrStop(const char* path, const char* package) {
  Result<std::shared_ptr<Font>> loaded = Font::Load(path);
  if (!loaded) {
    Log::Error(loaded.error(), " (install the Debian package ", package, ", scripts/setup does)");
    HS_ASSERT(false, "a system font the canvas needs is missing");
  }
  static std::vector<std::shared_ptr<Font>> keep;
  keep.push_back(*loaded);
  return *keep.back();
}
}  // namespace

const Font& Font::DefaultText() {
  static const Font& font = LoadOrStop(HS_TEXT_FONT_PATH, "fonts-dejavu-core");
  return font;
}

const Font& Font::Icons() {
  static const Font& font = LoadOrStop(HS_ICON_FONT_PATH, "fonts-font-awesome");
  return font;
}

// Converts font units to the caller's unit: with 2048 units per em and size 48 the factor is 48 /
// 2048, so an advance of 1024 units becomes 24.
float Font::Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info_->font, size); }

int Font::GlyphIndex(uint32_t codepoint) const {
  return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint));
}

float Font::Ascent(float size) const { return static_cast<float>(ascent_) * Scale(size); }
float Font::Descent(float size) const { return static_cast<float>(descent_) * Scale(size); }
float Font::LineHeight(float size) const {
  // descent_ is negative, so subtracting it adds the depth below the baseline: 1900 - (-480) + 0
  // is 2380 units.
  return static_cast<float>(ascent_ - descent_ + lineGap_) * Scale(size);
}

// References into an unordered_map survive later insertions, so a returned entry stays valid while
// others are added.
const Font::Metrics& Font::MetricsOf(uint32_t codepoint) const {
  auto found = metrics_.find(codepoint);
  if (found != metrics_.end()) return found->second;
  Metrics m{GlyphIndex(codepoint), 0};
  int bearing = 0;
  stbtt_GetGlyphHMetrics(&info_->font, m.glyph, &m.advance, &bearing);
  return metrics_.emplace(codepoint, m).first->second;
}

float Font::Advance(uint32_t codepoint, float size) const {
  return static_cast<float>(MetricsOf(codepoint).advance) * Scale(size);
}

float Font::Kerning(uint32_t left, uint32_t right, float size) const {
  // The left letter fills the upper 32 bits, so "AV" and "VA" get separate entries.
  const uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
  auto found = kerning_.find(key);
  if (found == kerning_.end())
    found = kerning_
                .emplace(key, stbtt_GetGlyphKernAdvance(&info_->font, MetricsOf(left).glyph,
                                                        MetricsOf(right).glyph))
                .first;
  return static_cast<float>(found->second) * Scale(size);
}

// TrueType reserves glyph 0 for missing characters.
bool Font::HasGlyph(uint32_t codepoint) const { return GlyphIndex(codepoint) != 0; }

GlyphBitmap Font::Rasterize(uint32_t codepoint, float pixelSize) const {
  GlyphBitmap out;
  const float scale = Scale(pixelSize);
  const int glyph = GlyphIndex(codepoint);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&info_->font, glyph, scale, scale, &x0, &y0, &x1, &y1);
  out.width = x1 - x0;
  out.height = y1 - y0;
  out.offsetX = x0;
  // A box from y -35 to 10 is 45 rows high and reaches 10 pixels below the baseline, so offsetY is
  // -10.
  out.offsetY = -y1;  // stb measures y down from the baseline
  // Blank glyphs such as the space have an empty box; callers get a zero-sized bitmap without
  // offsets.
  if (out.width <= 0 || out.height <= 0) return GlyphBitmap{};
  std::vector<uint8_t> topDown(static_cast<size_t>(out.width * out.height));
  stbtt_MakeGlyphBitmap(&info_->font, topDown.data(), out.width, out.height, out.width, scale, scale, glyph);
  out.coverage.resize(topDown.size());
  // stb writes the top row first, so its row 0 lands in the last row of coverage.
  for (int row = 0; row < out.height; ++row)
    std::copy_n(topDown.begin() + row * out.width, out.width,
                out.coverage.begin() + (out.height - 1 - row) * out.width);
  return out;
}

}  // namespace hs
