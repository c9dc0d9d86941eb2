/*
 * Builds small canvases and checks the draw list that comes out: vertex positions in pixels, where
 * commands split, glyph texture coordinates and how often text is laid out. Boxes and labels hang
 * under the fixture's root, BuildDrawList turns them into commands, and the tests read the
 * vertices back, six to a quad, with the smallest corner at index 0 and the largest at index 2.
 * Expected positions rest on half a pixel per canvas unit and a screen centre at (270, 480). The
 * glyph cache outlives a single draw list, so its tests compare generations instead of absolute
 * counts.
 */
#include <functional>
#include <set>
#include <string>

#include "CanvasFixture.h"
#include "engine/canvas/GlyphCache.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/RectMask2D.h"
#include "engine/canvas/SpriteAtlas.h"
#include "engine/canvas/Text.h"
#include "engine/render/RenderSystem.h"

namespace hs {
namespace {

using testing::CanvasTest;

TEST_F(CanvasTest, DrawsInHierarchyOrderInScreenPixels) {
  RectTransform* back = AddBox("Back", {0, 0}, {200, 100});
  back->GetComponent<Image>()->color = Color(1, 0, 0);
  AddBox("Front", {0, 0}, {100, 100})->GetComponent<Image>()->color = Color(0, 0, 1);
  const ScreenDrawList list = system().BuildDrawList();
  ASSERT_EQ(list.commands.size(), 1u) << "untextured quads batch together";
  const auto& v = list.commands[0].vertices;
  // Two quads of six vertices each, so vertex 0 belongs to the box added first and vertex 6 to the
  // one drawn over it.
  ASSERT_EQ(v.size(), 12u);
  EXPECT_EQ(v[0].color, Color(1, 0, 0));
  EXPECT_EQ(v[6].color, Color(0, 0, 1));
  // 200x100 units become 100x50 pixels around (270, 480): 270 - 50 = 220 and 480 - 25 = 455 for
  // the near corner, 320 and 505 for the far one.
  EXPECT_EQ(v[0].position, Vector2(220, 455));
  EXPECT_EQ(v[2].position, Vector2(320, 505));
}

TEST_F(CanvasTest, TextureChangesAndMasksSplitCommands) {
  // Only this box gets a sprite, so each step down the hierarchy forces a split for its own
  // reason: Panel to View changes the texture, View to Inside changes only the clip, and Inside to
  // Label brings in the glyph texture.
  AddBox("Panel", {0, 0}, {200, 200})->GetComponent<Image>()->sprite = *SpriteAtlas::Shared().Get("rounded");
  RectTransform* view = AddBox("View", {0, 0}, {100, 100});
  view->gameObject()->AddComponent<RectMask2D>();
  AddBox("Inside", {0, 0}, {300, 30}, view->transform());
  auto* label = NewUiObject("Label", root->transform())->AddComponent<Text>();
  label->text = "Hi";
  label->rectTransform()->SetSizeDelta({300, 100});
  const ScreenDrawList list = system().BuildDrawList();
  ASSERT_EQ(list.commands.size(), 4u);
  EXPECT_EQ(list.commands[0].texture, SpriteAtlas::Shared().texture());
  EXPECT_FALSE(list.commands[1].hasClip) << "the mask's own image is not clipped";
  EXPECT_TRUE(list.commands[2].hasClip);
  // The clip is the mask's own rectangle, not the child's: 100 units are 50 pixels, so it runs 25
  // pixels either side of (270, 480), though Inside is 150 pixels wide.
  EXPECT_EQ(list.commands[2].clipMin, Vector2(245, 455));
  EXPECT_EQ(list.commands[2].clipMax, Vector2(295, 505));
  EXPECT_EQ(list.commands[3].vertices.size(), 12u) << "two glyphs";
}

TEST_F(CanvasTest, NestedCanvasIsDrawnOnceWithItsParent) {
  RectTransform* popUp = AddBox("PopUp", {0, 0}, {200, 200});
  // The nested canvas has an order of its own, yet must not be collected a second time as a root.
  // Twelve vertices mean one quad for PopUp and one for Inside; drawing it twice would give more.
  popUp->gameObject()->AddComponent<Canvas>()->sortingOrder = 10;
  AddBox("Inside", {0, 0}, {50, 50}, popUp->transform());
  const ScreenDrawList list = system().BuildDrawList();
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].vertices.size(), 12u);
  EXPECT_EQ(popUp->screenRect().size(), Vector2(100, 100)) << "not fitted to the screen";
}

TEST_F(CanvasTest, UndrawnCanvasStillTakesThePointer) {
  RectTransform* button = AddBox("Button", {0, 0}, {200, 100});
  // Clearing this flag stops the drawing only. Layout and hit testing go on, so the raycast at the
  // screen centre must still find the button's image.
  canvas->drawn = false;
  EXPECT_TRUE(system().BuildDrawList().commands.empty());
  EXPECT_EQ(system().Raycast({270, 480}), button->GetComponent<Image>()) << "laid out and hit as ever";
  canvas->drawn = true;
  EXPECT_EQ(system().BuildDrawList().commands.size(), 1u);
}

TEST_F(CanvasTest, HiddenAndZeroScaleElementsDrawNothing) {
  AddBox("Hidden", {0, 0}, {100, 100})->gameObject()->SetActive(false);
  // The object stays active here; it is the zero scale alone, which collapses its quad to a point,
  // that must keep it out of the list.
  AddBox("Shrunk", {0, 0}, {100, 100})->transform()->SetLocalScale(Vector3(0.f));
  auto* raw = NewUiObject("Raw", root->transform())->AddComponent<RawImage>();
  raw->SetEnabled(false);
  EXPECT_TRUE(system().BuildDrawList().commands.empty());
}

TEST_F(CanvasTest, TextGlyphsAreRasterisedAtScreenSize) {
  auto* label = NewUiObject("Label", root->transform())->AddComponent<Text>();
  label->text = "I";
  label->fontSize = 100;  // 50 pixels on this screen
  label->rectTransform()->SetSizeDelta({400, 200});
  const ScreenDrawList list = system().BuildDrawList();
  ASSERT_EQ(list.commands.size(), 1u);
  const auto& v = list.commands[0].vertices;
  const float heightPx = v[2].position.y - v[0].position.y;
  // The uv span times the texture height gives the rows of texels the glyph covers; divided by its
  // height in pixels it tells how far the glyph is scaled when drawn.
  const float texels = (v[2].uv.y - v[0].uv.y) * static_cast<float>(list.commands[0].texture->height());
  const float texelsPerPixel = texels / heightPx;
  EXPECT_GE(texelsPerPixel, 1.f - 1e-4f) << "never magnified";
  // Glyph sizes are rounded up in steps, so some shrinking is expected. At 50 pixels the glyph is
  // made at 52, a ratio of 1.04; a size just over 16 goes to 18, which gives the bound of 1.125.
  EXPECT_LE(texelsPerPixel, 1.125f) << "close to one texel per pixel";
  EXPECT_GT(heightPx, 30.f);
  EXPECT_LT(heightPx, 50.f);
}

// A label shrunk below a readable size (as it pops in from nothing) draws no glyphs: at a pixel or
// two they smear into a line across what lies under it.
TEST_F(CanvasTest, TextTooSmallToReadDrawsNothing) {
  auto* label = NewUiObject("Label", root->transform())->AddComponent<Text>();
  label->text = "No thanks";
  label->fontSize = 46;  // 23 pixels on this screen at full size
  label->rectTransform()->SetSizeDelta({420, 90});
  // The cases close in on the cut-off from both sides: 23 pixels at scale 0.2 is 4.6 and draws
  // nothing, while at 0.3 it is 6.9 and draws. The scale reaches the text through the transform,
  // so fontSize itself never changes.
  const struct {
    float scale;
    bool drawn;
  } cases[] = {{0.064f, false}, {0.2f, false}, {0.3f, true}, {1.f, true}};
  for (const auto& c : cases) {
    label->transform()->SetLocalScale(Vector3(c.scale));
    EXPECT_EQ(!system().BuildDrawList().commands.empty(), c.drawn) << "at scale " << c.scale;
  }
}

// A label is laid out again only when something its layout reads has changed.
TEST_F(CanvasTest, TextIsLaidOutAgainOnlyWhenItsInputsChange) {
  auto* label = NewUiObject("Label", root->transform())->AddComponent<Text>();
  label->text = "Dragon's Tooth";
  label->rectTransform()->SetSizeDelta({400, 100});
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"nothing", [] {}},
      {"colour only", [&] { label->color = Color::Hex(0x123456); }},
      {"text", [&] { label->text = "Ember Fang"; }},
      {"font size", [&] { label->fontSize = 52; }},
      {"alignment", [&] { label->alignment = TextAnchor::MiddleRight; }},
      {"rectangle",
       [&] {
         label->rectTransform()->SetSizeDelta({300, 100});
       }},
  };
  // Running totals, one per change above. The first layout accounts for the 1, doing nothing and
  // recolouring leave it there, and each later change adds exactly one.
  const uint64_t expectedAfter[] = {1, 1, 2, 3, 4, 5};
  Frames(1);
  for (size_t i = 0; i < std::size(changes); ++i) {
    changes[i].second();
    // Several frames and one more build follow each change, so a label that was laid out again on
    // every pass would overshoot the expected total.
    Frames(3);
    system().BuildDrawList();
    EXPECT_EQ(label->layoutCount(), expectedAfter[i]) << changes[i].first;
  }
}

TEST(GlyphSizes, RoundUpInSmallSteps) {
  // The ends of the range are clamped: 0.2 comes up to 1, and 300 comes down to 256, the one case
  // here where the result is smaller than the request. Exact steps such as 16 and 64 stay as they
  // are.
  const std::pair<float, int> cases[] = {{0.2f, 1},  {12.f, 12}, {12.3f, 13},  {16.f, 16},  {16.5f, 18},
                                         {50.f, 52}, {64.f, 64}, {100.f, 104}, {300.f, 256}};
  for (const auto& [size, expected] : cases) EXPECT_EQ(GlyphCache::QuantizedSize(size), expected) << size;
  // A label popping from 40 to 48 pixels in 80 frames rasterises at three sizes, not eighty.
  std::set<int> sizes;
  // Both ends are included, which makes 81 samples for the 80 frames.
  for (int i = 0; i <= 80; ++i)
    sizes.insert(GlyphCache::QuantizedSize(40.f + 8.f * static_cast<float>(i) / 80.f));
  EXPECT_EQ(sizes.size(), 3u);
}

TEST_F(CanvasTest, GlyphCacheStartingOverMidFrameLeavesNoStaleGlyphs) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::vector<Text*> labels;
  for (int i = 0; i < 2; ++i) {
    auto* label = NewUiObject("Label", root->transform())->AddComponent<Text>();
    label->text = letters;
    label->wrap = false;
    label->rectTransform()->SetSizeDelta({100, 100});
    labels.push_back(label);
  }
  GlyphCache& cache = GlyphCache::ForDefaultText();
  // Big glyphs at two sizes fill most of the texture; two more sizes the next frame overflow it.
  labels[0]->fontSize = 512;  // 256 pixels on this screen
  // At half a pixel per unit the first frame asks for glyphs of 256 and 224 pixels, the second for
  // 192 and 160. No size repeats, so the second frame cannot reuse anything from the first.
  labels[1]->fontSize = 448;
  (void)system().BuildDrawList();
  // Read after the first build, so that only a restart during the second one can raise it.
  const uint64_t before = cache.generation();
  labels[0]->fontSize = 384;
  labels[1]->fontSize = 320;
  const ScreenDrawList list = system().BuildDrawList();
  ASSERT_GT(cache.generation(), before) << "the cache was expected to start over";
  ASSERT_EQ(list.commands.size(), 1u);
  const auto& v = list.commands[0].vertices;
  // Counts on across both labels, since they share one command: 2 x 62 letters make 124 quads, in
  // label order and then letter order.
  size_t quad = 0;
  for (const Text* label : labels)
    for (char letter : letters) {
      // Asks the cache where the glyph lies now, with the same rounded pixel size the label used.
      // Quads written before the restart would still hold coordinates from the old texture
      // contents and fail the comparison, most likely in the first label.
      const GlyphCache::Entry& entry =
          cache.Get(static_cast<uint32_t>(letter), GlyphCache::QuantizedSize(label->fontSize * 0.5f));
      ASSERT_LT(quad * 6 + 2, v.size());
      EXPECT_EQ(v[quad * 6].uv, entry.uvMin) << letter;
      EXPECT_EQ(v[quad * 6 + 2].uv, entry.uvMax) << letter;
      ++quad;
    }
}

TEST_F(CanvasTest, ImageShowsAnyTextureAsASprite) {
  // 4 x 2 pixels at four bytes each need exactly 32 bytes.
  auto target = Texture::Create(4, 2, std::vector<uint8_t>(32, 255), "preview");
  Image* image = AddBox("Preview", {0, 0}, {100, 50})->GetComponent<Image>();
  image->sprite = Sprite::FromTexture(target);
  image->SetNativeSize();
  // Native size means one canvas unit per texel, whatever size the box was given before.
  EXPECT_EQ(image->rectTransform()->size(), Vector2(4, 2));
  const ScreenDrawList list = system().BuildDrawList();
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, target);
  EXPECT_EQ(list.commands[0].vertices[2].uv, Vector2(1, 1));
}

TEST_F(CanvasTest, CanvasesReachTheRendererEveryFrame) {
  AddBox("Panel", {0, 0}, {100, 100});
  AddBox("Icon", {0, 0}, {50, 50})->GetComponent<Image>()->sprite = *SpriteAtlas::Shared().Get("star");
  RenderSystem& render = scene.System<RenderSystem>();  // made after the canvas, as the runners do
  Frames(3);
  // Three frames with two commands each: the plain panel and the textured star cannot share one.
  EXPECT_EQ(render.headlessBackend().counters().screenCommands, 3u * 2u);
}

}  // namespace
}  // namespace hs
