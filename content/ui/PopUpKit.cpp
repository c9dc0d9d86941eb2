/*
 * Small builders that assemble pop-up pieces from canvas elements and hand back the part a page
 * builder needs next. Most pieces get a TamsoAnim through AddPop or AddFade, which both set their
 * on and off plans with Timing. Panels and groups get a TamsoAnimParent instead, so the pieces
 * below them can be shown together. Spinner and PreviewFrame add no show animation of their own.
 * PreviewFrame also registers its image with the preview camera, so that camera must be fully set
 * up before the frame is built.
 */
#include "content/ui/PopUpKit.h"

#include "content/common/SceneBuild.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScreenFill.h"
#include "game/anim/TamsoAnimParent.h"
#include "game/ui/PreviewCameraManager.h"

namespace hs::content {
namespace {

constexpr Color kShadowTint = Color::Hex(0x1a0e08, 0.7f);

// The off plan runs at 0.6 of the on time, so a 0.4 second pop leaves in 0.24. The delay goes to
// the on plan only.
void Timing(TamsoAnim& anim, float seconds, float delay) {
  anim.animPlan_on.animationSetting.animTotalSec = seconds;
  anim.animPlan_on.animationSetting.animDelaySec = delay;
  anim.animPlan_on.animationSetting.transitionCurvName = CurvName::EaseOut;
  anim.animPlan_off.animationSetting.animTotalSec = seconds * 0.6f;
  anim.animPlan_off.animationSetting.transitionCurvName = CurvName::EaseIn;
}

}  // namespace

TamsoAnim* AddPop(GameObject* element, float seconds, float delay) {
  auto* anim = element->AddComponent<TamsoAnim>();
  anim->InitializeTamsoAnim();
  Timing(*anim, seconds, delay);
  return anim;
}

TamsoAnim* AddFade(GameObject* element, float seconds) {
  auto* anim = element->AddComponent<TamsoAnim>();
  anim->InitializeTamsoAnim();
  Timing(*anim, seconds, 0.f);
  // These replace the ease curves Timing has just set, so they must come after it.
  anim->animPlan_on.animationSetting.transitionCurvName = CurvName::Linear;
  anim->animPlan_off.animationSetting.transitionCurvName = CurvName::Linear;
  // The off plan takes the on plan's transform data, so only the alpha changes and the element
  // keeps its size while fading.
  anim->animPlan_off.animationData.trData = anim->animPlan_on.animationData.trData;
  anim->animPlan_off.animationData.color.a = 0.f;
  return anim;
}

GameObject* NewPopUpPanel(Transform* hud, const char* name) {
  GameObject* panel = UiStretched(name, hud)->gameObject();
  panel->AddComponent<TamsoAnimParent>();
  return panel;
}

Transform* Group(Transform* panel, const char* name) {
  GameObject* group = UiStretched(name, panel)->gameObject();
  group->AddComponent<TamsoAnimParent>();
  return group->transform();
}

GameObject* Dim(Transform* panel) {
  RectTransform* rect = UiStretched("Dim", panel);
  auto* veil = rect->gameObject()->AddComponent<Image>();
  veil->sprite = UiSprite("white");
  veil->color = Color::Hex(0x140a06, 0.72f);
  veil->raycastTarget = false;
  rect->gameObject()->AddComponent<ScreenFill>();
  AddFade(veil->gameObject(), 0.25f);
  return veil->gameObject();
}

Transform* Card(Transform* panel, const char* name, Vector2 position, Vector2 size) {
  // The shadow is the root of the card and the face is its child. The face's offset of +14 cancels
  // the shadow's -14, so the face lands exactly on `position`. The pop sits on the shadow and
  // carries both. Callers get the face, so to hide a whole card they must switch its parent.
  Image* shadow = UiImage(name, panel, "shadow", kPopUpCentre, position + Vector2(0, -14),
                          size + Vector2(90, 90), kShadowTint);
  shadow->raycastTarget = false;
  Image* face = UiImage("Face", shadow->transform(), "rounded", kPopUpCentre, {0, 14}, size, kPopUpCard);
  face->raycastTarget = true;  // a tap on the card is not a tap on the game below
  AddPop(shadow->gameObject(), 0.4f);
  return face->transform();
}

Button* PillButton(Transform* parent, const char* label, Color color, Vector2 position, Vector2 size,
                   const char* icon, float delay) {
  Image* pill = UiImage(label, parent, "rounded", kPopUpCentre, position, size, color);
  pill->raycastTarget = true;
  // With an icon the label moves left to make room. A 560 by 150 pill shifts its text by -45 and
  // puts a 63 unit icon at x = 280 - 82.5 = 197.5.
  const float textShift = icon ? -size.y * 0.3f : 0.f;
  UiText("Label", pill->transform(), label, kPopUpCentre, {textShift, 0}, {size.x - 40, size.y},
         size.y * 0.42f, TextAnchor::MiddleCenter, kPopUpCream);
  if (icon) {
    Image* glyph = UiImage("Icon", pill->transform(), icon, kPopUpCentre, {size.x * 0.5f - size.y * 0.55f, 0},
                           {size.y * 0.42f, size.y * 0.42f}, kPopUpCream);
    glyph->raycastTarget = false;
  }
  auto* button = pill->gameObject()->AddComponent<Button>();
  button->targetGraphic = pill;
  AddPop(pill->gameObject(), 0.3f, delay);
  return button;
}

Button* TextButton(Transform* parent, const char* label, Vector2 position) {
  Text* text = UiText(label, parent, label, kPopUpCentre, position, {420, 90}, 46, TextAnchor::MiddleCenter,
                      Color::Hex(0xe8d4b8));
  text->raycastTarget = true;
  auto* button = text->gameObject()->AddComponent<Button>();
  button->targetGraphic = text;
  // The 0.9 second delay is well past the 0.15 default of PillButton, which keeps this choice
  // behind the main one.
  AddPop(text->gameObject(), 0.3f, 0.9f);
  return button;
}

SimpleRotating* Spinner(Transform* parent, Vector2 position, float size) {
  Image* cog = UiImage("Loading Circle", parent, "cog", kPopUpCentre, position, {size, size}, kPopUpCream);
  cog->raycastTarget = false;
  auto* rotating = cog->gameObject()->AddComponent<SimpleRotating>();
  rotating->persistantRotatingVec = {0.f, 0.f, -240.f};
  return rotating;
}

RawImage* PreviewFrame(Transform* card, const char* name, Vector2 position, Vector2 size, Camera* camera) {
  Image* frame =
      UiImage(name, card, "rounded", kPopUpCentre, position, size + Vector2(24, 24), Color::Hex(0xb08a64));
  frame->raycastTarget = false;
  RectTransform* inner = UiElement("Preview", frame->transform(), kPopUpCentre, {0, 0}, size);
  auto* raw = inner->gameObject()->AddComponent<RawImage>();
  // The texture is read once here, so the camera needs its render target before this call.
  raw->texture = camera->targetTexture;
  raw->raycastTarget = false;
  // The middle of the camera's picture at the frame's shape: stretched to it, a coin showed as an
  // oval in the wider gauge frame.
  if (const Texture* picture = raw->texture.get(); picture && picture->height() > 0 && size.y > 0.f) {
    // `shown` is the frame's aspect divided by the picture's. A square picture in a 600 by 400
    // frame gives 1.5, so the full width and the middle two thirds of the height are used, v from
    // 0.167 to 0.833. A 300 by 600 frame gives 0.5 and crops the sides instead, u from 0.25 to
    // 0.75.
    const float shown = (size.x / size.y) / (static_cast<float>(picture->width()) / picture->height());
    const Vector2 part = shown > 1.f ? Vector2(1.f, 1.f / shown) : Vector2(shown, 1.f);
    raw->uvRect = {Vector2(0.5f) - part * 0.5f, Vector2(0.5f) + part * 0.5f};
  }
  // The camera must carry a PreviewCamera, as the result is used without a check. One camera may
  // serve several frames, each adding itself to the list.
  camera->GetComponent<PreviewCamera>()->displays.push_back(raw);
  return raw;
}

Text* Title(Transform* parent, std::string text, Vector2 position, float size, Color color) {
  Text* title = UiText("Title", parent, std::move(text), kPopUpCentre, position, {1040, size * 1.6f}, size,
                       TextAnchor::MiddleCenter, color);
  AddPop(title->gameObject(), 0.35f, 0.1f);
  return title;
}

}  // namespace hs::content
