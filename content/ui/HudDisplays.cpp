/*
 * Builds the displays on the HUD canvas and hands them to the UIManager: the step bar, the level
 * slots, three gauges, the compliments, the advert strip and the flash, with the order card built
 * by a call in between. BuildHudDisplays drives it and needs the HUD root, the level-progress bar
 * with its slots and the UIManager to exist. Displays that belong to one scene or step are also
 * put in the build's object lists for it. Creation order matters, because later siblings are drawn
 * over earlier ones; the strip and the black panel are moved to their places explicitly.
 */
#include "content/ui/HudDisplays.h"

#include <string>

#include "content/common/SceneBuild.h"
#include "content/ui/HudSprites.h"
#include "content/ui/IconGlyphs.h"
#include "content/ui/OrderCardBuild.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScreenFill.h"
#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "game/anim/SimpleAnim.h"
#include "game/anim/StaticMethod.h"
#include "game/ui/ComplimentManager.h"
#include "game/ui/LevelProgressBar.h"
#include "game/ui/SimpleGaugeBar.h"
#include "game/ui/SimpleProgressBar.h"
#include "game/ui/UIManager.h"

namespace hs::content {
namespace {

constexpr Color kCream = Color::Hex(0xfff3dc);
constexpr Color kPanel = Color::Hex(0x2a1c16, 0.85f);
constexpr Color kEmber = Color::Hex(0xf08a24);
constexpr Vector2 kTop(0.5f, 1.f), kCentre(0.5f, 0.5f);

using Situation = AnimCurv_SituationEnum;
using Thing = AnimCurv_ControlThingEnum;

// Sets the situation and the curves and leaves the other fields at their defaults; the compliment
// sets its looping count on the result.
AnimCurvPlan Plan(Situation situation, std::vector<AnimCurvInfo> curves) {
  AnimCurvPlan plan;
  plan.animCurv_situationEnum = situation;
  plan.animCurvInfos = std::move(curves);
  return plan;
}

// Grows in with a small overshoot in `seconds`, shrinks away twice as fast.
std::vector<AnimCurvPlan> PopPlans(float seconds) {
  // The curves run over 0 to 1, and the last number of an entry is the speed at which they are
  // run. With 0.35 seconds, On runs at about 2.86 per second and Off at about 5.71, so hiding
  // takes 0.175 s. Growth peaks at 1.08 after 70% of the time. `seconds` is a divisor and must not
  // be zero.
  const AnimationCurve grow({{0.f, 0.f, 0.f, 3.f}, {0.7f, 1.08f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}});
  return {
      Plan(Situation::On, {{Thing::LocalScale, grow, 0.f, 1.f / seconds}}),
      Plan(Situation::Off, {{Thing::LocalScale, AnimationCurve::Linear(0, 1, 1, 0), 0.f, 2.f / seconds}})};
}

// The element wakes with its plans in place, so it bakes them and rests hidden.
SimpleAnim* AddAnim(GameObject* element, std::vector<AnimCurvPlan> plans) {
  // Switched off first because adding the component to an active element would wake it with an
  // empty plan list.
  element->SetActive(false);
  auto* anim = element->AddComponent<SimpleAnim>();
  anim->animCurvPlans = std::move(plans);
  element->SetActive(true);
  return anim;
}

// A coloured rectangle centred on its parent. Raycasts are off, so that a display does not catch
// clicks meant for what lies below it.
Image* Plain(const char* name, Transform* parent, Vector2 position, Vector2 size, Color color) {
  Image* image = UiImage(name, parent, "white", kCentre, position, size, color);
  image->raycastTarget = false;
  return image;
}

// Goes through Plain and then swaps the white sprite for the given one, so pictures ignore clicks
// too. The colour tints the sprite; the default white leaves it as drawn.
Image* Picture(const char* name, Transform* parent, std::shared_ptr<const Sprite> sprite, Vector2 position,
               Vector2 size, Color color = Color::White()) {
  Image* image = Plain(name, parent, position, size, color);
  image->sprite = std::move(sprite);
  return image;
}

// Makes the bar and the pattern for its icons. The three discs and their scales are the looks a
// step can have: ahead, now and done, with the current one enlarged to 1.2 and the others reduced
// to 0.85.
SimpleProgressBar* BuildStepBar(Transform* hud, Transform* templates) {
  RectTransform* root = UiElement("Step Bar", hud, kTop, {0, -300}, {900, 140});
  auto* bar = root->gameObject()->AddComponent<SimpleProgressBar>();
  // The upper end equals the background's width of 900 below; keep the two in step.
  bar->widthRange = {420.f, 900.f};
  bar->iconScale_notClearedYet = 0.85f;
  bar->iconScale_cleared = 0.85f;
  bar->iconScale_target = 1.2f;
  bar->spr_notClearedYet =
      HudSprites::StatusDisc("step_ahead", Color::Hex(0x4a3428), Color::Hex(0xc8a880), false);
  bar->spr_target = HudSprites::StatusDisc("step_now", kEmber, Color::Hex(0xffd76a), true);
  bar->spr_cleared = HudSprites::StatusDisc("step_done", Color::Hex(0x4f9e5c), kCream, false);

  Image* background =
      UiImage("Background", root->transform(), "rounded", kCentre, {0, 0}, {900, 130}, kPanel);
  background->raycastTarget = false;
  bar->background = AddAnim(background->gameObject(), PopPlans(0.35f));
  // Has alpha 0 and serves as the icons' parent. It is a sibling of the background and not its
  // child, so the background's pop does not scale the icons.
  bar->iconsParent = Plain("Icons", root->transform(), {0, 0}, {900, 130}, Color(1, 1, 1, 0));

  // The icon template waits under the inactive templates root; its copies wake under the bar.
  RectTransform* icon = UiElement("Step Icon", templates, kCentre, {0, 0}, {100, 100});
  auto* iconComponent = icon->gameObject()->AddComponent<SimpleProgressBarIcon>();
  iconComponent->backgroundImg =
      Picture("Background", icon->transform(), bar->spr_notClearedYet, {0, 0}, {100, 100});
  iconComponent->iconImg = Plain("Step", icon->transform(), {0, 0}, {56, 56}, kCream);
  // Sits at the disc's lower right corner and reaches 56 units from the centre, 6 past the disc's
  // edge. It is made last, so it lies over the step picture.
  iconComponent->checkImg =
      Picture("Check", icon->transform(), HudSprites::CheckBadge(), {34, -34}, {44, 44});
  bar->progressBarIconTemplate = iconComponent;
  return bar;  // each step's icon comes with its plan (the stage build)
}

// The cycle's slots in a row: each slot's disc shows done, to come or current, special slots carry
// a star and bonus slots a diamond, the others their number; gift-box slots wear a gift badge.
void BuildLevelSlots(LevelProgressBar& bar) {
  // Reads the slots from the bar's own plans, so these must be loaded before this runs. It writes
  // each slot's images back into its plan, where the bar can find them to change the look.
  bar.spr_completedAlready = HudSprites::StatusDisc("slot_done", Color::Hex(0x4f9e5c), kCream, false);
  bar.spr_notCompletedAlready =
      HudSprites::StatusDisc("slot_ahead", Color::Hex(0x4a3428), Color::Hex(0xc8a880), false);
  bar.spr_nowTarget = HudSprites::StatusDisc("slot_now", kEmber, Color::Hex(0xffd76a), true);
  bar.spr_markCompletedAlready = HudSprites::StatusDisc("mark_done", Color::Hex(0x4f9e5c), kCream, false);
  bar.spr_markNotCompletedYet = HudSprites::StatusDisc("mark_ahead", Color::Hex(0x8a5a3a), kCream, false);

  auto* rect = bar.GetComponent<RectTransform>();
  // BuildHud makes the bar as a plain game object, so the rect may still have to be added here.
  if (!rect) rect = bar.gameObject()->AddComponent<RectTransform>();
  rect->SetAnchors(kTop, kTop);
  rect->SetSizeDelta({1000, 200});
  rect->SetAnchoredPosition({0, -330});
  Transform* row = bar.transform();
  const int n = bar.SlotCount();
  // The discs are 92 wide, which leaves 4 units between neighbours. Ten slots take 9 x 96 + 92 =
  // 956 of the row's 1000 units; eleven would need 1052.
  constexpr float kStep = 96.f;
  // Runs from the centre of the first disc to the centre of the last and is made before the discs,
  // so they cover it.
  Plain("Track", row, {0, 0}, {kStep * static_cast<float>(n - 1), 12}, Color::Hex(0x2a1c16, 0.8f));
  for (int i = 0; i < n; ++i) {
    LevelProgressPlan& slot = bar.levelProgressPlans[static_cast<size_t>(i)];
    // Centres the row on the bar: with five slots the discs stand at x = -192, -96, 0, 96 and 192.
    const Vector2 at((static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * kStep, 0.f);
    Image* disc = Picture("Slot", row, bar.spr_notCompletedAlready, at, {92, 92});
    slot.levelImg = disc;
    Transform* d = disc->transform();
    // The mark is a child of the disc, so it stays when the disc's sprite is changed. A type
    // without a case here would get a bare disc.
    switch (slot.levelType) {
      case LevelType::SpecialStage:
        Picture("Star", d, HudSprites::Glyph(IconGlyph::kStar), {0, 0}, {50, 50}, kCream);
        break;
      case LevelType::BonusStage:
        Picture("Diamond", d, HudSprites::Glyph(IconGlyph::kDiamond), {0, 0}, {48, 48}, Color::Hex(0xbfe8ff));
        break;
      case LevelType::StandardStage:
        // Indices start at 0, so the first slot reads 1. Special and bonus slots use up a number
        // as well, though they do not show it.
        UiText("Number", d, std::to_string(slot.index + 1), kCentre, {0, 0}, {80, 80}, 40,
               TextAnchor::MiddleCenter, kCream);
        break;
    }
    if (slot.useAfterPopUp_giftBox) {
      // The badge's lower edge, at 74 - 28 = 46, just meets the top of the 92-unit disc. Slots
      // without a gift box keep markBackground unset.
      Image* badge = Picture("Gift Mark", row, bar.spr_markNotCompletedYet, at + Vector2(0, 74), {56, 56});
      Picture("Gift", badge->transform(), HudSprites::Glyph(IconGlyph::kGift), {0, 0}, {32, 32}, kCream);
      slot.markBackground = badge;
    }
  }
}

// The frame common to the three gauges. All of them stand at the same place, so at most one should
// be visible at a time. The background is made first, so that what the callers add lies over it.
SimpleGaugeBar* BuildGauge(const char* name, Transform* hud) {
  RectTransform* root = UiElement(name, hud, kTop, {0, -470}, {720, 70});
  auto* gauge = root->gameObject()->AddComponent<SimpleGaugeBar>();
  gauge->useDynamicScale = true;
  gauge->background =
      UiImage("Background", root->transform(), "rounded_small", kCentre, {0, 0}, {720, 70}, kPanel);
  gauge->background->raycastTarget = false;
  return gauge;
}

// The carving progress: an ember fill that grows along the bar.
SimpleGaugeBar* BuildDrawingGauge(Transform* hud) {
  SimpleGaugeBar* gauge = BuildGauge("Drawing Gauge", hud);
  // Leaves 20 units of the 720 x 70 frame free at each end and 18 above and below.
  Image* fill = Plain("Fill", gauge->transform(), {0, 0}, {680, 34}, kEmber);
  fill->type = Image::Type::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  // Starts empty, so no full bar shows before the first value arrives.
  fill->fillAmount = 0.f;
  gauge->fillRect = fill;
  // The frame's left edge is at x = -360, so the 56-unit icon stands just outside it, from -418 to
  // -362.
  Picture("Laser", gauge->transform(), HudSprites::Glyph(IconGlyph::kBolt), {-390, 0}, {56, 56},
          Color::Hex(0xffd76a));
  return gauge;
}

// The mold's fill: molten metal that grows along the bar to full.
SimpleGaugeBar* BuildPouringGauge(Transform* hud) {
  SimpleGaugeBar* gauge = BuildGauge("Pouring Gauge", hud);
  // Same size and place as the fill and made before it, so it shows where the metal has not
  // reached yet.
  Plain("Empty", gauge->transform(), {0, 0}, {680, 34}, Color::Hex(0x4a3428));
  Image* fill = Plain("Fill", gauge->transform(), {0, 0}, {680, 34}, Color::Hex(0xff8a24));
  fill->type = Image::Type::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillAmount = 0.f;
  gauge->fillRect = fill;
  Picture("Drop", gauge->transform(), HudSprites::Glyph(IconGlyph::kTint), {-390, 0}, {56, 56},
          Color::Hex(0xffc85a));
  return gauge;
}

// The melting temperature: cold, the green band to hold, too hot; a marker shows where it stands.
SimpleGaugeBar* BuildMeltingGauge(Transform* hud) {
  // Has no fill: the coloured zones stay still and a knob moves along them.
  SimpleGaugeBar* gauge = BuildGauge("Melting Gauge", hud);
  Transform* g = gauge->transform();
  // Has alpha 0. It is the parent of the zones and also the length the knob is measured against,
  // so the zones must divide exactly this width.
  Image* scale = Plain("Scale", g, {0, 0}, {680, 34}, Color(1, 1, 1, 0));
  // The zones take 0.3, 0.35, 0.2 and 0.15 of the 680 units, which add up to 1. Each centre is the
  // left end, -340, plus the shares before it, plus half its own. The green band thus covers 0.65
  // to 0.85, from x = 102 to 238. When one share changes, the zones after it must move too.
  Plain("Cold", scale->transform(), {-340 + 0.3f * 680 * 0.5f, 0}, {0.3f * 680, 34}, Color::Hex(0x4a86c8));
  Plain("Warm", scale->transform(), {-340 + 0.3f * 680 + 0.35f * 680 * 0.5f, 0}, {0.35f * 680, 34},
        Color::Hex(0xe0a040));
  Plain("Band", scale->transform(), {-340 + 0.65f * 680 + 0.2f * 680 * 0.5f, 0}, {0.2f * 680, 34},
        Color::Hex(0x59b36b));
  Plain("Hot", scale->transform(), {-340 + 0.85f * 680 + 0.15f * 680 * 0.5f, 0}, {0.15f * 680, 34},
        Color::Hex(0xd0402a));
  gauge->usingKnob = true;
  gauge->knobStandardImg = scale;
  // Starts at the cold end of the scale, raised by 44 so that it points down at it.
  gauge->knob = Picture("Knob", g, HudSprites::Glyph(IconGlyph::kCaretDown), {-340, 44}, {60, 60}, kCream);
  Picture("Fire", g, HudSprites::Glyph(IconGlyph::kFire), {-390, 0}, {56, 56}, Color::Hex(0xff8a3a));
  return gauge;
}

// The compliment: the word pops in, holds, and fades out long before the copy is removed at 10 s.
GameObject* BuildComplimentTemplate(Transform* templates) {
  GameObject* root = NewUiObject("Compliment", templates);
  // The animation is on this child, so the root's own scale and rotation are left free for whoever
  // places the copy.
  GameObject* word = NewUiObject("Word", root->transform());
  auto* image = word->AddComponent<Image>();
  image->raycastTarget = false;
  // At a speed of 0.1 the curves last 10 seconds, so key times are tenths of that: the word peaks
  // at 1.15 after 0.25 s, settles at 0.4 s, stays opaque until 1.2 s and is gone by 1.6 s. From
  // then on alpha stays at 0 until the copy is removed.
  AnimCurvPlan after = Plan(
      Situation::After,
      {{Thing::LocalScale,
        AnimationCurve(
            {{0.f, 0.f, 0.f, 40.f}, {0.025f, 1.15f, 0.f, 0.f}, {0.04f, 1.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}}),
        0.f, 0.1f},
       {Thing::Alpha,
        AnimationCurve(
            {{0.f, 1.f, 0.f, 0.f}, {0.12f, 1.f, 0.f, 0.f}, {0.16f, 0.f, 0.f, 0.f}, {1.f, 0.f, 0.f, 0.f}}),
        0.f, 0.1f}});
  after.loopingCount = 1;
  // Added directly and not through AddAnim: the templates root is inactive, so the component does
  // not wake before its plans are set.
  auto* anim = word->AddComponent<SimpleAnim>();
  anim->animCurvPlans = {after};
  return root;
}

}  // namespace

// Asserts that the HUD exists, since a wrong builder order is a programming error. A failure of
// the order card is returned to the caller instead.
Result<void> BuildHudDisplays(GameBuild& build) {
  HS_ASSERT(build.hudRoot && build.levelProgressBar, "the HUD's builder runs first");
  UIManager* ui = UIManager::Instance();
  HS_ASSERT(ui, "the HUD's builder makes the UIManager");
  Transform* hud = build.hudRoot->transform();

  ui->stepProgressBar = BuildStepBar(hud, build.templates);
  BuildLevelSlots(*build.levelProgressBar);
  ui->levelProgressBar = build.levelProgressBar;
  // Joins the StageSelect panel in that scene's list, so the slots are shown and hidden with it.
  build.sceneObjects[SceneName::StageSelect].push_back(build.levelProgressBar->gameObject());

  ui->drawingGaugeBar = BuildDrawingGauge(hud);
  ui->meltingGaugeBar = BuildMeltingGauge(hud);
  build.stepObjects[StepName::Carving].push_back(ui->drawingGaugeBar->gameObject());
  build.stepObjects[StepName::Melting].push_back(ui->meltingGaugeBar->gameObject());
  ui->pouringGaugeBar = BuildPouringGauge(hud);
  build.stepObjects[StepName::Pouring].push_back(ui->pouringGaugeBar->gameObject());
  // All three start hidden, after being entered in their steps' lists; otherwise they would lie on
  // top of each other before the first step.
  ui->drawingGaugeBar->gameObject()->SetActive(false);
  ui->meltingGaugeBar->gameObject()->SetActive(false);
  ui->pouringGaugeBar->gameObject()->SetActive(false);
  // On an error the function stops here, before the compliments, the advert strip and the flash
  // are made.
  if (Result<void> card = BuildOrderCard(build); !card) return card;

  ui->complimentTemplate = BuildComplimentTemplate(build.templates);
  ui->complimentSpawnTr = UiElement("Compliments", hud, kCentre, {0, 360}, {10, 10})->transform();
  auto* compliments =
      build.scene.CreateGameObject("ComplimentManager", build.managers)->AddComponent<ComplimentManager>();
  compliments->randomDegree = {4.f, 12.f};
  // Walks the enum from 0 up to its count, so its values must be consecutive and start at 0. A new
  // name gets its plan here without further changes, but needs a word picture from HudSprites.
  for (int c = 0; c < StaticMethod::EnumCount<ComplimentTypeName>(); ++c) {
    const auto name = static_cast<ComplimentTypeName>(c);
    compliments->complimentPlans.push_back({name, HudSprites::ComplimentWord(name)});
  }

  RectTransform* banner = NewUiObject("Ad Banner", hud)->GetComponent<RectTransform>();
  // Anchored to both bottom corners, so a width of 0 in the size means the parent's full width.
  // With the pivot on the lower edge, the 200 units of height extend upwards.
  banner->SetAnchors({0.f, 0.f}, {1.f, 0.f});
  banner->SetPivot({0.5f, 0.f});
  banner->SetSizeDelta({0.f, 200.f});
  banner->SetAnchoredPosition({0.f, 0.f});
  Image* strip = banner->gameObject()->AddComponent<Image>();
  strip->color = Color::Hex(0x140c08, 0.35f);
  strip->raycastTarget = false;
  banner->gameObject()->AddComponent<ScreenFill>()->fillHeight = false;  // the window's width
  // Under every panel: drawn over them, its edge cut across the mission pop-up's button.
  banner->transform()->SetAsFirstSibling();
  ui->adBannerPanel = strip;

  // Over the displays, under the black panel.
  RectTransform* flash = UiStretched("Flash", hud);
  Image* white = flash->gameObject()->AddComponent<Image>();
  // The flash covers the whole screen, also while it is clear, and would otherwise swallow the
  // clicks for everything below it.
  white->raycastTarget = false;
  flash->gameObject()->AddComponent<ScreenFill>();
  // At a speed of 2.5 the flash lasts 0.4 s: alpha climbs to 0.9 in the first 0.06 s and then
  // falls back to 0. It ends clear by itself, so there is no Off plan.
  ui->flashPanel =
      AddAnim(flash->gameObject(),
              {Plan(Situation::On,
                    {{Thing::Alpha,
                      AnimationCurve({{0.f, 0.f, 0.f, 0.f}, {0.15f, 0.9f, 0.f, 0.f}, {1.f, 0.f, 0.f, 0.f}}),
                      0.f, 2.5f}})});
  // BuildHud made the black panel before these displays, so they now lie over it; this puts it
  // back on top.
  if (Image* black = ui->blackPanel.Get()) black->transform()->SetAsLastSibling();
  return {};
}

}  // namespace hs::content
