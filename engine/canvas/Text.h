#pragma once
// A UTF-8 label in DejaVu Sans, laid out in its element's rectangle.
//
//   auto* label = NewUiObject("Coins", hud)->AddComponent<Text>();
//   label->text = "1250";
//   label->fontSize = 64;                       // canvas units
//   label->alignment = TextAnchor::MiddleRight;
//
// Glyphs are rasterised at the size they cover on screen, so labels stay sharp at any window
// size; layout itself depends only on canvas units and is the same headless.

#include <string>

#include "engine/canvas/Graphic.h"
#include "engine/canvas/TextLayout.h"

namespace hs {

class Text final : public ComponentT<Text, Graphic> {
 public:
  std::string text;
  float fontSize = 40.f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1.f;

  TextSettings settings() const { return {fontSize, alignment, wrap, lineSpacing}; }

  void BuildMesh(const Rect& rect, float pixelsPerUnit, GraphicMesh& out) const override;
};

}  // namespace hs
