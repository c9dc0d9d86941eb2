/*
 * Lays text out in two passes: first into lines, then into glyph positions. LayoutText decodes the
 * string, cuts it into paragraphs at newlines and has LineBreaker append each one's lines to a
 * shared list. Only when the number of lines is known can it find the block's height, and from
 * that the top edge and each baseline, with y pointing up. OneLineFontSize repeats the whole
 * layout at falling sizes until the text is narrow enough.
 */
#include "engine/canvas/TextLayout.h"

#include <algorithm>

#include "engine/canvas/Utf8.h"

namespace hs {

namespace {

// Other blanks, such as the no-break space, count as letters and so hold words together.
bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }

// The width here serves wrapping and may include trailing spaces; LayoutText measures the visible
// part again.
struct Line {
  std::vector<uint32_t> codepoints;
  float width = 0.f;
};

// Holds the font by reference, so it must not outlive it. The line being filled is passed around
// by the caller, which keeps the methods const.
class LineBreaker {
 public:
  LineBreaker(const Font& font, float size, float maxWidth, bool wrap)
      : font_(font), size_(size), maxWidth_(maxWidth), wrap_(wrap) {}

  float Width(const std::vector<uint32_t>& cps, size_t begin, size_t end) const {
    float width = 0.f;
    for (size_t i = begin; i < end; ++i) {
      width += font_.Advance(cps[i], size_);
      // Kerning belongs to pairs inside the range: three letters give three advances and two
      // kernings.
      if (i + 1 < end) width += font_.Kerning(cps[i], cps[i + 1], size_);
    }
    return width;
  }

  // One paragraph (no '\n') into lines. Widths grow word by word, so a paragraph costs one pass.
  void Break(const std::vector<uint32_t>& cps, std::vector<Line>& out) const {
    if (!wrap_) {
      out.push_back({cps, Width(cps, 0, cps.size())});
      return;
    }
    Line line;
    size_t i = 0;
    while (i < cps.size()) {
      // The next word and the spaces that lead it.
      size_t wordBegin = i;
      while (wordBegin < cps.size() && IsSpace(cps[wordBegin])) ++wordBegin;
      size_t wordEnd = wordBegin;
      while (wordEnd < cps.size() && !IsSpace(cps[wordEnd])) ++wordEnd;
      // Measured with the leading spaces. At a maximum of 100, a line of 40 takes a spaced word of
      // 50 and becomes 90; another such word would make 140, so it opens the next line without its
      // space.
      const float joined = Append(line, cps, i, wordEnd);
      if (joined <= maxWidth_ || line.codepoints.empty()) {
        // On an empty line the word is placed from its first letter, dropping leading spaces, so a
        // word that fits without them stays whole.
        if (joined > maxWidth_)
          SplitLongWord(cps, wordBegin, wordEnd, line, out);
        else
          Extend(line, cps, i, wordEnd, joined);
      } else {
        // Break before the word; the spaces at the break are dropped.
        out.push_back(std::move(line));
        // Moving from the line leaves its old width behind, so it has to be reset before reuse.
        line = Line{};
        const float wordWidth = Width(cps, wordBegin, wordEnd);
        if (wordWidth > maxWidth_)
          SplitLongWord(cps, wordBegin, wordEnd, line, out);
        else
          Extend(line, cps, wordBegin, wordEnd, wordWidth);
      }
      i = wordEnd;
    }
    // Runs for an empty paragraph too, which is how a blank line keeps its height.
    out.push_back(std::move(line));
  }

 private:
  // The width `line` would have with cps[begin, end) appended.
  float Append(const Line& line, const std::vector<uint32_t>& cps, size_t begin, size_t end) const {
    if (begin == end) return line.width;
    // The kerning across the seam makes the running width agree with measuring the line in one go.
    const float kern =
        line.codepoints.empty() ? 0.f : font_.Kerning(line.codepoints.back(), cps[begin], size_);
    return line.width + kern + Width(cps, begin, end);
  }
  // The caller passes the finished width of the extended line; nothing is measured here.
  static void Extend(Line& line, const std::vector<uint32_t>& cps, size_t begin, size_t end, float width) {
    line.codepoints.insert(line.codepoints.end(), cps.begin() + static_cast<long>(begin),
                           cps.begin() + static_cast<long>(end));
    line.width = width;
  }

  // Fills lines letter by letter and leaves the last piece open in `line`, so the next word can
  // join it. With letters 10 wide and a maximum of 25, "abcde" becomes "ab", "cd" and an open "e".
  void SplitLongWord(const std::vector<uint32_t>& cps, size_t begin, size_t end, Line& line,
                     std::vector<Line>& out) const {
    for (size_t k = begin; k < end; ++k) {
      const float width = Append(line, cps, k, k + 1);
      // A letter wider than the whole line is still placed when the line is empty, so no letter is
      // lost.
      if (width > maxWidth_ && !line.codepoints.empty()) {
        out.push_back(std::move(line));
        line = Line{{cps[k]}, Width(cps, k, k + 1)};
      } else {
        Extend(line, cps, k, k + 1, width);
      }
    }
  }

  const Font& font_;
  float size_;
  float maxWidth_;
  bool wrap_;
};

}  // namespace

TextLayout LayoutText(const Font& font, std::string_view utf8, const TextSettings& settings,
                      const Rect& rect) {
  const std::vector<uint32_t> cps = DecodeUtf8(utf8);
  const LineBreaker breaker(font, settings.fontSize, rect.width(), settings.wrap);
  std::vector<Line> lines;
  std::vector<uint32_t> paragraph;
  for (uint32_t cp : cps) {
    // Dropping the carriage return makes CRLF text break like LF text.
    if (cp == '\r') continue;
    if (cp == '\n') {
      breaker.Break(paragraph, lines);
      paragraph.clear();
    } else {
      paragraph.push_back(cp);
    }
  }
  // The last paragraph has no newline after it. This call also gives empty text one line, so
  // `lines.size() - 1` below cannot wrap around.
  breaker.Break(paragraph, lines);

  TextLayout layout;
  // The spacing scales the distance between baselines only, so a single line is equally tall at
  // any spacing.
  const float lineHeight = font.LineHeight(settings.fontSize) * settings.lineSpacing;
  const float ascent = font.Ascent(settings.fontSize);
  const float descent = font.Descent(settings.fontSize);
  // The block is one line height per line, less the spacing below the last line.
  const float blockHeight = lineHeight * static_cast<float>(lines.size() - 1) + (ascent - descent);
  // Relies on TextAnchor listing its values row by row in threes: MiddleRight is 5, giving column
  // 2 and row 1. Text::BlockRect does the same arithmetic.
  const int column = static_cast<int>(settings.alignment) % 3;
  const int row = static_cast<int>(settings.alignment) / 3;
  float top = rect.max.y;
  if (row == 1) top = rect.center().y + blockHeight * 0.5f;
  if (row == 2) top = rect.min.y + blockHeight;

  for (size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    // Trailing spaces do not push a centred or right-aligned line off its place.
    size_t visibleEnd = line.codepoints.size();
    while (visibleEnd > 0 && IsSpace(line.codepoints[visibleEnd - 1])) --visibleEnd;
    const float width = breaker.Width(line.codepoints, 0, visibleEnd);
    layout.lineWidths.push_back(width);
    layout.size.x = std::max(layout.size.x, width);
    float x = rect.min.x;
    if (column == 1) x = rect.center().x - width * 0.5f;
    if (column == 2) x = rect.max.x - width;
    // With top 200, ascent 38 and line height 50, the baselines fall at 162, 112 and so on.
    const float baseline = top - ascent - lineHeight * static_cast<float>(l);
    for (size_t i = 0; i < visibleEnd; ++i) {
      const uint32_t cp = line.codepoints[i];
      // Spaces yield no glyph but still move the pen.
      if (!IsSpace(cp)) layout.glyphs.push_back({cp, {x, baseline}});
      x += font.Advance(cp, settings.fontSize);
      // Has to add up as Width does, or right-aligned lines would miss the edge.
      if (i + 1 < visibleEnd) x += font.Kerning(cp, line.codepoints[i + 1], settings.fontSize);
    }
  }
  layout.size.y = blockHeight;
  return layout;
}

float OneLineFontSize(const Font& font, std::string_view utf8, float width, float maxSize, float minSize) {
  // The height can be zero because only the resulting width is read.
  const Rect line{Vector2(0.f), Vector2(width, 0.f)};
  float size = maxSize;
  while (size > minSize && LayoutText(font, utf8, {.fontSize = size, .wrap = false}, line).size.x > width)
    size -= 2.f;
  // The steps can jump past the minimum: from 30 with a minimum of 25 they go 28, 26, 24, and 25
  // is returned.
  return std::max(size, minSize);
}

}  // namespace hs
