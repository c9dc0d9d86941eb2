/*
 * Builds a hidden banner with a text on a canvas of its own, then shows, changes or hides it to
 * match the string it is given. The caller may pass the same string every frame.
 */
#include "app/SaveNoticePanel.h"

#include "content/common/SceneBuild.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"

namespace hs {
namespace {

constexpr Vector2 kTop(0.5f, 1.f);
constexpr Color kBanner = Color::Hex(0x3a2a20, 0.92f);
constexpr Color kInk = Color::Hex(0xfff3dc);

}  // namespace

SaveNoticePanel::SaveNoticePanel(Scene& scene) {
  root_ = scene.CreateGameObject("Save Notice");
  root_->AddComponent<RectTransform>();
  root_->AddComponent<Canvas>()->sortingOrder = 1000;  // over every pop-up
  Image* banner =
      content::UiImage("Banner", root_->transform(), "rounded", kTop, {0, -330}, {1000, 260}, kBanner);
  banner->raycastTarget = false;
  text_ = content::UiText("Message", banner->transform(), "", {0.5f, 0.5f}, {0, 0}, {920, 220}, 40,
                          TextAnchor::MiddleCenter, kInk);
  root_->SetActive(false);
}

void SaveNoticePanel::Show(const std::string& text) {
  if (text_->text != text) text_->text = text;
  // An empty text means hidden. Text and active state are touched only when they differ, so a
  // repeated call changes nothing.
  if (root_->activeSelf() != !text.empty()) root_->SetActive(!text.empty());
}

}  // namespace hs
