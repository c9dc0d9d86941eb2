#include "content/ui/OrderCardBuild.h"

#include "content/common/SceneBuild.h"
#include "content/ui/PopUpKit.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Scene.h"
#include "game/ui/OrderCard.h"
#include "game/ui/UIManager.h"

namespace hs::content {
namespace {

constexpr Color kPanel = Color::Hex(0x2a1c16, 0.85f);
constexpr Vector2 kTopLeft(0.f, 1.f), kCentre(0.5f, 0.5f);
// Left of the level label (which starts 330 units in) and above the step bar (230 units down), so
// it stays clear of both and of the coin counter on the right at every canvas width.
constexpr Vector2 kCardSize(290.f, 190.f);
constexpr Vector2 kCardCorner(20.f, -24.f);

Image* Part(const char* name, Transform* card, const char* sprite, Vector2 position, Vector2 size,
            Color color = Color::White()) {
  Image* image = UiImage(name, card, sprite, kCentre, position, size, color);
  image->raycastTarget = false;
  return image;
}

}  // namespace

Result<void> BuildOrderCard(GameBuild& build) {
  const UIManager* ui = build.scene.FindObjectOfType<UIManager>();
  if (!build.hudRoot || !ui) return Error{"order card: the HUD comes first"};
  Image* card = UiImage("Order Card", build.hudRoot->transform(), "rounded", kTopLeft,
                        kCardCorner + Vector2(kCardSize.x, -kCardSize.y) * 0.5f, kCardSize, kPanel);
  card->raycastTarget = false;
  // Under the black fade panel, which covers everything.
  card->transform()->SetSiblingIndex(ui->blackPanel->transform()->GetSiblingIndex());
  Transform* c = card->transform();
  auto* order = card->gameObject()->AddComponent<OrderCard>();

  UiText("Title", c, "ORDER", kCentre, {0, 74}, {270, 36}, 26, TextAnchor::MiddleCenter, kPopUpGold)
      ->raycastTarget = false;
  order->swordImg = Part("Sword", c, "white", {-72, 0}, {110, 110});
  // The handle's picture beside a swatch of the ore's colour: what the other two lists ask for.
  Image* swatchRim = Part("Ore Rim", c, "circle", {14, 0}, {56, 56}, kPopUpCream);
  order->oreSwatch = Part("Ore", swatchRim->transform(), "circle", {0, 0}, {44, 44});
  order->handleImg = Part("Handle", c, "white", {88, 0}, {104, 104});
  Text* name = UiText("Name", c, "", kCentre, {0, -74}, {270, 36}, order->nameMaxFontSize,
                      TextAnchor::MiddleCenter, kPopUpCream);
  name->wrap = false;
  name->raycastTarget = false;
  order->nameText = name;

  card->gameObject()->SetActive(false);
  for (StepName step : {StepName::SwordSelect, StepName::Sorting, StepName::HandleMaking})
    build.stepObjects[step].push_back(card->gameObject());
  return {};
}

}  // namespace hs::content
