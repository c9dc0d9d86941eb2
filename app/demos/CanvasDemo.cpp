/*
 * Builds a game-like HUD and a small lit 3D backdrop, then runs them in a window, or steps them
 * without one and prints the size of the final draw list. BuildHud creates the widgets and hands
 * the driver references to those that change later. From then on the driver moves the gauges by
 * the clock, while a click on an item goes from its Button through ItemClick to OnItemClicked,
 * which sells, selects or refuses. Per-item state sits in parallel vectors that share the index of
 * kItems, so the build loop must append to each of them once per item. The repeating dimming and
 * the Next button both work the one black panel through Fade.
 */
#include "app/demos/CanvasDemo.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/Registry.h"
#include "app/WindowedRunner.h"
#include "content/common/SceneBuild.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectMask2D.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/SpriteAtlas.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/WorldText.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace hs {
namespace {

constexpr Color kGold = Color::Hex(0xffc93c);
constexpr Color kPanel = Color::Hex(0x2a1c16, 0.85f);
constexpr Color kCream = Color::Hex(0xfff3dc);

// One shop entry as built into the strip. A locked item is shown as LOCKED whatever its price, and
// its driver price is stored as 0.
struct Item {
  const char* name;
  const char* icon;
  Color tint;
  int price;  // 0: owned
  bool locked;
};
// The order here sets both the place in the strip and the index used by the driver's vectors. The
// strip's width in BuildHud is written for eight entries, and DemoScript's purchase looks for the
// name "Tide", so changes here must be carried there.
constexpr Item kItems[] = {
    {"Ember", "star", Color::Hex(0xff8a3d), 0, false},  {"Frost", "gift", Color::Hex(0x7ec8ff), 150, false},
    {"Grove", "key", Color::Hex(0x8fd46b), 300, false}, {"Dusk", "cog", Color::Hex(0xc79bff), 450, false},
    {"Crown", "star", Color::Hex(0xffd84a), 0, true},   {"Tide", "gift", Color::Hex(0x5fe0d0), 800, false},
    {"Ash", "key", Color::Hex(0xb0b0b0), 1200, false},  {"Dawn", "play", Color::Hex(0xffa8c8), 2000, false},
};

// The demo's game logic: coins, selection, the gauges and the black panel.
class CanvasDemoDriver final : public ComponentT<CanvasDemoDriver> {
 public:
  // Must match the "1250" that BuildHud writes into the coin label, because the label is only
  // rewritten after a purchase. Coins are never added, so Dawn at 2000 stays out of reach.
  int coins = 1250;
  Ref<Text> coinText;
  Ref<Image> gaugeFill;
  Ref<RectTransform> knob;
  Ref<Image> radial;
  Ref<Text> radialText;
  Ref<Image> blackPanel;
  // checks, prices, priceCoins and itemPrices are indexed alike, one entry per item. Locked and
  // owned items still take a place in each, or later items would change the wrong label.
  std::vector<Ref<Image>> checks;
  std::vector<Ref<Text>> prices;
  std::vector<Ref<GameObject>> priceCoins;  // empty entries for items without a price
  // What a click still has to pay. It drops to 0 once bought, so a second click on the same item
  // only selects it.
  std::vector<int> itemPrices;

  // Covers the reference fields only; coins and itemPrices are plain numbers and have nothing to
  // visit.
  void VisitRefs(RefVisitor& v) override {
    v(coinText, gaugeFill, knob, radial, radialText, blackPanel, checks, prices, priceCoins);
  }

  // Item 0, Ember, is owned from the start, so selecting it costs nothing. The check marks are all
  // built inactive, and this shows the first one.
  void Start() override {
    StartRoutine(BlackPanelLoop());
    Select(0);
  }

  void Update() override {
    const float t = static_cast<float>(Time::time());
    // Swings smoothly between 0 and 1, starting empty at t = 0, full after about 3.5 seconds and
    // empty again after about 7.
    const float fill = 0.5f - 0.5f * std::cos(t * 0.9f);
    if (Image* g = gaugeFill.Get()) g->fillAmount = fill;
    // The same fill drives the knob, from -380 to 380 along its track, so it stays near the end of
    // the 770-wide bar: at fill 0.5 it stands at 0, the middle.
    if (RectTransform* k = knob.Get()) k->SetAnchoredPosition({-380.f + 760.f * fill, 0.f});
    // A sawtooth that wraps every 5 seconds; t = 2 gives 0.4 and "40%". It stays below 1 and the
    // cast cuts off the fraction, so the label goes from 99% back to 0%.
    const float heat = std::fmod(t * 0.2f, 1.f);
    if (Image* r = radial.Get()) r->fillAmount = heat;
    if (Text* label = radialText.Get()) label->text = std::to_string(static_cast<int>(heat * 100.f)) + "%";
  }

  void OnItemClicked(size_t index) {
    // Buys when there is a price left, then selects. A refused purchase returns before Select, so
    // the earlier check mark stays. A price equal to the coins is accepted: with 1250 coins, Tide
    // at 800 leaves 450.
    if (itemPrices[index] > 0) {
      if (coins < itemPrices[index]) {
        Log::Debug("canvas demo: not enough coins for item ", index);
        return;
      }
      coins -= itemPrices[index];
      itemPrices[index] = 0;
      if (Text* price = prices[index].Get()) {
        price->text = "OWNED";
        // The price was built 18 units right of the middle to make room for its coin. With the
        // coin hidden, the text moves back to x 0 and keeps its height.
        price->rectTransform()->SetAnchoredPosition({0.f, price->rectTransform()->anchoredPosition().y});
      }
      if (GameObject* coin = priceCoins[index].Get()) coin->SetActive(false);
      if (Text* label = coinText.Get()) label->text = std::to_string(coins);
    }
    Select(index);
  }

  // Fades to full black; Fade then brings the picture back by itself, so nothing else has to be
  // started here.
  void OnNextClicked() { StartRoutine(Fade(1.f, 0.25f)); }

 private:
  // Shows one check mark and hides all the others in the same pass, so at most one item looks
  // selected.
  void Select(size_t index) {
    for (size_t i = 0; i < checks.size(); ++i)
      if (Image* check = checks[i].Get()) check->gameObject()->SetActive(i == index);
  }

  // The panel blocks the pointer while it fades, as the game's fade does.
  Routine Fade(float targetAlpha, float seconds) {
    // blackPanel has to be set before a fade runs, which BuildHud does at its end, and seconds
    // must be above 0 because the loop divides by it.
    Image* panel = blackPanel.Get();
    panel->raycastTarget = true;
    // Starts from whatever colour the panel has now and changes only the alpha goal, so a fade to
    // 0 after a dimming begins at 0.55 without a jump.
    const Color start = panel->color;
    Color target = start;
    target.a = targetAlpha;
    for (float elapsed = 0.f;; elapsed += Time::deltaTime()) {
      // Checked before the blend so the ratio never passes 1. The frame that overshoots leaves the
      // loop, and the exact target is set below instead.
      if (elapsed > seconds) break;
      panel->color = Color::Lerp(start, target, elapsed / seconds);
      co_await NextFrame();
    }
    panel->color = target;
    // Taps pass through again once the fade ends, even when the panel stays dimmed at 0.55.
    panel->raycastTarget = false;
    // Only a fade to near full black returns by itself, after a tenth of a second. The nested call
    // aims at 0, so it does not repeat; the loop's 0.55 stays under the limit and is brought back
    // by the loop.
    if (targetAlpha > 0.9f) {
      co_await WaitSeconds(0.1f);
      co_await Fade(0.f, 0.25f);
    }
  }

  // In from black at start, then a dimming every few seconds.
  Routine BlackPanelLoop() {
    co_await Fade(0.f, 1.f);
    for (;;) {
      co_await WaitSeconds(2.f);
      co_await Fade(0.55f, 0.6f);
      co_await WaitSeconds(1.2f);
      co_await Fade(0.f, 0.6f);
    }
  }
};

// A click on item i, remapped with copies of the strip.
class ItemClick final : public ComponentT<ItemClick> {
 public:
  // The click handler takes no argument, so each unlocked item carries its own component holding
  // its index.
  Ref<CanvasDemoDriver> driver;
  size_t index = 0;
  void OnClick() {
    if (CanvasDemoDriver* d = driver.Get()) d->OnItemClicked(index);
  }
  void VisitRefs(RefVisitor& v) override { v(driver); }
};

// For automated runs (--frames): drags the strip and taps two items through real pointer
// events, at positions read from the live layout, so screenshots show scrolling and a purchase.
class DemoScript final : public ComponentT<DemoScript> {
 public:
  Ref<RectTransform> viewport;
  Ref<RectTransform> lockedItem;
  Ref<RectTransform> boughtItem;
  void VisitRefs(RefVisitor& v) override { v(viewport, lockedItem, boughtItem); }

  void Update() override {
    // Each event is tied to an exact frame number and so is pushed once. The purchase ends on
    // frame 161, so shorter runs stop before it.
    const uint64_t frame = Time::frameCount();
    InputState& input = scene()->input();
    const RectTransform* view = viewport.Get();
    if (!view) return;
    const Rect strip = view->screenRect();
    // The finger goes from 80% to 15% of the viewport's width. Crown and Tide are placed at x 1150
    // and 1400 in a viewport 1000 wide, so the drag has to come before the taps.
    const Vector2 from(strip.min.x + strip.width() * 0.8f, strip.center().y);
    const Vector2 to(strip.min.x + strip.width() * 0.15f, strip.center().y);
    if (frame == 100) input.Push({InputEvent::Kind::PointerDown, from});
    // Twelve even moves: frame 106 is halfway, at 47.5% of the width, and frame 112 reaches the
    // end point, where the release follows.
    if (frame > 100 && frame <= 112)
      input.Push(
          {InputEvent::Kind::PointerMove, from + (to - from) * (static_cast<float>(frame - 100) / 12.f)});
    if (frame == 113) input.Push({InputEvent::Kind::PointerUp, to});
    // Changes over at frame 150, between the two taps, so a press and its release land on the same
    // item.
    const RectTransform* target = frame < 150 ? lockedItem.Get() : boughtItem.Get();
    if (target && (frame == 140 || frame == 160))
      input.Push({InputEvent::Kind::PointerDown, target->screenRect().center()});
    if (target && (frame == 141 || frame == 161))
      input.Push({InputEvent::Kind::PointerUp, target->screenRect().center()});
  }
};

void BuildBackdrop(Scene& scene) {
  GameObject* camObject = scene.CreateGameObject("Main Camera");
  camObject->transform()->SetPosition({0.f, 3.2f, -6.5f});
  camObject->transform()->LookAt({0.f, 1.2f, 0.f});
  auto* camera = camObject->AddComponent<Camera>();
  camera->fieldOfView = 50.f;
  camera->backgroundColor = Color::Hex(0x3b2a22);
  GameObject* sun = scene.CreateGameObject("Light");
  sun->transform()->SetRotation(LookRotation({0.4f, -0.8f, 0.5f}));
  sun->AddComponent<Light>()->intensity = 1.1f;
  // Every box gets a material of its own, so its colour does not touch the others.
  auto addBox = [&](const char* name, Vector3 size, Vector3 position, uint32_t colour) {
    GameObject* box = scene.CreateGameObject(name);
    box->transform()->SetPosition(position);
    box->AddComponent<MeshFilter>()->SetSharedMesh(MeshPrimitives::Cube(size));
    auto material = Material::Create(ShaderKind::Toon, name);
    material->SetColor("_MainColor", Color::Hex(colour));
    box->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
  };
  // The table's top lies at y 0 (-0.2 plus half of 0.4), and the anvil, 0.9 high and centred at
  // 0.45, stands right on it.
  addBox("table", {6.f, 0.4f, 5.f}, {0.f, -0.2f, 0.5f}, 0x6b4630);
  addBox("anvil", {1.8f, 0.9f, 0.8f}, {0.f, 0.45f, 0.f}, 0x555a62);
  addBox("board", {1.4f, 2.0f, 0.1f}, {1.5f, 1.6f, 2.5f}, 0x4a3020);
  GameObject* score = scene.CreateGameObject("score labels");
  // The board's near face is at z 2.45 (2.5 less half of 0.1). The label sits 0.01 in front of it,
  // towards the camera, so the two do not share a plane.
  score->transform()->SetPosition({1.5f, 1.6f, 2.44f});
  auto* label = score->AddComponent<WorldText>();
  label->text = "x20\nx19\nx18";
  label->characterSize = 0.36f;
  label->color = kCream;
}

void BuildHud(Scene& scene, bool scripted) {
  GameObject* root = scene.CreateGameObject("HUD");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  Transform* hud = root->transform();
  auto* driver = scene.CreateGameObject("demo driver")->AddComponent<CanvasDemoDriver>();
  // Stays null in unscripted runs, so each later use of it is guarded.
  DemoScript* script = scripted ? scene.CreateGameObject("demo script")->AddComponent<DemoScript>() : nullptr;
  const Vector2 top(0.5f, 1.f), topLeft(0.f, 1.f), topRight(1.f, 1.f), bottom(0.5f, 0.f), centre(0.5f, 0.5f);

  // Top bar: settings, level, coins.
  content::UiImage("settings", hud, "circle", topLeft, {90, -110}, {110, 110}, kPanel);
  content::UiImage("cog", hud, "cog", topLeft, {90, -110}, {70, 70}, kCream);
  content::UiText("level", hud, "LEVEL 12", top, {-60, -110}, {440, 110}, 66, TextAnchor::MiddleCenter);
  content::UiImage("coin panel", hud, "rounded", topRight, {-170, -110}, {280, 96}, kPanel);
  content::UiImage("coin", hud, "coin", topRight, {-270, -110}, {80, 80});
  driver->coinText = content::UiText("coins", hud, "1250", topRight, {-150, -110}, {180, 90}, 56,
                                     TextAnchor::MiddleRight, kGold);

  // Step bar: cleared, current and coming steps.
  const char* stepIcons[] = {"check", "check", "star", "lock", "lock"};
  for (int i = 0; i < 5; ++i) {
    const bool cleared = i < 2, current = i == 2;
    const float size = current ? 118.f : 96.f;
    // Spaces the steps 160 apart from -320 to 320, which puts the larger current step, i = 2, in
    // the middle.
    const Vector2 at(-320.f + 160.f * static_cast<float>(i), -250.f);
    content::UiImage("step", hud, "circle", top, at, {size, size},
                     cleared   ? Color::Hex(0x59b36b)
                     : current ? Color::Hex(0xf0a030)
                               : Color::Hex(0x2a1c16, 0.8f));
    content::UiImage("step ring", hud, "ring", top, at, {size, size}, kCream);
    content::UiImage("step icon", hud, stepIcons[i], top, at, {size * 0.5f, size * 0.5f}, kCream);
  }

  // A horizontal gauge with a knob, and a radial one with its percentage.
  content::UiImage("gauge back", hud, "rounded_small", top, {0, -380}, {800, 56}, kPanel);
  Image* fill = content::UiImage("gauge fill", hud, "white", top, {0, -380}, {770, 30}, Color::Hex(0xff6a2a));
  fill->type = Image::Type::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  driver->gaugeFill = fill;
  RectTransform* track = content::UiElement("knob track", hud, top, {0, -380}, {780, 56});
  Image* knob = content::UiImage("knob", track->transform(), "circle", centre, {0, 0}, {72, 72}, kCream);
  driver->knob = knob->rectTransform();
  content::UiImage("radial back", hud, "circle", topLeft, {130, -540}, {170, 170}, kPanel);
  Image* radial =
      content::UiImage("radial", hud, "circle", topLeft, {130, -540}, {150, 150}, Color::Hex(0xffb13b));
  radial->type = Image::Type::Filled;
  radial->fillMethod = FillMethod::Radial360;
  radial->fillOrigin = static_cast<int>(RadialOrigin::Top);
  driver->radial = radial;
  // Covers the middle of the 150-wide filled disc with a 104-wide one, leaving a ring 23 units
  // thick as the gauge.
  content::UiImage("radial hole", hud, "circle", topLeft, {130, -540}, {104, 104}, Color::Hex(0x2a1c16));
  driver->radialText = content::UiText("radial text", hud, "0%", topLeft, {130, -540}, {110, 60}, 36,
                                       TextAnchor::MiddleCenter);

  // The item strip: a masked, scrolling row of buttons over a dark backdrop.
  content::UiImage("strip shadow", hud, "shadow", bottom, {0, 460}, {1060, 480});
  Image* viewport = content::UiImage("item list", hud, "rounded", bottom, {0, 460}, {1000, 400}, kPanel);
  viewport->gameObject()->AddComponent<RectMask2D>();
  // Width for eight items 250 apart: 2040. The first frame's left edge is at 40 and the last one's
  // right edge at 2010, with gaps of 30 between frames.
  RectTransform* strip =
      content::UiElement("strip", viewport->transform(), {0.f, 0.5f}, {0, 0}, {40 + 250 * 8, 400});
  // With anchor and pivot both on the left edge, x 0 lines the strip up with the viewport's left
  // side and shows the first item.
  strip->SetPivot({0.f, 0.5f});
  strip->SetAnchoredPosition({0, 0});
  viewport->gameObject()->AddComponent<ScrollRect>()->content = strip;
  if (script) script->viewport = viewport->rectTransform();
  for (size_t i = 0; i < std::size(kItems); ++i) {
    const Item& item = kItems[i];
    const Vector2 at(150.f + 250.f * static_cast<float>(i), 10.f);
    Image* frame = content::UiImage(item.name, strip->transform(), "rounded", {0.f, 0.5f}, at, {220, 320},
                                    Color::Hex(0xf6e7cf));
    Transform* f = frame->transform();
    if (script && item.locked) script->lockedItem = frame->rectTransform();
    if (script && std::string_view(item.name) == "Tide") script->boughtItem = frame->rectTransform();
    content::UiImage("picture", f, "rounded_small", centre, {0, 40}, {170, 170}, item.tint);
    content::UiImage("icon", f, item.icon, centre, {0, 40}, {110, 110}, Color::White());
    content::UiText("name", f, item.name, centre, {0, -80}, {200, 50}, 38, TextAnchor::MiddleCenter,
                    Color::Hex(0x3a2a20));
    auto* button = frame->gameObject()->AddComponent<Button>();
    button->targetGraphic = frame;
    Image* check =
        content::UiImage("check", f, "circle", {1.f, 1.f}, {-28, -28}, {64, 64}, Color::Hex(0x59b36b));
    content::UiImage("tick", check->transform(), "check", centre, {0, 0}, {38, 38}, Color::White());
    check->gameObject()->SetActive(false);
    driver->checks.push_back(check);
    driver->itemPrices.push_back(item.locked ? 0 : item.price);
    // A locked item gets its label and an empty coin entry to keep the vectors in step, then skips
    // the rest. Without an ItemClick, it never reaches OnItemClicked.
    if (item.locked) {
      button->interactable = false;
      content::UiImage("lock shade", f, "rounded", centre, {0, 0}, {220, 320}, Color::Hex(0x000000, 0.45f));
      content::UiImage("lock", f, "lock", centre, {0, 40}, {100, 100}, kCream);
      driver->prices.push_back(content::UiText("price", f, "LOCKED", centre, {0, -128}, {200, 50}, 34,
                                               TextAnchor::MiddleCenter, kCream));
      driver->priceCoins.emplace_back();
      continue;
    }
    // An owned item has no coin picture; the null entry holds its place, and OnItemClicked checks
    // for it before hiding.
    driver->priceCoins.emplace_back(
        item.price > 0
            ? content::UiImage("price coin", f, "coin", centre, {-62, -128}, {44, 44})->gameObject()
            : nullptr);
    driver->prices.push_back(content::UiText(
        "price", f, item.price > 0 ? std::to_string(item.price) : "OWNED", centre,
        {item.price > 0 ? 18.f : 0.f, -128}, {150, 50}, 38, TextAnchor::MiddleCenter, Color::Hex(0x3a2a20)));
    auto* click = frame->gameObject()->AddComponent<ItemClick>();
    click->driver = driver;
    click->index = i;
    button->onClick.AddListener(click, &ItemClick::OnClick);
  }

  // Next, and the tutorial hand pointing at the strip.
  Image* next = content::UiImage("next", hud, "rounded", bottom, {0, 150}, {420, 130}, Color::Hex(0x59b36b));
  content::UiText("next label", next->transform(), "NEXT", centre, {-30, 0}, {240, 100}, 62,
                  TextAnchor::MiddleCenter);
  content::UiImage("next icon", next->transform(), "play", centre, {120, 0}, {56, 56}, Color::White());
  auto* nextButton = next->gameObject()->AddComponent<Button>();
  nextButton->targetGraphic = next;
  nextButton->onClick.AddListener(driver, &CanvasDemoDriver::OnNextClicked);
  Image* hand = content::UiImage("hand", hud, "hand", bottom, {400, 300}, {140, 140}, Color::White());
  // The hand overlaps the lower edge of the strip, so it must not catch the pointer meant for the
  // items.
  hand->raycastTarget = false;
  hand->transform()->SetLocalEulerAngles({0, 0, 20});
  content::UiText("hint", hud, "Drag the strip, tap an item to buy it with coins.", bottom, {0, 740},
                  {960, 120}, 40, TextAnchor::MiddleCenter, kCream);

  // The black panel over everything, faded by the driver.
  Image* black = content::UiImage("black panel", hud, "white", centre, {0, 0}, {0, 0}, Color::Black());
  // Anchors at opposite corners with no extra size stretch the panel over the whole canvas at any
  // screen size.
  black->rectTransform()->SetAnchors({0, 0}, {1, 1});
  black->rectTransform()->SetSizeDelta({0, 0});
  driver->blackPanel = black;
}

}  // namespace

void BuildCanvasDemo(Scene& scene, bool scripted) {
  BuildHud(scene, scripted);
  BuildBackdrop(scene);
}

namespace {

// Giving a frame count turns the scripted finger on, in a window or not. Headless without one runs
// 300 unscripted steps, 5 seconds at the default 1/60.
int RunCanvasDemo(const Options& options) {
  Scene scene;
  BuildCanvasDemo(scene, options.frames.has_value());
  if (!options.headless) return RunWindowed(scene, options);
  const int frames = options.frames.value_or(300);
  for (int i = 0; i < frames; ++i) scene.Step(options.fixedDt.value_or(1.f / 60.f));
  const ScreenDrawList list = scene.System<CanvasSystem>().BuildDrawList();
  size_t vertices = 0;
  for (const ScreenDrawCommand& command : list.commands) vertices += command.vertices.size();
  std::printf("canvas demo: %d frames headless, %zu draw commands, %zu vertices\n", frames,
              list.commands.size(), vertices);
  return 0;
}

const DemoRegistration kCanvasDemo("canvas", &RunCanvasDemo);

}  // namespace
}  // namespace hs
