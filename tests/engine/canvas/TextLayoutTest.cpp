/*
 * Checks the text pipeline from bytes to placed glyphs: UTF-8 decoding, font loading, line
 * measuring, wrapping, alignment and the search for a size that fits one line. The layout tests
 * run LayoutText on the default font and compare its line widths and pen positions with values
 * worked out from the font's own advances, kerning and line metrics, so few expectations depend on
 * the shape of a particular font. Y grows upward, and spaces take up width without producing
 * glyphs, which matters wherever a glyph is picked by index.
 */
#include "engine/canvas/TextLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/canvas/Font.h"
#include "engine/canvas/Utf8.h"

namespace hs {
namespace {

const Font& font() { return Font::DefaultText(); }

float Width(std::string_view text, float size) {
  // With wrapping off the empty rectangle cannot limit the line, so the result is the natural
  // width of the text.
  return LayoutText(font(), text, {.fontSize = size, .wrap = false}, Rect{}).size.x;
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
  // One character of each encoded length, from one byte to four.
  EXPECT_EQ(DecodeUtf8("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x94\x91"),
            (std::vector<uint32_t>{'A', 0xE9, 0x20AC, 0x1F511}));
  EXPECT_EQ(DecodeUtf8("\xC3"), std::vector<uint32_t>{0xFFFD});                            // cut short
  // Decoded naively these two bytes would give 0x2F, a plain slash. Each byte of a refused
  // sequence yields its own replacement character, hence two here and three for the surrogate
  // below.
  EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::vector<uint32_t>{0xFFFD, 0xFFFD}));              // overlong
  EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), (std::vector<uint32_t>{0xFFFD, 0xFFFD, 0xFFFD}));  // surrogate
  // The literal is split because a hex escape takes in every hex digit that follows, and b is one:
  // unsplit, it would read as \x80b.
  EXPECT_EQ(DecodeUtf8("a\x80"
                       "b"),
            (std::vector<uint32_t>{'a', 0xFFFD, 'b'}));
}

TEST(FontLoad, RefusesWhatIsNotAFontFile) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  // The directory does exist, so checking for existence alone would not refuse it. In both cases
  // the error has to name the path.
  for (const std::string& path : {dir.string(), (dir / "hs-no-such-font.ttf").string()}) {
    Result<std::shared_ptr<Font>> font = Font::Load(path);
    ASSERT_FALSE(font) << path;
    EXPECT_NE(font.error().find(path), std::string::npos) << font.error();
  }
}

TEST(TextMeasure, WidthScalesWithSizeAndSumsAdvances) {
  const float w = Width("LEVEL 12", 40.f);
  EXPECT_GT(w, 100.f);
  EXPECT_NEAR(Width("LEVEL 12", 80.f), 2.f * w, 1e-3f);
  // A pair is wider or narrower than its two advances by the kerning between them, so the sum must
  // include it.
  EXPECT_NEAR(Width("AB", 40.f),
              font().Advance('A', 40) + font().Kerning('A', 'B', 40) + font().Advance('B', 40), 1e-4f);
  EXPECT_EQ(Width("", 40.f), 0.f);
  // Trailing spaces do not count toward a line's width.
  EXPECT_FLOAT_EQ(Width("coin   ", 40.f), Width("coin", 40.f));
}

TEST(TextMeasure, LinesStackByLineHeight) {
  const TextLayout one = LayoutText(font(), "x", {.fontSize = 50}, Rect{{0, 0}, {500, 500}});
  const TextLayout three = LayoutText(font(), "x\ny\nz", {.fontSize = 50}, Rect{{0, 0}, {500, 500}});
  ASSERT_EQ(three.lineWidths.size(), 3u);
  // Block heights are compared by difference: from one line to three, two line heights are added,
  // whatever the first line itself takes up.
  EXPECT_NEAR(three.size.y - one.size.y, 2.f * font().LineHeight(50), 1e-3f);
  ASSERT_EQ(three.glyphs.size(), 3u);
  // The first line has the larger y, since lines run downward while y grows upward.
  EXPECT_NEAR(three.glyphs[0].pen.y - three.glyphs[2].pen.y, 2.f * font().LineHeight(50), 1e-3f);
  // An empty line between paragraphs still takes its height.
  EXPECT_EQ(LayoutText(font(), "a\n\nb", {.fontSize = 50}, Rect{{0, 0}, {500, 500}}).lineWidths.size(), 3u);
}

TEST(TextWrap, BreaksBetweenWordsAndInsideLongWords) {
  const float space = font().Advance(' ', 40);
  const float word = Width("gift", 40);
  // Room for two words, the space between them and one unit of slack, so that rounding cannot push
  // the second word down.
  const Rect rect{{0, 0}, {word * 2 + space + 1, 400}};
  const TextLayout wrapped = LayoutText(font(), "gift gift gift", {.fontSize = 40}, rect);
  ASSERT_EQ(wrapped.lineWidths.size(), 2u);
  EXPECT_NEAR(wrapped.lineWidths[0], word * 2 + space, 1e-3f);
  EXPECT_NEAR(wrapped.lineWidths[1], word, 1e-3f) << "the space at the break is dropped";
  // Spaces are not glyphs, so the first two words fill indices 0 to 7 and index 8 is the g of the
  // third.
  EXPECT_EQ(wrapped.glyphs[8].pen.x, 0.f) << "the second line starts at the left edge";

  const TextLayout unwrapped = LayoutText(font(), "gift gift gift", {.fontSize = 40, .wrap = false}, rect);
  EXPECT_EQ(unwrapped.lineWidths.size(), 1u);

  const TextLayout broken =
      LayoutText(font(), "abcdefghij", {.fontSize = 40}, Rect{{0, 0}, {Width("abcd", 40) + 1, 400}});
  // Ten letters at about four to a line need three lines or more; the exact number depends on how
  // wide each letter is.
  ASSERT_GE(broken.lineWidths.size(), 3u);
  for (float w : broken.lineWidths) EXPECT_LE(w, Width("abcd", 40) + 1);
  EXPECT_EQ(broken.glyphs.size(), 10u) << "no letter is lost";
}

TEST(TextAlign, NineAnchorsPlaceTheBlock) {
  const Rect rect{{0, 0}, {1000, 600}};
  const float w = Width("Play", 60);
  struct Case {
    TextAnchor anchor;
    // Expected pen position of the first letter: the spare width, 1000 - w, is split as none, half
    // or all of it on the left.
    float x;
  } cases[] = {{TextAnchor::UpperLeft, 0},
               {TextAnchor::MiddleCenter, 500 - w / 2},
               {TextAnchor::LowerRight, 1000 - w}};
  for (const Case& c : cases) {
    const TextLayout layout = LayoutText(font(), "Play", {.fontSize = 60, .alignment = c.anchor}, rect);
    EXPECT_NEAR(layout.glyphs[0].pen.x, c.x, 1e-3f) << static_cast<int>(c.anchor);
  }
  const float ascent = font().Ascent(60), descent = font().Descent(60);
  auto baseline = [&](TextAnchor anchor) {
    return LayoutText(font(), "Play", {.fontSize = 60, .alignment = anchor}, rect).glyphs[0].pen.y;
  };
  EXPECT_NEAR(baseline(TextAnchor::UpperCenter), 600 - ascent, 1e-3f);
  // The descent is a negative number, so the baseline sits above the bottom edge by its size.
  EXPECT_NEAR(baseline(TextAnchor::LowerCenter), -descent, 1e-3f);
  // The block is ascent - descent high and centred on 300. Its top is therefore half of that above
  // 300, and the baseline lies one ascent below the top.
  EXPECT_NEAR(baseline(TextAnchor::MiddleLeft), 300 + (ascent - descent) / 2 - ascent, 1e-3f);
}

TEST(TextGlyphs, NonLatinTextKeepsEveryCharacter) {
  const TextLayout layout = LayoutText(font(), "Épée ×3 — ok", {.fontSize = 40, .wrap = false}, Rect{});
  // Twelve characters less three spaces. Counting bytes instead of characters would give more, as
  // the accented letters, the times sign and the dash take several bytes each.
  EXPECT_EQ(layout.glyphs.size(), 9u);  // spaces are not glyphs
  EXPECT_EQ(layout.glyphs[0].codepoint, 0xC9u);
  EXPECT_TRUE(font().HasGlyph(0xC9));
}

// A label shrinks until it stands on one line: never above the largest size, never below the
// smallest, and at the returned size (above the smallest) it fits.
TEST(OneLineFontSize, TheLargestSizeThatFitsBetweenTheBounds) {
  struct Case {
    const char* text;
    float width;
    float expected;  // < 0: some size strictly between the bounds
  };
  // The bounds are 60 and 20. The last case returns 20 although the text is still too wide there:
  // the smallest size wins over fitting.
  const Case cases[] = {
      {"LEVEL", 1000.f, 60.f},                       // fits at once
      {"CHOOSE YOUR HANDLE", 500.f, -1.f},           // shrinks
      {"A much longer line than fits", 20.f, 20.f},  // stops at the smallest
  };
  for (const Case& c : cases) {
    const float size = OneLineFontSize(font(), c.text, c.width, 60.f, 20.f);
    if (c.expected > 0.f) {
      EXPECT_EQ(size, c.expected) << c.text;
      continue;
    }
    EXPECT_GT(size, 20.f) << c.text;
    EXPECT_LT(size, 60.f) << c.text;
    EXPECT_LE(Width(c.text, size), c.width) << c.text;
    // Two units more must already be too wide, which allows the search to stop up to that far
    // short of the exact limit.
    EXPECT_GT(Width(c.text, size + 2.f), c.width) << c.text << ": the largest size that fits";
  }
}

}  // namespace
}  // namespace hs
