// Per-frame canvas costs on a HUD-sized layout (draw list, hit test), text layout, and the
// one-off sprite atlas build at start.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectMask2D.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/SpriteAtlas.h"
#include "engine/canvas/Text.h"
#include "engine/render/Screen.h"

namespace hs {
namespace {

// The name must be one the shared atlas holds, since the lookup's result is dereferenced at once.
std::shared_ptr<const Sprite> SpriteNamed(const char* name) { return *SpriteAtlas::Shared().Get(name); }

Image* AddImage(Transform* parent, const char* sprite, Vector2 position, Vector2 size) {
  GameObject* object = NewUiObject("Image", parent);
  auto* rt = object->GetComponent<RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  auto* image = object->AddComponent<Image>();
  image->sprite = SpriteNamed(sprite);
  return image;
}

// A HUD: two labels, a gauge, and a masked strip of `buttons` item buttons, each a framed
// picture with a lock, a coin and a price.
struct Hud {
  // Builds the whole tree before any timing. Each button adds three images and one text, so 8
  // buttons give 32 elements and 32 give 128, besides the labels, gauge and viewport.
  explicit Hud(int buttons) {
    Screen::SetSize(540, 960);
    GameObject* root = scene.CreateGameObject("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    for (const char* caption : {"LEVEL 12", "1250"}) {
      auto* text = NewUiObject("Label", root->transform())->AddComponent<Text>();
      text->text = caption;
      text->fontSize = 64;
      text->rectTransform()->SetSizeDelta({400, 100});
    }
    Image* gauge = AddImage(root->transform(), "rounded", {0, 600}, {800, 60});
    gauge->type = Image::Type::Filled;
    gauge->fillAmount = 0.6f;
    Image* viewport = AddImage(root->transform(), "rounded", {0, -700}, {1000, 300});
    viewport->gameObject()->AddComponent<RectMask2D>();
    GameObject* strip = NewUiObject("Strip", viewport->transform());
    // The strip has to exist first, because the scroll rect takes its RectTransform as content.
    viewport->gameObject()->AddComponent<ScrollRect>()->content = strip->GetComponent<RectTransform>();
    for (int i = 0; i < buttons; ++i) {
      // Frames 200 wide stand 220 apart: 8 of them span 7 * 220 + 200 = 1740 units against a
      // viewport 1000 wide, so part of the strip always lies outside the mask. The lock, coin and
      // price are children of the frame, so their positions are relative to it.
      Image* frame = AddImage(strip->transform(), "rounded", {-400 + 220 * i, 0}, {200, 260});
      frame->type = Image::Type::Sliced;
      AddImage(frame->transform(), "lock", {0, 20}, {96, 96});
      AddImage(frame->transform(), "coin", {-50, -90}, {48, 48});
      auto* price = NewUiObject("Price", frame->transform())->AddComponent<Text>();
      price->text = std::to_string(100 * (i + 1));
      price->fontSize = 40;
      price->rectTransform()->SetSizeDelta({120, 50});
      price->rectTransform()->SetAnchoredPosition({30, -90});
    }
    // Runs the scene's first frame here, which keeps it out of the measured loops.
    scene.Step(1.f / 60.f);
  }
  // Owns the objects and systems, so a CanvasSystem reference taken from it must not outlive the
  // Hud.
  Scene scene;
};

// The scene isn't stepped between iterations, so each one builds its list from the same unchanged
// layout.
void BM_BuildDrawList(benchmark::State& state) {
  Hud hud(static_cast<int>(state.range(0)));
  CanvasSystem& canvases = hud.scene.System<CanvasSystem>();
  size_t vertices = 0;
  for (auto _ : state) {
    ScreenDrawList list = canvases.BuildDrawList();
    // Starting again from zero makes the counter the size of one list, not a sum over the
    // iterations.
    vertices = 0;
    for (const ScreenDrawCommand& command : list.commands) vertices += command.vertices.size();
    benchmark::DoNotOptimize(list);
  }
  state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_BuildDrawList)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

// The point stays the same for both button counts, so their times differ by the size of the layout
// and not by where the finger is.
void BM_RaycastAll(benchmark::State& state) {
  Hud hud(static_cast<int>(state.range(0)));
  CanvasSystem& canvases = hud.scene.System<CanvasSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(canvases.RaycastAll({200, 130}));
}
BENCHMARK(BM_RaycastAll)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_LayoutText(benchmark::State& state) {
  // 65 characters in a box 500 wide leave under 8 units each at size 40, too little for a single
  // line.
  const std::string text = "Unlock this blade for the current level by watching a short video";
  for (auto _ : state)
    benchmark::DoNotOptimize(
        LayoutText(Font::DefaultText(), text, {.fontSize = 40}, Rect{{0, 0}, {500, 400}}));
}
BENCHMARK(BM_LayoutText)->Unit(benchmark::kMicrosecond);

// Calls Build directly instead of taking the shared atlas that the Hud's sprites come from, so the
// build itself is what each iteration times.
void BM_BuildSpriteAtlas(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SpriteAtlas::Build());
}
BENCHMARK(BM_BuildSpriteAtlas)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hs
