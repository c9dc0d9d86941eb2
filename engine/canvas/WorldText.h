#pragma once
// A text label placed in the 3D scene (a score board, a price tag), drawn with the canvas's
// glyphs under the screen canvases.
//
//   auto* label = board->AddComponent<WorldText>();
//   label->text = "x20\nx19";
//   label->characterSize = 0.25f;   // world units per em
//
// The text lies in the object's local x-y plane, x to the right and y up, so a camera looking
// along +z reads it. The object's position is the anchor point `anchor` names (the middle of the
// block by default). Labels whose anchor is behind the camera are not drawn; labels are not
// hidden by the 3D geometry in front of them.

#include <functional>
#include <optional>
#include <string>

#include "engine/canvas/Graphic.h"
#include "engine/canvas/TextLayout.h"

namespace hs {

class WorldText final : public ComponentT<WorldText> {
 public:
  // World point to screen pixels and depth along the view; nothing when it cannot be seen.
  using Projection = std::function<std::optional<Vector3>(const Vector3& world)>;

  std::string text;
  float characterSize = 0.2f;
  Color color = Color::White();
  TextAnchor anchor = TextAnchor::MiddleCenter;
  float lineSpacing = 1.f;

  // Screen-space glyph triangles for the given view.
  void BuildScreenMesh(const Projection& project, GraphicMesh& out) const;
};

}  // namespace hs
