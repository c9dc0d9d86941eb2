// What the layout audit reports and what it lets pass, each case a small canvas on a 540x960
// screen (0.5 pixels per unit).

#include "engine/canvas/LayoutAudit.h"

#include "CanvasFixture.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/ScreenFill.h"
#include "engine/canvas/Text.h"

namespace hs {
namespace {

using testing::CanvasTest;

class LayoutAuditTest : public CanvasTest {
 protected:
  // The size scale is static, so it would carry over into later tests. Resetting it here also
  // covers a test that an assertion ended early.
  ~LayoutAuditTest() override { Text::SetSizeScale(1.f); }

  Text* AddText(const std::string& name, std::string words, Vector2 center, Vector2 size, float fontSize,
                Transform* parent = nullptr) {
    GameObject* object = NewUiObject(name, parent ? parent : root->transform());
    auto* rt = object->GetComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(center);
    auto* text = object->AddComponent<Text>();
    text->text = std::move(words);
    // This is the label's own size; the global scale is applied on top, and the result is read
    // through settings().fontSize.
    text->fontSize = fontSize;
    text->alignment = TextAnchor::MiddleCenter;
    return text;
  }
  Button* AddButton(const std::string& name, Vector2 center, Vector2 size) {
    RectTransform* rt = AddBox(name, center, size);
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->targetGraphic = rt->GetComponent<Image>();
    return button;
  }
  // The window is given in pixels, while the boxes in these tests are placed in canvas units, two
  // to a pixel.
  std::vector<LayoutFault> Faults() { return FindLayoutFaults(system(), {540, 960}); }
  static std::vector<LayoutFault::Kind> Kinds(const std::vector<LayoutFault>& faults) {
    std::vector<LayoutFault::Kind> kinds;
    for (const LayoutFault& f : faults) kinds.push_back(f.kind);
    return kinds;
  }
};

using Kind = LayoutFault::Kind;

TEST_F(LayoutAuditTest, ButtonHalfOffTheWindowIsOutside) {
  // The canvas is 1920 units high around a centre at 0, so its bottom edge is at -960 and half of
  // the 130 units hang below it. At -700 the button spans -765 to -635 and is inside.
  Button* forge = AddButton("Forge", {0, -960}, {400, 130});  // its centre on the bottom edge
  const std::vector<LayoutFault> faults = Faults();
  ASSERT_EQ(Kinds(faults), std::vector<Kind>{Kind::OutsideWindow});
  EXPECT_EQ(faults[0].element, "Canvas/Forge");
  forge->GetComponent<RectTransform>()->SetAnchoredPosition({0, -700});
  EXPECT_TRUE(Faults().empty()) << "inside again";
}

TEST_F(LayoutAuditTest, WhollyOffTheWindowIsLostUnderAShownCardAndPutAwayUnderAParkedOne) {
  RectTransform* card = AddBox("Card", {0, 0}, {800, 600});
  // The button spans -1550 to -1450, wholly below the edge at -960, while its parent stays in full
  // view. That is what makes it lost and not merely put away.
  RectTransform* lost = AddBox("Lost", {0, -1500}, {300, 100}, card->transform());
  lost->gameObject()->AddComponent<Button>()->targetGraphic = lost->GetComponent<Image>();
  EXPECT_EQ(Kinds(Faults()), std::vector<Kind>{Kind::OutsideWindow});
  // The button keeps its place relative to the card; only the parent has moved out of the window,
  // and that alone silences the report.
  card->SetAnchoredPosition({0, -3000});  // the card parked below the screen, the button with it
  EXPECT_TRUE(Faults().empty());
}

TEST_F(LayoutAuditTest, TextThatWrapsPastItsBoxOrBreaksAWordIsCut) {
  struct Case {
    const char* words;
    Vector2 box;
    bool cut;
  };
  // Width and height are varied separately: wrapping is no fault while the box has room for the
  // second line, but a word broken between letters is one even with height to spare.
  const Case cases[] = {
      {"CHOOSE YOUR HANDLE", {900, 100}, false},
      {"CHOOSE YOUR HANDLE", {500, 100}, true},   // two lines in a one-line box
      {"CHOOSE YOUR HANDLE", {500, 200}, false},  // a box made for two lines
      {"UNBREAKABLEWORD", {200, 400}, true},      // broken between letters
  };
  for (const Case& c : cases) {
    Text* text = AddText("Title", c.words, {0, 0}, c.box, 60);
    const std::vector<LayoutFault> faults = Faults();
    EXPECT_EQ(!faults.empty() && faults[0].kind == Kind::Cut, c.cut) << c.words << " in " << c.box.x;
    // Takes the label out before the next case, as all of them sit at the same spot and would
    // otherwise be audited together.
    text->gameObject()->SetActive(false);
  }
}

// A larger text size grows each label only as far as its box holds, never below its own size: what
// fits at the normal size still fits, and what is cut at its own size is still reported.
TEST_F(LayoutAuditTest, LargerTextSizeGrowsLabelsAsFarAsTheirBoxesHold) {
  Text* roomy = AddText("Roomy", "ORDER", {0, 200}, {520, 200}, 40);
  Text* tight = AddText("Tight", "TODAY'S ORDER", {0, 0}, {520, 100}, 60);
  Text* wrapped = AddText("Wrapped", "HOLD IN THE GREEN", {0, -200}, {520, 100}, 50);
  EXPECT_TRUE(Faults().empty());
  // Taken at normal size as the floor for the scaled runs: growing the text must never leave it
  // narrower than it was.
  const float tightWidth = tight->CurrentLayout().size.x;
  for (float scale : {1.25f, 1.5f}) {
    Text::SetSizeScale(scale);
    // A box with room to spare takes the whole scale, 40 x 1.5 = 60, whereas the tight label must
    // land between its own 60 and the full 90.
    EXPECT_FLOAT_EQ(roomy->settings().fontSize, 40 * scale) << scale;
    EXPECT_GE(tight->settings().fontSize, 60.f) << scale;
    EXPECT_LT(tight->settings().fontSize, 60 * scale) << scale;
    EXPECT_GE(tight->CurrentLayout().size.x, tightWidth) << scale;
    // The box is 520 units wide; the extra unit is tolerance.
    EXPECT_LE(tight->CurrentLayout().size.x, 521.f) << scale;
    // Growing must not push a one-line label onto a second line, which its 100-unit box could not
    // hold.
    EXPECT_EQ(wrapped->CurrentLayout().lineWidths.size(), 1u) << scale;
    EXPECT_TRUE(Faults().empty()) << scale;
  }
  Text::SetSizeScale(1.f);
  EXPECT_FLOAT_EQ(tight->settings().fontSize, 60.f);

  // Added only now, because it is cut at its own size already and would fail the clean checks
  // above. It stands clear of the other labels, so the one fault expected is the cut.
  AddText("Too Big", "TODAY'S ORDER", {0, 380}, {200, 100}, 60);
  Text::SetSizeScale(1.5f);
  EXPECT_EQ(Kinds(Faults()), std::vector<Kind>{Kind::Cut});
}

TEST_F(LayoutAuditTest, TextUnderALaterPanelIsCoveredButNotUnderItsOwnPartsOrAVeil) {
  Text* title = AddText("Title", "ORDER", {0, 0}, {400, 100}, 60);
  // Drawn over the middle of the title, but as its child it counts as part of the label and not as
  // a cover.
  RectTransform* badge = AddBox("Badge", {0, 0}, {120, 120}, title->transform());  // its own child
  EXPECT_TRUE(Faults().empty());
  badge->gameObject()->SetActive(false);

  RectTransform* veil = AddBox("Dim", {0, 0}, {0, 0});
  veil->gameObject()->AddComponent<ScreenFill>();
  system().Canvases();
  EXPECT_TRUE(Faults().empty()) << "a veil over the window";

  // Spans -10 to 50 vertically against the title's -50 to 50, so covering part of the text is
  // enough. The veil is still there and still adds no fault of its own.
  AddBox("Level Bar", {0, 20}, {600, 60});
  const std::vector<LayoutFault> faults = Faults();
  ASSERT_EQ(Kinds(faults), std::vector<Kind>{Kind::Covered});
  EXPECT_EQ(faults[0].other, "Canvas/Level Bar");
}

TEST_F(LayoutAuditTest, InvisibleAndMaskedOutGraphicsAreNotSeen) {
  RectTransform* cover = AddBox("Cover", {0, 0}, {600, 200});
  cover->GetComponent<Image>()->color.a = 0.f;  // a hit area
  // The title is created after the cover and would be drawn on top of it; moving it to the front
  // of the sibling list puts it underneath, so that only the zero alpha can explain the clean
  // result.
  AddText("Title", "ORDER", {0, 0}, {400, 100}, 60)->transform()->SetAsFirstSibling();
  EXPECT_TRUE(Faults().empty());
}

}  // namespace
}  // namespace hs
