/*
 * Builds the page as one string and writes it in a single pass. Titles and file names are escaped
 * on the way in, and an empty list still gives a complete page with just its heading.
 */
#include "app/tour/TourIndex.h"

#include <fstream>

namespace hs::tour {
namespace {

// Works character by character on the input, so an ampersand it has written is not escaped again:
// `a<b&c` becomes `a&lt;b&amp;c`. Quotes matter because names also go inside quoted attributes.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

std::string TourIndexHtml(const std::vector<TourLevelPictures>& levels) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Hearthsmith "
      "tour</title>\n"
      "<style>\nbody { font-family: sans-serif; background: #2b211b; color: #f3e6d3; }\n"
      "figure { display: inline-block; margin: 8px; }\nimg { width: 270px; border: 1px solid #6b5543; }\n"
      "figcaption { font-size: 12px; max-width: 270px; overflow-wrap: anywhere; }\n</style>\n</head>\n"
      "<body>\n<h1>Hearthsmith tour</h1>\n";
  for (const TourLevelPictures& level : levels) {
    html += "<h2>" + Escaped(level.title) + "</h2>\n";
    for (const std::string& file : level.files) {
      // The bare name serves as link and image source, so the page must lie in the same folder as
      // the pictures.
      const std::string name = Escaped(file);
      html += "<figure><a href=\"" + name + "\"><img src=\"" + name + "\" alt=\"" + name +
              "\"></a><figcaption>" + name + "</figcaption></figure>\n";
    }
  }
  return html + "</body>\n</html>\n";
}

Result<void> WriteTourIndex(const std::filesystem::path& file, const std::vector<TourLevelPictures>& levels) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  // One check after closing is enough: a failed open or write leaves the stream in a failed state,
  // and closing flushes what was still buffered.
  out << TourIndexHtml(levels);
  out.close();
  if (!out) return Error{"cannot write " + file.string()};
  return {};
}

}  // namespace hs::tour
