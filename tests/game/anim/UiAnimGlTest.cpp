// A pop-up page popping in, drawn for real through SDL's offscreen driver (software GL): the card
// grows from nothing with a small overshoot, fades in with its title, and the button follows.
// With HS_SCREENSHOT_DIR set, the frames are written there as panel_pop_<frame>.png.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/SpriteAtlas.h"
#include "engine/canvas/Text.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "game/anim/CurveManager.h"
#include "game/anim/SimpleAnim.h"
#include "game/anim/SimpleAnimParent.h"
#include "game/anim/StandardCurves.h"
#include "game/anim/StandardPanel.h"

// Mesa keeps a few allocations until its driver unloads, after the leak check has run.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace hs {
namespace {

using Situation = AnimCurv_SituationEnum;
using ControlThing = AnimCurv_ControlThingEnum;
using Pixel = std::array<int, 3>;

// A quarter of the 1080 x 1920 backdrop each way, so if that backdrop fills the window, one canvas
// unit is a quarter pixel and the 920-unit card is 230 pixels wide.
constexpr int kWidth = 270, kHeight = 480;
constexpr float kDt = 1.f / 60.f;
constexpr Color kCard = Color::Hex(0xf6e7cf);
constexpr Color kBackdrop = Color::Hex(0x4a2e22);

AnimCurvPlan PlanOf(Situation situation, std::vector<AnimCurvInfo> curves) {
  AnimCurvPlan plan;
  plan.animCurv_situationEnum = situation;
  plan.animCurvInfos = std::move(curves);
  return plan;
}

// Grows past its size and settles back: the pop of every panel.
AnimationCurve PopCurve() {
  // The value peaks at 1.08 at time 0.7 and ends at exactly 1. Played at speed 2.5, the peak comes
  // after 0.28 s and the rest after 0.4 s.
  AnimationCurve curve;
  curve.AddKey({0.f, 0.f, 0.f, 2.5f});
  curve.AddKey({0.7f, 1.08f, 0.f, 0.f});
  curve.AddKey({1.f, 1.f, 0.f, 0.f});
  return curve;
}

// Speed scales curve time, so a curve of length 1 lasts 1 / speed seconds. The alpha curve ends at
// 0.5, so the element is opaque halfway through: at speed 2, after 0.25 s of 0.5 s.
std::vector<AnimCurvPlan> PopPlans(float speed) {
  return {
      PlanOf(Situation::On, {{ControlThing::LocalScale, PopCurve(), 0.f, speed},
                             {ControlThing::Alpha, AnimationCurve::Linear(0, 0, 0.5f, 1), 0.f, speed}}),
      PlanOf(Situation::Off, {{ControlThing::LocalScale, AnimationCurve::Linear(0, 1, 1, 0), 0.f, speed}})};
}

std::vector<AnimCurvPlan> FadePlans(float speed) {
  return {PlanOf(Situation::On, {{ControlThing::Alpha, AnimationCurve::Linear(0, 0, 1, 1), 0.f, speed}}),
          PlanOf(Situation::Off, {{ControlThing::Alpha, AnimationCurve::Linear(0, 1, 1, 0), 0.f, speed}})};
}

class UiAnimGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL picks its video driver when video starts, so this has to be set before the window opens.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    window = Window::Open({.width = kWidth, .height = kHeight, .msaaSamples = 0}, error);
    // Skipping here keeps the test body from running, but TearDown still runs; it then resets null
    // pointers, which does nothing.
    if (!window) GTEST_SKIP() << "no offscreen GL context here (" << error << "); pixel checks skipped";
    backend = std::make_unique<GlBackend>();
    scene = std::make_unique<Scene>();
    scene->CreateGameObject("Curves")->AddComponent<CurveManager>()->curvPlans = MakeStandardCurvePlans();
    scene->System<RenderSystem>().SetBackend(backend.get());
  }
  void TearDown() override {
    // Reverse order of creation: the scene's render system was given a raw backend pointer, and
    // the backend's GL objects need the window's context while they are released.
    scene.reset();
    backend.reset();
    window.reset();
  }

  static std::shared_ptr<const Sprite> SpriteNamed(const char* name) {
    return *SpriteAtlas::Shared().Get(name);
  }

  // An element authored before it wakes, so its curves are baked from its shown look.
  template <class G>
  G* Element(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
             std::vector<AnimCurvPlan> plans) {
    GameObject* object = NewUiObject(name, parent);
    auto* rect = object->GetComponent<RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    // The object is put to sleep before its components are added, so SimpleAnim wakes in
    // SetActive(true) with its plans already assigned. An element with empty plans gets no
    // SimpleAnim and changes only with its parents.
    object->SetActive(false);
    G* graphic = object->AddComponent<G>();
    if (!plans.empty()) object->AddComponent<SimpleAnim>()->animCurvPlans = std::move(plans);
    object->SetActive(true);
    return graphic;
  }

  Pixel At(int x, int y) const {
    // Rows of kWidth pixels, four bytes each: (35, 300) starts at (300 * 270 + 35) * 4 = 324140.
    // The bytes are those of the last Capture, so one has to come first.
    const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  static Pixel Of(Color c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
  }
  // A channel difference of 6 still matches and 7 does not; one such channel is enough to reject.
  static bool Near(Pixel a, Pixel b) {
    for (int i = 0; i < 3; ++i)
      if (std::abs(a[static_cast<size_t>(i)] - b[static_cast<size_t>(i)]) > 6) return false;
    return true;
  }
  void Capture(int frame) {
    int w = 0, h = 0;
    pixels = backend->ReadPixels(nullptr, w, h);
    // At() steps rows by kWidth, so another width would read the wrong pixels. A failed ASSERT
    // leaves only Capture; the calling test goes on.
    ASSERT_EQ(w, kWidth);
    if (const char* dir = std::getenv("HS_SCREENSHOT_DIR")) {
      EXPECT_TRUE(SavePng(std::string(dir) + "/panel_pop_" + std::to_string(frame) + ".png", w, h, pixels));
    }
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<GlBackend> backend;
  std::unique_ptr<Scene> scene;
  std::vector<uint8_t> pixels;
};

TEST_F(UiAnimGlTest, PanelPopsIn) {
  GameObject* root = scene->CreateGameObject("HUD");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  Transform* hud = root->transform();
  auto* backdrop = Element<Image>("Backdrop", hud, {0.5f, 0.5f}, {0, 0}, {1080, 1920}, {});
  backdrop->sprite = SpriteNamed("gradient");
  backdrop->color = kBackdrop;

  GameObject* panel = MakeStandardPanel(hud, "Panel : LevelClear");
  Transform* page = panel->transform();
  // The card hangs under the shadow and has no plans of its own, so it is the shadow's scale that
  // makes it grow. Their offsets of -20 and +20 cancel at full size, leaving the card centred on
  // the page.
  auto* shadow = Element<Image>("Shadow", page, {0.5f, 0.5f}, {0, -20}, {1000, 860}, PopPlans(2.5f));
  shadow->sprite = SpriteNamed("shadow");
  shadow->type = Image::Type::Sliced;
  auto* card = Element<Image>("Card", shadow->transform(), {0.5f, 0.5f}, {0, 20}, {920, 780}, {});
  card->sprite = SpriteNamed("rounded");
  card->type = Image::Type::Sliced;
  card->color = kCard;
  auto* title = Element<Text>("Title", card->transform(), {0.5f, 1.f}, {0, -110}, {860, 120}, FadePlans(2.f));
  title->text = "LEVEL CLEAR!";
  title->fontSize = 96;
  title->alignment = TextAnchor::MiddleCenter;
  title->color = Color::Hex(0xe0962a);
  auto* coin = Element<Image>("Coin", card->transform(), {0.5f, 0.5f}, {-120, 10}, {150, 150}, PopPlans(2.f));
  coin->sprite = SpriteNamed("coin");
  auto* reward =
      Element<Text>("Reward", card->transform(), {0.5f, 0.5f}, {115, 10}, {300, 150}, FadePlans(2.f));
  reward->text = "+50";
  reward->fontSize = 100;
  reward->alignment = TextAnchor::MiddleLeft;
  reward->color = Color::Hex(0x3a2a20);
  auto* next = Element<Image>("Next", card->transform(), {0.5f, 0.f}, {0, 150}, {520, 140}, PopPlans(1.8f));
  next->sprite = SpriteNamed("rounded");
  next->type = Image::Type::Sliced;
  next->color = Color::Hex(0x59b36b);
  auto* label = Element<Text>("Label", next->transform(), {0.5f, 0.5f}, {0, 0}, {400, 110}, {});
  label->text = "NEXT";
  label->fontSize = 64;
  label->alignment = TextAnchor::MiddleCenter;
  label->raycastTarget = false;

  scene->Step(kDt);
  panel->GetComponent<SimpleAnimParent>()->SetAnimAllChildren(true);
  // Called on the spot: step, capture, then read, so the pixel is from the first frame after the
  // animation is started.
  const Pixel backdropAtCentre = [&] {
    scene->Step(kDt);
    Capture(1);
    return At(kWidth / 2, kHeight / 2 + 60);
  }();
  EXPECT_FALSE(Near(backdropAtCentre, Of(kCard))) << "the card starts from nothing";
  // A point near the card's left edge, covered only once the card has grown most of the way.
  const int edgeX = kWidth / 2 - 100, edgeY = kHeight / 2 + 60;
  // Forty frames are about 0.67 s, longer than the slowest pop, 1 / 1.8 = 0.56 s. Only a captured
  // frame refreshes the pixels, so the checks after the loop read frame 40.
  for (int frame = 2; frame <= 40; ++frame) {
    scene->Step(kDt);
    if (frame == 6 || frame == 12 || frame == 40) Capture(frame);
    if (frame == 6) { EXPECT_FALSE(Near(At(edgeX, edgeY), Of(kCard))) << "still growing at frame 6"; }
  }
  EXPECT_TRUE(Near(At(kWidth / 2, edgeY), Of(kCard))) << "the card stands at the centre";
  // edgeX is 100 pixels left of the centre and half the card is 115, so the point is covered once
  // the scale passes about 0.87.
  EXPECT_TRUE(Near(At(edgeX, edgeY), Of(kCard))) << "and reaches its full size";
  // The shadow's pop lasts 0.4 s, or 24 frames, so by frame 40 it must have stopped, at the
  // curve's last value and not at its 1.08 peak.
  EXPECT_FALSE(shadow->GetComponent<SimpleAnim>()->isAnimChanging);
  EXPECT_FLOAT_EQ(shadow->transform()->localScale().x, 1.f);
}

}  // namespace
}  // namespace hs
