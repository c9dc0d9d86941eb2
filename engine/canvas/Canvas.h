#pragma once
// The root of a UI: scales its reference resolution to the screen and places the elements under
// it, which are drawn over the 3D scene in hierarchy order (later siblings on top).
//
//   GameObject* hud = scene.CreateGameObject("HUD");
//   auto* canvas = hud->AddComponent<RectTransform>()->gameObject()->AddComponent<Canvas>();
//   GameObject* title = NewUiObject("Title", hud->transform());
//
// The canvas object must carry a RectTransform. Only a root canvas fits the screen and draws; a
// canvas under another object is an ordinary element of the hierarchy it sits in. Each frame the canvas
// system sets that RectTransform to the screen: size = screen / scaleFactor, pivot at the centre, Transform
// at the screen centre scaled by scaleFactor, so every element's world position is in screen
// pixels. Several canvases draw in sortingOrder, then in the order they were enabled.
//
// In ScreenMatchMode::Fit the whole reference rectangle fits the screen both ways (scale = the
// smaller of the two ratios) and the root keeps the reference width, centred: a screen wider than
// the reference's aspect gets empty side bands (pillarbox), a taller one a taller root. Elements
// that must cover the bands as well (veils, fades) carry a ScreenFill.

#include "engine/canvas/RectTransform.h"
#include "engine/core/Component.h"

namespace hs {

class Canvas final : public ComponentT<Canvas> {
 public:
  enum class ScreenMatchMode { MatchWidthOrHeight, Fit };

  Vector2 referenceResolution{1080.f, 1920.f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  // MatchWidthOrHeight: 0 fits the reference width to the screen, 1 the height; values between
  // blend the two (geometrically), so other aspect ratios stay balanced.
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;
  // False: laid out and hit by the pointer as ever, but left out of the picture (a HUD kept out
  // of recorded footage while its buttons still take the finger).
  bool drawn = true;

  // Screen pixels per canvas unit for a screen of `screenSize` pixels.
  float ScaleFactorFor(Vector2 screenSize) const;
  float scaleFactor() const { return scaleFactor_; }
  RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
  // The root rectangle's size in canvas units on a screen of `screenSize` pixels.
  Vector2 RootSizeFor(Vector2 screenSize) const;
  // Sizes and places the root rectangle for the screen.
  void FitToScreen(Vector2 screenSize);

  // Pointer events are dispatched from the first canvas's Update, once per frame, so handlers
  // run in the Update phase like the game's own pointer code.
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float scaleFactor_ = 1.f;
};

}  // namespace hs
