/*
 * Turns the graphics the canvases draw into a list of layout faults. Each graphic is measured to a
 * screen box cut by its mask, those put away off the window are dropped, and the texts and button
 * targets left are checked against the window, their own box and later graphics. The list's order
 * is taken as the drawing order, so an entry can be covered only by one after it. Boxes are in
 * screen pixels, while a text's fit is compared in canvas units.
 */
#include "engine/canvas/LayoutAudit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "engine/canvas/Button.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScreenFill.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"

namespace hs {
namespace {

constexpr float kVisibleAlpha = 0.05f;
// Pixels an edge may stray or two boxes may touch before it counts: rounding, anti-aliasing.
constexpr float kSlackPixels = 1.5f;
// Must be reached in both width and height, so a long seam two pixels thick is no overlap.
constexpr float kOverlapPixels = 3.f;
// A cover over this share of the window is a veil, drawn over everything on purpose.
constexpr float kVeilShare = 0.9f;

// `box` is not cut by the window, so how far an element strays past the edge can still be
// measured.
struct Drawn {
  const CanvasSystem::DrawnGraphic* source;
  Rect box;  // on screen, cut by the masks
  Rect unclipped;
  bool offWindow;  // nothing of it on the window
};

std::string PathOf(const GameObject* object) {
  std::string path = object->name();
  for (const Transform* t = object->transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

Rect Bounds(const RectTransform& rt, const Rect& local) {
  const Matrix4& m = rt.localToScreenMatrix();
  const Vector2 corners[4] = {local.min, {local.min.x, local.max.y}, local.max, {local.max.x, local.min.y}};
  Rect box{Vector2(1e30f), Vector2(-1e30f)};
  for (const Vector2& c : corners) {
    const Vector2 p(m * Vector4(c, 0.f, 1.f));
    box.min = glm::min(box.min, p);
    box.max = glm::max(box.max, p);
  }
  return box;
}

// Square root of the area scale: axes scaled by 2 and 8 give 4. The absolute value keeps a
// mirrored element, with its negative determinant, from giving NaN.
float PixelsPerUnit(const RectTransform& rt) {
  const Matrix4& m = rt.localToScreenMatrix();
  return std::sqrt(std::abs(glm::determinant(glm::mat2{Vector2(m[0]), Vector2(m[1])})));
}

// The graphic's drawn box, or nothing when it is not seen.
std::optional<Drawn> Measure(const CanvasSystem::DrawnGraphic& g, const Rect& window) {
  if (g.graphic->drawColor().a < kVisibleAlpha) return std::nullopt;
  const float pixelsPerUnit = PixelsPerUnit(*g.rect);
  if (pixelsPerUnit <= 1e-4f) return std::nullopt;
  Rect box;
  if (const auto* text = dynamic_cast<const Text*>(g.graphic)) {
    if (text->text.empty() || text->settings().fontSize * pixelsPerUnit < Text::kSmallestDrawnPixels)
      return std::nullopt;
    box = Bounds(*g.rect, text->BlockRect());
  } else {
    box = g.rect->screenRect();
  }
  const Rect clipped = g.clip ? box.Intersect(*g.clip) : box;
  if (clipped.width() <= 0.f || clipped.height() <= 0.f) return std::nullopt;
  const Rect seen = clipped.Intersect(window);
  // Kept even when off the window: PutAway needs it as an ancestor, and a lost element must still
  // be reported.
  return Drawn{&g, clipped, box, seen.width() <= 0.f || seen.height() <= 0.f};
}

// Wholly off the window with the nearest drawn thing above it: put away (a list parked below the
// screen, its title and cards with it), not a fault. Off the window under something that shows, or
// under nothing drawn at all, it is lost.
bool PutAway(const Drawn& d, const std::map<const GameObject*, const Drawn*>& byObject) {
  if (!d.offWindow) return false;
  // Ancestors that draw nothing are stepped over and the first with an entry decides alone: a
  // title on a parked card is dropped because the card is off the window, wherever the list above
  // it lies.
  for (const Transform* t = d.source->graphic->transform()->parent(); t; t = t->parent())
    if (auto it = byObject.find(t->gameObject()); it != byObject.end()) return it->second->offWindow;
  return false;
}

bool IsAncestor(const Transform* ancestor, const Transform* of) {
  for (const Transform* t = of->parent(); t; t = t->parent())
    if (t == ancestor) return true;
  return false;
}

const GameObject* ButtonAbove(const GameObject* object) {
  for (const Transform* t = object->transform(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Button>()) return t->gameObject();
  return nullptr;
}

bool Overlap(const Rect& a, const Rect& b) {
  const Rect both = a.Intersect(b);
  return both.width() >= kOverlapPixels && both.height() >= kOverlapPixels;
}

// Searches depth first. An object's own Text ends its branch even when empty, and the caller's
// loop then tries the next child.
std::string FirstLabel(const GameObject* object) {
  if (const Text* text = object->GetComponent<Text>()) return text->text;
  for (const Transform* child : object->transform()->children())
    if (std::string label = FirstLabel(child->gameObject()); !label.empty()) return label;
  return {};
}

std::string Pixels(const Rect& r) {
  char text[96];
  std::snprintf(text, sizeof text, "at %.0f,%.0f size %.0fx%.0f", r.min.x, r.min.y, r.width(), r.height());
  return text;
}

// A text's own fit: its block inside its rectangle and no word broken between letters.
std::optional<std::string> TextCut(const Text& text, const Drawn& drawn) {
  const Rect rect = text.rectTransform()->rect();
  const Vector2 block = text.CurrentLayout().size;
  constexpr float kSlackUnits = 1.f;
  if (text.wrap) {
    // Each word is laid out alone, unwrapped, to get its natural width; wider than the rectangle,
    // it cannot stay on one line.
    const TextSettings oneLine{text.settings().fontSize, text.alignment, false, text.lineSpacing};
    size_t start = 0;
    const std::string& s = text.text;
    while (start < s.size()) {
      // The last word finds no separator, and min turns npos into the length. Double spaces give
      // an empty word to skip: in "Go  on" the words end at 2, 3 and 6, and the middle one is
      // empty.
      const size_t end = std::min(s.find_first_of(" \n", start), s.size());
      if (end > start) {
        const float width =
            LayoutText(Font::DefaultText(), s.substr(start, end - start), oneLine, rect).size.x;
        if (width > rect.width() + kSlackUnits) return "a word is broken across lines";
      }
      start = end + 1;
    }
  }
  if (block.y > rect.height() + kSlackUnits) {
    const size_t lines = text.CurrentLayout().lineWidths.size();
    return lines > 1 ? "wraps onto " + std::to_string(lines) + " lines, its box holds fewer"
                     : std::string("taller than its box");
  }
  if (block.x > rect.width() + kSlackUnits) return std::string("wider than its box");
  // Units are pixels here. A block reaching x = 300 under a mask ending at 298 loses 2, more than
  // the slack, and counts as cut.
  if (drawn.source->clip && (drawn.unclipped.min.x < drawn.box.min.x - kSlackPixels ||
                             drawn.unclipped.min.y < drawn.box.min.y - kSlackPixels ||
                             drawn.unclipped.max.x > drawn.box.max.x + kSlackPixels ||
                             drawn.unclipped.max.y > drawn.box.max.y + kSlackPixels))
    return std::string("cut by its mask");
  return std::nullopt;
}

}  // namespace

std::string LayoutFault::Describe() const {
  // Indexed by LayoutFault::Kind, so the entries must keep the enum's order.
  const char* kinds[] = {"outside the window", "cut", "under another"};
  std::string line = std::string(kinds[static_cast<int>(kind)]) + ": " + element;
  if (!label.empty()) line += " \"" + label + "\"";
  line += " " + Pixels(box);
  if (!other.empty()) line += ", under " + other;
  if (!detail.empty()) line += ": " + detail;
  return line;
}

// Leaves out the box and label, so a fault keeps its key while the element moves or its text
// changes; a new line count in `detail` does change it.
std::string LayoutFault::Key() const {
  return std::to_string(static_cast<int>(kind)) + "|" + element + "|" + other + "|" + detail;
}

std::vector<LayoutFault> FindLayoutFaults(const CanvasSystem& canvases, Vector2 screenSize) {
  const std::vector<CanvasSystem::DrawnGraphic> graphics = canvases.DrawnGraphics();
  const Rect window{Vector2(0.f), screenSize};
  std::vector<Drawn> measured;
  for (const CanvasSystem::DrawnGraphic& g : graphics)
    if (std::optional<Drawn> d = Measure(g, window)) measured.push_back(*d);
  // Built once `measured` is full, since growing that vector would move the records pointed to. Of
  // several graphics on one object, emplace keeps the first.
  std::map<const GameObject*, const Drawn*> byObject;
  for (const Drawn& d : measured) byObject.emplace(d.source->graphic->gameObject(), &d);
  std::vector<Drawn> drawn;
  for (const Drawn& d : measured)
    if (!PutAway(d, byObject)) drawn.push_back(d);

  const float windowArea = screenSize.x * screenSize.y;
  std::vector<LayoutFault> faults;
  for (size_t i = 0; i < drawn.size(); ++i) {
    const Drawn& d = drawn[i];
    const GameObject* object = d.source->graphic->gameObject();
    const auto* text = dynamic_cast<const Text*>(d.source->graphic);
    const Button* button = object->GetComponent<Button>();
    const bool isButton = button && button->targetGraphic.Get() == d.source->graphic;
    if (!text && !isButton) continue;
    // A button's label reads for it; the button itself is checked through its target graphic.
    LayoutFault base;
    base.element = PathOf(object);
    base.label = text ? text->text : FirstLabel(object);
    base.box = d.box;

    // At a window width of 1366 a right edge at 1367 passes and one at 1368 is a fault. The checks
    // from here on are independent, so one element can give a fault of each kind.
    if (d.box.min.x < -kSlackPixels || d.box.min.y < -kSlackPixels ||
        d.box.max.x > window.max.x + kSlackPixels || d.box.max.y > window.max.y + kSlackPixels) {
      LayoutFault fault = base;
      fault.kind = LayoutFault::Kind::OutsideWindow;
      faults.push_back(fault);
    }
    if (text)
      if (std::optional<std::string> cut = TextCut(*text, d)) {
        LayoutFault fault = base;
        fault.kind = LayoutFault::Kind::Cut;
        fault.detail = *cut;
        faults.push_back(fault);
      }
    const GameObject* ownButton = ButtonAbove(object);
    for (size_t j = i + 1; j < drawn.size(); ++j) {
      const Drawn& cover = drawn[j];
      if (!Overlap(d.box.Intersect(window), cover.box.Intersect(window))) continue;
      const GameObject* over = cover.source->graphic->gameObject();
      if (over == object || IsAncestor(over->transform(), object->transform()) ||
          IsAncestor(object->transform(), over->transform()))
        continue;
      // In a 1000 by 800 window a 1000 by 750 cover counts as a veil, a 1000 by 700 one does not.
      if (over->GetComponent<ScreenFill>() ||
          cover.box.width() * cover.box.height() >= kVeilShare * windowArea)
        continue;
      // Without the null check, two graphics under no button would match as null and never cover
      // each other.
      if (ownButton && ButtonAbove(over) == ownButton) continue;
      LayoutFault fault = base;
      fault.kind = LayoutFault::Kind::Covered;
      fault.other = PathOf(over);
      faults.push_back(fault);
      break;  // the first cover tells where to look
    }
  }
  return faults;
}

}  // namespace hs
