/*
 * Checks text that belongs to a world object but is drawn in screen space. A label turns its
 * glyphs into screen vertices through a projection function passed in by the caller, and the
 * canvas system puts such labels before its own commands when it is given that function.
 */
#include "engine/canvas/WorldText.h"

#include "CanvasFixture.h"

namespace hs {
namespace {

using testing::CanvasTest;

// Looking along +z from the origin: 100 pixels per world unit at depth 1, centred on the screen,
// nothing at or behind depth 0.1.
std::optional<Vector3> Project(const Vector3& p) {
  // Cut off before the division, which would fail at depth 0 and mirror points behind the viewer.
  if (p.z < 0.1f) return std::nullopt;
  // A point 0.5 to the right lands at x = 320 at depth 1 and at 295 at depth 2, half as far from
  // the centre.
  return Vector3(270.f + p.x / p.z * 100.f, 480.f + p.y / p.z * 100.f, p.z);
}

TEST_F(CanvasTest, WorldLabelIsCentredOnItsObjectAndShrinksWithDistance) {
  GameObject* board = scene.CreateGameObject("Board");
  auto* label = board->AddComponent<WorldText>();
  label->text = "x20";
  label->characterSize = 0.5f;
  auto bounds = [&](float depth) {
    board->transform()->SetPosition({0, 0, depth});
    GraphicMesh mesh;
    label->BuildScreenMesh(Project, mesh);
    // Starts inside out, so the first vertex sets both corners.
    Rect r{Vector2(1e9f), Vector2(-1e9f)};
    for (const ScreenVertex& v : mesh.vertices) {
      r.min = glm::min(r.min, v.position);
      r.max = glm::max(r.max, v.position);
    }
    // Three characters, each two triangles of three vertices.
    EXPECT_EQ(mesh.vertices.size(), 18u);
    return r;
  };
  const Rect near = bounds(1.f), far = bounds(2.f);
  EXPECT_NEAR(near.center().x, 270.f, 3.f);
  EXPECT_NEAR(near.center().y, 480.f, 8.f);
  EXPECT_NEAR(far.width(), near.width() / 2.f, 2.f);
}

TEST_F(CanvasTest, WorldLabelBehindTheCameraIsNotDrawnAndLabelsGoUnderTheCanvas) {
  GameObject* board = scene.CreateGameObject("Board");
  auto* label = board->AddComponent<WorldText>();
  label->text = "hi";
  board->transform()->SetPosition({0, 0, -3});
  GraphicMesh mesh;
  label->BuildScreenMesh(Project, mesh);
  EXPECT_TRUE(mesh.vertices.empty());

  board->transform()->SetPosition({0, 0, 2});
  AddBox("Panel", {0, 0}, {100, 100});
  const ScreenDrawList list = system().BuildDrawList(Project);
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_NE(list.commands[0].texture, nullptr) << "the label's glyphs first";
  EXPECT_EQ(list.commands[1].texture, nullptr) << "then the canvas";
  EXPECT_EQ(system().BuildDrawList().commands.size(), 1u) << "no view, no labels";
}

}  // namespace
}  // namespace hs
