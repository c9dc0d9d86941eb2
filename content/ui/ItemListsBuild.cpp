/*
 * Builds three selection lists from one recipe. BuildItemLists draws the shared card and badge
 * pictures into one atlas and queues its upload; then for SwordSet, Ore and BladeHandle it makes a
 * sheet with a scrolling strip and a Next button, plus a button template, and gives the UIManager
 * a plan that ties them together. The strips are left empty here, and the templates go under a
 * parent of their own. The HUD root and the UIManager must exist first, and each holder stays
 * inactive until its animations and references are set.
 */
#include "content/ui/ItemListsBuild.h"

#include <cmath>

#include "content/common/SceneBuild.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/RectMask2D.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/SpriteAtlas.h"
#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderPreparations.h"
#include "game/anim/SimpleAnim.h"
#include "game/anim/SimpleRotating.h"
#include "game/ui/ItemBtn.h"
#include "game/ui/ItemScrollView.h"
#include "game/ui/LockedFeedback.h"
#include "game/ui/UIManager.h"

namespace hs::content {
namespace {

constexpr Color kCream = Color::Hex(0xfff3dc);
constexpr Color kSheet = Color::Hex(0x2a1c16, 0.92f);
constexpr Color kGreen = Color::Hex(0x59b36b);
constexpr Vector2 kBottom(0.5f, 0.f), kTop(0.5f, 1.f), kCentre(0.5f, 0.5f), kLeft(0.f, 0.5f),
    kTopRight(1.f, 1.f);
// Both the card's size in canvas units and its picture's size in pixels. With buttons
// kItemBtnPadding = 260 apart, cards 240 wide leave gaps of 20.
constexpr Vector2 kFrameSize(240.f, 330.f);
constexpr float kNameStrip = 56.f;  // the bottom of a card, where its item's name stands in two lines
constexpr float kSheetHeight = 540.f;
constexpr float kSheetShownY = 24.f;
// The sheet's bottom edge when it is away: -540 - 40 = -580, which puts its top 40 units below the
// canvas.
constexpr float kSheetHiddenY = -kSheetHeight - 40.f;

// A rounded panel with a border and a top-to-bottom gradient; the colours live in the pixels, since
// the buttons set their badges' tint to white or grey.
PixelImage Panel(int width, int height, float radius, float border, Color edge, Color top, Color bottom) {
  // Two masks make the panel: the outer one gives the silhouette, and the inner one, smaller by
  // the border on each side, says where the face replaces the edge colour. A 196 x 64 badge with
  // border 4 and radius 30 gets an inner mask of 188 x 56 with radius 26, so both corners curve
  // round the same centre.
  PixelImage outer = ShapeRaster::RoundedRect(width, height, radius);
  const int inset = static_cast<int>(border);
  PixelImage inner = ShapeRaster::RoundedRect(width - 2 * inset, height - 2 * inset, radius - border);
  PixelImage out(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float coverage = outer.Get(x, y).a;
      const int ix = x - inset, iy = y - inset;
      const bool inInner = ix >= 0 && iy >= 0 && ix < inner.width && iy < inner.height;
      // In the border band the inner mask has no pixel to read, so the fill is 0 and the edge
      // colour stays.
      const float fill = inInner ? inner.Get(ix, iy).a : 0.f;
      // Row 0 is the bottom, and dividing by height - 1 lets the last row reach exactly 1. A
      // height of 1 would divide by zero.
      const float t = static_cast<float>(y) / static_cast<float>(height - 1);
      const Color face = Color::Lerp(bottom, top, t);
      Color c = Color::Lerp(edge, face, fill);
      // Alpha comes from the outer mask alone, so the seam between border and face blends two
      // colours without turning see-through.
      c.a = coverage;
      out.Set(x, y, c);
    }
  return out;
}

// The pictures shared by all three lists. They lie in one atlas, so the texture of any one of them
// stands for all four when it is queued for upload.
struct ListSprites {
  std::shared_ptr<const Sprite> frameNormal, frameUnique, badge, videoBadge;
};

ListSprites MakeListSprites() {
  const int w = static_cast<int>(kFrameSize.x), h = static_cast<int>(kFrameSize.y);
  // The drawing lambda copies its arguments, since it may run after this function has returned.
  auto panel = [](const char* name, int width, int height, float radius, float border, uint32_t edge,
                  uint32_t top, uint32_t bottom) {
    return SpriteAtlas::Source{name, width, height, [=] {
                                 return Panel(width, height, radius, border, Color::Hex(edge),
                                              Color::Hex(top), Color::Hex(bottom));
                               }};
  };
  std::vector<SpriteAtlas::Source> sources;
  sources.push_back(panel("frame_normal", w, h, 34.f, 7.f, 0x8a5a34, 0xf8ead2, 0xe2c59c));
  sources.push_back(panel("frame_unique", w, h, 34.f, 8.f, 0xffc93c, 0x8e6ad8, 0x4d3491));
  sources.push_back(panel("badge", 196, 64, 30.f, 4.f, 0x1d130e, 0x5a3a26, 0x3b261a));
  sources.push_back(panel("badge_video", 196, 64, 30.f, 4.f, 0x9a4d10, 0xffb347, 0xf08a24));
  Result<SpriteAtlas> atlas = SpriteAtlas::Pack(std::move(sources), 512, "item list sprites");
  // The sizes above are fixed, so a failure means that one of them or the atlas limit was changed.
  // The lookups below rely on a packed atlas.
  HS_ASSERT(atlas, "the item list sprites fit their atlas");
  // The sprites keep the texture alive.
  return {*atlas->Get("frame_normal"), *atlas->Get("frame_unique"), *atlas->Get("badge"),
          *atlas->Get("badge_video")};
}

AnimCurvInfo Curve(AnimCurv_ControlThingEnum thing, AnimationCurve curve, float speed) {
  return {thing, std::move(curve), 0.f, speed};
}

// A plan can hold several curves; the ones made here carry a single one, so On and Off each get a
// plan.
AnimCurvPlan Plan(AnimCurv_SituationEnum situation, AnimCurvInfo curve) {
  AnimCurvPlan plan;
  plan.animCurv_situationEnum = situation;
  plan.animCurvInfos = {std::move(curve)};
  return plan;
}

// Grows from nothing with a little overshoot, shrinks away quickly.
std::vector<AnimCurvPlan> PopPlans(float speed) {
  // The scale climbs from 0 to 1.12 at 0.7 of the curve and settles at 1. The Off curve starts at
  // that same 1, so nothing jumps when it follows, and it runs 1.5 times as fast: 5 in and 7.5 out
  // for the check mark.
  AnimationCurve grow({{0.f, 0.f, 0.f, 2.2f}, {0.7f, 1.12f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}});
  return {Plan(AnimCurv_SituationEnum::On, Curve(AnimCurv_ControlThingEnum::LocalScale, grow, speed)),
          Plan(AnimCurv_SituationEnum::Off, Curve(AnimCurv_ControlThingEnum::LocalScale,
                                                  AnimationCurve::EaseInOut(0, 1, 1, 0), speed * 1.5f))};
}

std::vector<AnimCurvPlan> SlidePlans() {
  using enum AnimCurv_ControlThingEnum;
  // On moves y from -580 to 24, and Off takes the same way back a little faster. These are
  // positions of the sheet's bottom edge, which holds only because BuildList sets the pivot there.
  return {Plan(AnimCurv_SituationEnum::On,
               Curve(PositionY, AnimationCurve::EaseInOut(0, kSheetHiddenY, 1, kSheetShownY), 3.f)),
          Plan(AnimCurv_SituationEnum::Off,
               Curve(PositionY, AnimationCurve::EaseInOut(0, kSheetShownY, 1, kSheetHiddenY), 3.5f))};
}

// The template every button of the list is copied from; it never runs itself.
GameObject* BuildBtnTemplate(ItemType type, Transform* templates, const ListSprites& sprites) {
  GameObject* root = NewUiObject(std::string("ItemBtn : ") + ToString(type), templates);
  auto* rt = root->GetComponent<RectTransform>();
  // Anchor and pivot are both at the middle left, so a button's x is its left edge, measured from
  // the left end of its parent.
  rt->SetAnchors(kLeft, kLeft);
  rt->SetPivot(kLeft);
  rt->SetSizeDelta(kFrameSize);
  auto* btn = root->AddComponent<ItemBtn>();
  btn->itemType = type;
  btn->sprite_normal = sprites.frameNormal;
  btn->sprite_unique = sprites.frameUnique;
  Image* frame = root->AddComponent<Image>();
  frame->sprite = sprites.frameNormal;
  btn->background = frame;
  auto* button = root->AddComponent<Button>();
  // The whole frame takes the tap. The pictures laid over it switch raycastTarget off, so they
  // don't catch it first.
  button->targetGraphic = frame;
  button->onClick.AddListener(btn, &ItemBtn::OnClickedBtn);
  Transform* t = root->transform();

  // Half the name strip lifts the centre to the middle of the area above the name, and 22 more
  // lift it further: 22 + 28 = 50. At the scale of 0.8 set below, the 256 picture covers about 205
  // units.
  Image* preview = UiImage("Preview", t, "white", kCentre, {0, 22 + kNameStrip / 2}, {256, 256});
  preview->raycastTarget = false;
  preview->transform()->SetLocalScale(Vector3(0.8f));  // the picture's empty margin overlaps the frame
  btn->previewImg = preview;

  // Stands 30 + 28 = 58 above the card's centre, the same spot as the locked note further down.
  // The icon is a child, so it shows and hides with the circle.
  Image* lock = UiImage("Lock", t, "circle", kCentre, {0, 30 + kNameStrip / 2}, {112, 112},
                        Color::Hex(0x1d130e, 0.72f));
  lock->raycastTarget = false;
  UiImage("Icon", lock->transform(), "lock", kCentre, {0, 4}, {64, 64}, kCream)->raycastTarget = false;
  btn->lockImg = lock;

  // Centred 34 in from both edges with a radius of 36, the mark juts 2 units out of the corner.
  Image* check = UiImage("Check", t, "circle", kTopRight, {-34, -34}, {72, 72}, kGreen);
  check->raycastTarget = false;
  UiImage("Icon", check->transform(), "check", kCentre, {0, 0}, {44, 44})->raycastTarget = false;
  check->gameObject()->AddComponent<SimpleAnim>()->animCurvPlans = PopPlans(5.f);
  btn->checkImg = check;

  Text* name = UiText("Name", t, "", kBottom, {0, 6 + kNameStrip / 2}, {kFrameSize.x - 20, kNameStrip}, 24,
                      TextAnchor::MiddleCenter, Color::Hex(0x5a3a26));
  name->lineSpacing = 0.9f;
  name->raycastTarget = false;
  btn->nameText = name;

  // The order's own item: a gold tag on the card's top-left corner.
  Image* order = UiImage("Order Mark", t, "rounded", {0.f, 1.f}, {70, -30}, {124, 44}, Color::Hex(0xffc93c));
  order->raycastTarget = false;
  UiText("Label", order->transform(), "ORDER", kCentre, {0, 0}, {120, 44}, 26, TextAnchor::MiddleCenter,
         Color::Hex(0x3a2a20))
      ->raycastTarget = false;
  // Off in the template: the tag shows only once something activates it through `orderMark`.
  order->gameObject()->SetActive(false);
  btn->orderMark = order;

  // The centre is at 40 + 56 = 96, so the badge spans 64 to 128 above the card's bottom edge and
  // clears the name, which ends at 62.
  Image* badge = UiImage("Price Badge", t, "white", kBottom, {0, 40 + kNameStrip}, {196, 64});
  badge->sprite = sprites.badge;
  badge->raycastTarget = false;
  btn->buttonBackground = badge;
  // Coin and price share a parent, so one switch hides both while the badge behind them stays.
  RectTransform* price = UiElement("Coin And Price", badge->transform(), kCentre, {0, 0}, {196, 64});
  UiImage("Coin", price->transform(), "coin", kCentre, {-52, 0}, {46, 46})->raycastTarget = false;
  btn->priceText = UiText("Price", price->transform(), "0", kCentre, {22, 0}, {110, 56}, 40,
                          TextAnchor::MiddleCenter, kCream);
  btn->coinAndPriceParent = price->transform();

  // A child of the price badge and just as large, so it covers the badge whole and disappears with
  // it.
  Image* video = UiImage("Video Badge", badge->transform(), "white", kCentre, {0, 0}, {196, 64});
  video->sprite = sprites.videoBadge;
  video->raycastTarget = false;
  UiImage("Play", video->transform(), "play", kCentre, {-56, 0}, {34, 34})->raycastTarget = false;
  btn->unlockMentTexts.push_back(UiText("Caption", video->transform(), "FREE", kCentre, {18, 0}, {120, 56},
                                        36, TextAnchor::MiddleCenter));
  // Centred where the play mark is and 44 wide to its 34, so the ring runs round the mark.
  Image* spinner = UiImage("Loading", video->transform(), "ring", kCentre, {-56, 0}, {44, 44});
  spinner->raycastTarget = false;
  auto* rotating = spinner->gameObject()->AddComponent<SimpleRotating>();
  rotating->persistantRotatingVec = {0.f, 0.f, -360.f};
  btn->rvImageParent = video;
  btn->loadingCircle = rotating;

  // What a tap on the locked item says, over its lock.
  auto* feedback = root->AddComponent<LockedFeedback>();
  Image* note = UiImage("Locked Note", t, "rounded", kCentre, {0, 30 + kNameStrip / 2}, {228, 104},
                        Color::Hex(0x1d130e, 0.9f));
  note->raycastTarget = false;
  Text* words = UiText("Words", note->transform(), "", kCentre, {0, 0}, {212, 96}, 28,
                       TextAnchor::MiddleCenter, kCream);
  words->raycastTarget = false;
  // Starts hidden, as its text is still empty. LockedFeedback holds both the note and the text.
  note->gameObject()->SetActive(false);
  feedback->note = note;
  feedback->noteText = words;
  return root;
}

// SwordSet shares the last return with Coin, which gets no list here. As there is no default case,
// compilers that warn about unhandled enum values will point out a new type.
const char* Title(ItemType type) {
  switch (type) {
    case ItemType::BladeHandle: return "CHOOSE YOUR HANDLE";
    case ItemType::Ore: return "CHOOSE YOUR ORE";
    case ItemType::SwordSet:
    case ItemType::Coin: break;
  }
  return "CHOOSE YOUR BLADE";
}

// What BuildItemLists still needs of a finished list: the holder, to place it among the HUD's
// children, and the view, for its plan.
struct BuiltList {
  GameObject* holder;
  ItemScrollView* list;
};

// Makes the sheet, viewport, strip and Next button and hands the ItemScrollView its references on
// the way. Next hangs on the holder and not on the sheet, so it pops with its own animation and
// doesn't ride the slide.
BuiltList BuildList(ItemType type, Transform* hud) {
  // Built inactive, so the animations wake with their plans in place.
  GameObject* holder = UiStretched((std::string("ItemList : ") + ToString(type)).c_str(), hud)->gameObject();
  holder->SetActive(false);
  Transform* h = holder->transform();

  Image* sheet =
      UiImage("Black Panel", h, "rounded", kBottom, {0, kSheetShownY}, {1040, kSheetHeight}, kSheet);
  // From here on y means the sheet's bottom edge. With a centred pivot the sheet would sit 270
  // units, half its height, too low.
  sheet->GetComponent<RectTransform>()->SetPivot(kBottom);
  sheet->gameObject()->AddComponent<SimpleAnim>()->animCurvPlans = SlidePlans();
  UiText("Title", sheet->transform(), Title(type), kTop, {0, -56}, {900, 80}, 54, TextAnchor::MiddleCenter,
         kCream);

  // The viewport spans the screen's width, so the strip's margin is the screen edge's.
  Image* viewport = UiImage("Viewport", sheet->transform(), "white", kBottom, {0, 40 + kFrameSize.y / 2.f},
                            {1080, kFrameSize.y + 40}, Color(1, 1, 1, 0));
  // Cuts off the cards beyond the sides. The viewport is 40 units taller than a card, 20 above and
  // 20 below, which leaves room for the check mark: at its 1.12 overshoot it reaches 36 * 1.12 -
  // 34, about 6 units, past the card.
  viewport->gameObject()->AddComponent<RectMask2D>();
  auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
  auto* list = viewport->gameObject()->AddComponent<ItemScrollView>();
  RectTransform* strip = NewUiObject("Btn Content", viewport->transform())->GetComponent<RectTransform>();
  // Pinned to the viewport's left edge and stretched over its height. With a size delta of 0 the
  // strip is 370 units high and has no width yet.
  strip->SetAnchors({0.f, 0.f}, {0.f, 1.f});
  strip->SetPivot(kLeft);
  strip->SetSizeDelta({0.f, 0.f});
  strip->SetAnchoredPosition({0.f, 0.f});
  // Fully clear, so it draws nothing, but with raycastTarget left alone it can take a drag that
  // starts between two cards.
  strip->gameObject()->AddComponent<Image>()->color = Color(1, 1, 1, 0);
  scroll->content = strip;
  list->scrollRect = scroll;
  list->btnContent = strip;
  list->blackPanel = sheet->GetComponent<SimpleAnim>();

  // The centre is at 24 + 540 + 90 = 654 and the height is 130, so the lower edge at 589 stays 25
  // units above the shown sheet's top at 564.
  Image* next =
      UiImage("Next", h, "rounded", kBottom, {0, kSheetShownY + kSheetHeight + 90}, {400, 130}, kGreen);
  UiText("Label", next->transform(), "NEXT", kCentre, {-24, 0}, {260, 100}, 60, TextAnchor::MiddleCenter);
  UiImage("Icon", next->transform(), "play", kCentre, {130, 0}, {48, 48})->raycastTarget = false;
  auto* nextButton = next->gameObject()->AddComponent<Button>();
  nextButton->targetGraphic = next;
  nextButton->onClick.AddListener(list, &ItemScrollView::OnClickedNextBtn);
  auto* nextAnim = next->gameObject()->AddComponent<SimpleAnim>();
  nextAnim->animCurvPlans = PopPlans(4.f);
  list->nextBtn = nextAnim;

  // Only now do the components wake, with the list's references to strip, sheet and Next in place.
  holder->SetActive(true);
  return {holder, list};
}

}  // namespace

// Meant to run once: a second run would append three more plans and sheets.
Result<void> BuildItemLists(GameBuild& build) {
  HS_ASSERT(build.hudRoot, "the HUD's builder makes the canvas first");
  UIManager* ui = build.scene.FindObjectOfType<UIManager>();
  HS_ASSERT(ui, "the HUD's builder makes the UIManager first");
  const ListSprites sprites = MakeListSprites();
  // Drawn and uploaded during the fade before the first level, as the HUD's pictures are.
  build.renderPreparations->Add(
      [atlas = sprites.frameNormal->texture] { return std::vector<RenderPreparation>{{.texture = atlas}}; });
  Transform* hud = build.hudRoot->transform();
  // Under the black fade panel, which covers everything.
  const Image* black = ui->blackPanel.Get();
  // A new holder starts as the last child, and moving it to the panel's index pushes the panel up
  // by one. With the panel at 7 the lists take 7, 8 and 9 and the panel ends at 10. Without a
  // panel, counting from childCount leaves each holder last, where it already is.
  int next = black ? black->transform()->GetSiblingIndex() : hud->childCount();
  for (ItemType type : {ItemType::SwordSet, ItemType::Ore, ItemType::BladeHandle}) {
    const auto [holder, list] = BuildList(type, hud);
    holder->transform()->SetSiblingIndex(next++);
    // Each plan pairs a list with the template of its own type. The three templates differ in type
    // and name but share their sprites.
    ui->itemScrollViewPlans.push_back(
        {type, list, BuildBtnTemplate(type, build.templates, sprites), kItemBtnPadding});
  }
  return {};
}

}  // namespace hs::content
