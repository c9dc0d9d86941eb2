// The canvas keeps its draw order and layout between frames; each case changes something after a
// first draw list and hit test, and the next ones must show the change.

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "CanvasFixture.h"
#include "engine/canvas/RectMask2D.h"

namespace hs {
namespace {

using testing::CanvasTest;

// Left-to-right draw order, each element named by its image's red channel (0.1 per step).
std::vector<int> DrawnIds(const ScreenDrawList& list) {
  std::vector<int> ids;
  // Batched elements share a command, so the inner loop walks its quads, six vertices each, and
  // reads the first vertex of each quad. Rounding absorbs float error: 0.3 * 10 gives id 3 even if
  // the product is slightly off.
  for (const ScreenDrawCommand& command : list.commands)
    for (size_t v = 0; v < command.vertices.size(); v += 6)
      ids.push_back(static_cast<int>(std::lround(command.vertices[v].color.r * 10.f)));
  return ids;
}

// The box around everything drawn, in screen pixels. It starts inside out, so the first vertex
// sets both corners, and an empty list leaves a rectangle that matches no expected value.
Rect DrawnBounds(const ScreenDrawList& list) {
  Rect bounds{Vector2(1e9f), Vector2(-1e9f)};
  for (const ScreenDrawCommand& command : list.commands)
    for (const ScreenVertex& v : command.vertices) {
      bounds.min = glm::min(bounds.min, v.position);
      bounds.max = glm::max(bounds.max, v.position);
    }
  return bounds;
}

// In pixels a covers (220, 430) to (320, 530), b covers (245, 455) to (295, 505) and c covers
// (220, 430) to (420, 450). The probe point (270, 480) is therefore inside a and b but above c,
// which is why C is in no expected hit list.
struct Scenario {
  Transform* root;
  RectTransform* a;  // id 1, 200 x 200 at the centre
  RectTransform* b;  // id 2, 100 x 100 at the centre, over a
  RectTransform* c;  // id 3, a's child, 400 x 40 (wider than a), anchored to a's lower-left corner
};

// The two expectations run in opposite directions: ids go from the bottom of the drawing up, names
// from the top down. The untouched scene is {1, 3, 2} drawn and {"B", "A"} hit.
struct ChangeCase {
  const char* name;
  std::function<void(Scenario&)> change;
  std::vector<int> expectDrawn;
  std::vector<std::string> expectHitAtCentre;  // topmost first
};

void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

// CanvasTest is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base. The leading `::` is needed because plain
// `testing` means hs::testing here.
class CanvasChangeTest : public CanvasTest, public ::testing::WithParamInterface<ChangeCase> {
 protected:
  RectTransform* Box(const char* name, int id, Vector2 size, Transform* parent = nullptr) {
    RectTransform* rt = AddBox(name, {0, 0}, size, parent);
    // DrawnIds reads the id back from this red value, so a box whose colour is changed later would
    // be counted under another id.
    rt->GetComponent<Image>()->color = Color(0.1f * static_cast<float>(id), 0, 0);
    return rt;
  }

  std::vector<std::string> HitNames(Vector2 point) {
    std::vector<std::string> names;
    for (const Graphic* g : system().RaycastAll(point)) names.push_back(g->name());
    return names;
  }
};

TEST_P(CanvasChangeTest, NextFrameShowsTheChange) {
  Scenario s;
  s.root = root->transform();
  s.a = Box("A", 1, {200, 200});
  s.b = Box("B", 2, {100, 100});
  s.c = Box("C", 3, {400, 40}, s.a->transform());
  s.c->SetAnchors({0, 0}, {0, 0});
  s.c->SetPivot({0, 0});
  // With anchor and pivot both at the lower left, a zero position puts c's lower-left corner on
  // a's.
  s.c->SetAnchoredPosition({0, 0});
  // This first draw list and hit test are part of the setup: they give the canvas something to
  // keep, so that the change has kept state to make stale. Without them the later checks would
  // pass even if changes went unnoticed. The order is depth first: a, its child c, then b.
  ASSERT_EQ(DrawnIds(system().BuildDrawList()), (std::vector<int>{1, 3, 2}));
  ASSERT_EQ(HitNames({270, 480}), (std::vector<std::string>{"B", "A"}));

  GetParam().change(s);
  EXPECT_EQ(DrawnIds(system().BuildDrawList()), GetParam().expectDrawn);
  EXPECT_EQ(HitNames({270, 480}), GetParam().expectHitAtCentre);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CanvasChangeTest,
    ::testing::Values(ChangeCase{"deactivating_an_object_hides_its_subtree",
                                 [](Scenario& s) { s.a->gameObject()->SetActive(false); },
                                 {2},
                                 {"B"}},
                      ChangeCase{"disabling_an_image_hides_only_it",
                                 [](Scenario& s) { s.b->GetComponent<Image>()->SetEnabled(false); },
                                 {1, 3},
                                 {"A"}},
                      ChangeCase{"reactivating_restores_the_order",
                                 [](Scenario& s) {
                                   // Nothing is drawn between the two calls, so the canvas sees
                                   // both changes at once and must still put c back between a and
                                   // b.
                                   s.a->gameObject()->SetActive(false);
                                   s.a->gameObject()->SetActive(true);
                                 },
                                 {1, 3, 2},
                                 {"B", "A"}},
                      ChangeCase{"moving_a_sibling_last_draws_it_on_top",
                                 [](Scenario& s) { s.a->transform()->SetAsLastSibling(); },
                                 {2, 1, 3},
                                 {"A", "B"}},
                      ChangeCase{"reparenting_moves_it_in_the_order",
                                 [](Scenario& s) { s.c->transform()->SetParent(s.root); },
                                 {1, 2, 3},
                                 {"B", "A"}},
                      ChangeCase{"a_new_element_joins",
                                 [](Scenario& s) {
                                   // D joins as the root's last child, so it is drawn last and hit
                                   // first. Its red of 0.4 reads back as id 4.
                                   GameObject* d = NewUiObject("D", s.root);
                                   d->GetComponent<RectTransform>()->SetSizeDelta({20, 20});
                                   d->AddComponent<Image>()->color = Color(0.4f, 0, 0);
                                 },
                                 {1, 3, 2, 4},
                                 {"D", "B", "A"}},
                      ChangeCase{"a_destroyed_element_leaves",
                                 [](Scenario& s) { DestroyImmediate(s.b->gameObject()); },
                                 {1, 3},
                                 {"A"}},
                      ChangeCase{"a_removed_image_leaves",
                                 [](Scenario& s) { DestroyImmediate(s.b->GetComponent<Image>()); },
                                 {1, 3},
                                 {"A"}},
                      ChangeCase{"raycast_target_off_passes_hits",
                                 [](Scenario& s) { s.b->GetComponent<Image>()->raycastTarget = false; },
                                 {1, 3, 2},
                                 {"A"}}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(CanvasTest, MaskAddedAfterAFrameCutsItsChildren) {
  // In pixels View covers (220, 430) to (320, 530) and Wide covers (120, 475) to (420, 485), so
  // Wide sticks out by 100 on either side.
  RectTransform* view = AddBox("View", {0, 0}, {200, 200});
  const RectTransform* wide = AddBox("Wide", {0, 0}, {600, 20}, view->transform());
  ASSERT_FALSE(system().BuildDrawList().commands.back().hasClip);
  view->gameObject()->AddComponent<RectMask2D>();
  const ScreenDrawList list = system().BuildDrawList();
  ASSERT_TRUE(list.commands.back().hasClip);
  EXPECT_EQ(list.commands.back().clipMin, Vector2(220, 430));
  EXPECT_EQ(list.commands.back().clipMax, Vector2(320, 530));
  // The point (130, 480) lies on Wide but left of View, so only the mask can keep it from being
  // hit; once the mask is disabled below, the same point finds Wide again.
  EXPECT_TRUE(system().RaycastAll({130, 480}).empty()) << "outside the mask nothing is hit";
  view->GetComponent<RectMask2D>()->SetEnabled(false);
  EXPECT_FALSE(system().BuildDrawList().commands.back().hasClip);
  EXPECT_EQ(system().Raycast({130, 480}), wide->GetComponent<Image>());
}

// Layout is kept between frames too: a parent's new size, anchors or pivot must reach its
// children's rectangles on the next list.
struct LayoutChange {
  const char* name;
  std::function<void(RectTransform& parent)> change;
  Rect expectChildOnScreen;
};

void PrintTo(const LayoutChange& c, std::ostream* out) { *out << c.name; }

class CanvasLayoutChangeTest : public CanvasTest, public ::testing::WithParamInterface<LayoutChange> {};

TEST_P(CanvasLayoutChangeTest, ChildFollowsItsParent) {
  // The parent is 200 x 200 at the centre; the child fills its parent's right half.
  RectTransform* parent = AddBox("Parent", {0, 0}, {200, 200});
  // DrawnBounds takes in everything drawn, so the parent's own image is turned off to leave the
  // child's quad alone.
  parent->GetComponent<Image>()->SetEnabled(false);
  RectTransform* child = AddBox("Child", {0, 0}, {0, 0}, parent->transform());
  // The anchors span the parent's right half and the size delta is zero, so the child's rectangle
  // is exactly that half: x from 270 to 320 pixels.
  child->SetAnchors({0.5f, 0.f}, {1.f, 1.f});
  child->SetAnchoredPosition({0, 0});
  ASSERT_EQ(DrawnBounds(system().BuildDrawList()), (Rect{{270, 430}, {320, 530}}));
  GetParam().change(*parent);
  EXPECT_EQ(DrawnBounds(system().BuildDrawList()), GetParam().expectChildOnScreen);
  // The drawn vertices and the rectangle reported to callers are checked separately, as both must
  // follow the parent.
  EXPECT_EQ(child->screenRect(), GetParam().expectChildOnScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CanvasLayoutChangeTest,
    ::testing::Values(LayoutChange{"wider",
                                   [](RectTransform& p) {
                                     // 400 units are 200 pixels, so the parent spans x 170 to 370
                                     // and its right half starts at 270 as before.
                                     p.SetSizeDelta({400, 200});
                                   },
                                   {{270, 430}, {370, 530}}},
                      LayoutChange{"pivot_at_the_left",
                                   [](RectTransform& p) {
                                     // The pivot stays at the canvas centre, so the parent now
                                     // extends right from it, x 270 to 370, and its right half
                                     // starts at 320.
                                     p.SetPivot({0, 0.5f});
                                   },
                                   {{320, 430}, {370, 530}}},
                      LayoutChange{"stretched_to_the_canvas",
                                   [](RectTransform& p) {
                                     // With the anchors at the canvas corners and no size delta,
                                     // the parent is the whole 540 x 960 screen.
                                     p.SetAnchors({0, 0}, {1, 1});
                                     p.SetSizeDelta({0, 0});
                                   },
                                   {{270, 0}, {540, 960}}},
                      LayoutChange{"offset_max_moved",
                                   [](RectTransform& p) {
                                     // The upper-right corner moves from 100 to 300 units right of
                                     // the centre while the lower-left one stays: the parent spans
                                     // x 220 to 420, with its middle at 320.
                                     p.SetOffsetMax({300, 100});
                                   },
                                   {{320, 430}, {420, 530}}},
                      LayoutChange{"sized_with_current_anchors",
                                   [](RectTransform& p) {
                                     // Only the height changes: 400 units are 200 pixels, 100 to
                                     // each side of y 480.
                                     p.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 400);
                                   },
                                   {{270, 380}, {320, 580}}},
                      LayoutChange{"moved_by_its_transform",
                                   [](RectTransform& p) {
                                     // This goes through the plain transform instead of the
                                     // rectangle's own setters; 100 units move parent and child 50
                                     // pixels right.
                                     p.transform()->SetLocalPosition(p.transform()->localPosition() +
                                                                     Vector3(100, 0, 0));
                                   },
                                   {{320, 430}, {370, 530}}}),
    [](const ::testing::TestParamInfo<LayoutChange>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hs
