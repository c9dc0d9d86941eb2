#pragma once
// A UTF-8 label in DejaVu Sans, laid out in its element's rectangle.
//
//   auto* label = NewUiObject("Coins", hud)->AddComponent<Text>();
//   label->text = "1250";
//   label->fontSize = 64;                       // canvas units
//   label->alignment = TextAnchor::MiddleRight;
//
// Glyphs are rasterised at the size they cover on screen, so labels stay sharp at any window
// size; layout itself depends only on canvas units and is the same headless. The layout is kept
// and made again only when the text, the settings or the rectangle changed, so a label that
// stands still costs no layout per frame.

#include <cstdint>
#include <string>

#include "engine/canvas/Graphic.h"
#include "engine/canvas/TextLayout.h"

namespace hs {

class Text final : public ComponentT<Text, Graphic> {
 public:
  // Below this height on screen glyphs are smudges, not letters (a label popping in from nothing
  // showed as a bright streak), so they are not drawn.
  static constexpr float kSmallestDrawnPixels = 6.f;

  std::string text;
  float fontSize = 40.f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1.f;

  // The settings the label is laid out with now: fontSize times sizeScale(), brought back toward
  // fontSize as far as it takes for the text to fit its rectangle (never below fontSize).
  TextSettings settings() const;
  // Every label's size is multiplied by this (the player's text size; 1 unless set).
  static float sizeScale();
  static void SetSizeScale(float scale);

  void BuildMesh(const Rect& rect, float pixelsPerUnit, GraphicMesh& out) const override;

  // The lines as laid out in the element's rectangle now, and the box their block covers there
  // (element space), which may reach past the rectangle when the text does not fit.
  const TextLayout& CurrentLayout() const;
  Rect BlockRect() const;

  // How many times the layout was made since this label was created.
  uint64_t layoutCount() const { return layoutCount_; }

 private:
  const TextLayout& Layout(const Rect& rect) const;

  TextSettings RequestedSettings() const { return {fontSize * sizeScale(), alignment, wrap, lineSpacing}; }

  // The inputs the kept layout was made from, and the size it was fitted to.
  mutable std::string laidOutText_;
  mutable TextSettings laidOutSettings_;
  mutable float fittedSize_ = 0.f;
  mutable Rect laidOutRect_;
  mutable TextLayout layout_;
  mutable uint64_t layoutCount_ = 0;
};

}  // namespace hs
