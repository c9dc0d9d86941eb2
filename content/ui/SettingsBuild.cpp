/*
 * Builds the settings screen under the HUD root and connects it to a SettingManager. Each row adds
 * an entry to the manager's settingPlans and, for a toggle, a button that reports its setting type
 * back, so the manager holds the state and this code only the layout. Two cards share one panel
 * and one place on screen, and plain listeners swap which of them is active. The root stays
 * inactive until all references, plans and listeners are in place, and is activated as the last
 * step.
 */
#include "content/ui/SettingsBuild.h"

#include <vector>

#include "content/common/SceneBuild.h"
#include "content/ui/PopUpKit.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ShapeRaster.h"
#include "engine/core/Scene.h"
#include "game/anim/TamsoAnim.h"
#include "game/ui/PointerPulse.h"
#include "game/ui/SettingManager.h"
#include "game/ui/UIManager.h"

namespace hs::content {
namespace {

// ToggleRow and the text size button repeat this size as 176 by 88 units, so a change here has to
// be made there too.
constexpr int kToggleWidth = 176, kToggleHeight = 88;

// A toggle's track with its knob at the right (on) or the left (off).
PixelImage DrawToggle(bool on) {
  constexpr int kWidth = kToggleWidth, kHeight = kToggleHeight;
  PixelImage image = ShapeRaster::RoundedRect(kWidth, kHeight, kHeight * 0.5f);
  const Color track = on ? kPopUpGreen : Color::Hex(0xa89888);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Color c = image.Get(x, y);
      // Only the colour is replaced. The alpha from RoundedRect stays, which keeps the rounded
      // ends and their soft edge.
      image.Set(x, y, Color(track.r, track.g, track.b, c.a));
    }
  const PixelImage knob = ShapeRaster::Disc(kHeight - 16);
  // The knob is 88 - 16 = 72 pixels wide, with a margin of 8 around it. Switched on it starts at
  // 176 - 88 + 8 = 96 and ends at 168, 8 short of the right end; switched off it covers 8 to 80.
  const int ox = on ? kWidth - kHeight + 8 : 8;
  for (int y = 0; y < knob.height; ++y)
    for (int x = 0; x < knob.width; ++x) {
      const float a = knob.Get(x, y).a;
      if (a <= 0.f) continue;
      const Color under = image.Get(ox + x, 8 + y);
      // Blending by the disc's alpha lets the track show through at the knob's edge, so the rim
      // stays smooth.
      image.Set(ox + x, 8 + y, Color::Lerp(under, Color::Hex(0xfff8ec), a));
    }
  return image;
}

// Drawn when the settings first show.
std::shared_ptr<const Sprite> ToggleSprite(bool on) {
  const char* name = on ? "toggle_on" : "toggle_off";
  // The pixels are drawn later, after this call has returned, so the lambda holds `on` by value.
  return Sprite::FromTexture(Texture::CreateDeferred(
                                 kToggleWidth, kToggleHeight, [on] { return DrawToggle(on).rgba; }, name),
                             name);
}

// Lays out one row at height `y` and registers it with the manager. The same `type` goes into the
// listener and the plan, which ties a press to the right setting. The image starts with the on
// sprite even when `initialOn` is false; that flag reaches the manager only through the plan.
void ToggleRow(SettingManager& settings, Transform* card, SettingTypeName type, const char* label,
               const char* glyph, float y, const std::shared_ptr<const Sprite>& on,
               const std::shared_ptr<const Sprite>& off, bool initialOn = true, float fontSize = 54) {
  UiImage("Icon", card, glyph, kPopUpCentre, {-300, y}, {72, 72}, kPopUpMuted)->raycastTarget = false;
  UiText(label, card, label, kPopUpCentre, {-40, y}, {380, 90}, fontSize, TextAnchor::MiddleLeft, kPopUpInk);
  Image* toggle = UiImage("Toggle", card, "white", kPopUpCentre, {250, y}, {176, 88});
  // Replaces the plain white sprite the image was created with.
  toggle->sprite = on;
  auto* button = toggle->gameObject()->AddComponent<Button>();
  button->targetGraphic = toggle;
  // The listener holds a Ref and looks the manager up on each press, so a press does nothing once
  // the manager is gone.
  const Ref<SettingManager> manager(&settings);
  button->onClick.AddListener([manager, type] {
    if (SettingManager* s = manager.Get()) s->OnClickedBtn_Toggle(type);
  });
  settings.settingPlans.push_back({type, true, true, initialOn, on, off, toggle});
}

// An overload of the kit's TextButton with its own name, size, font size and ink. It adds no
// TamsoAnim, so the text simply moves with the card it sits on.
Button* TextButton(Transform* parent, const char* name, const char* label, Vector2 position, Vector2 size,
                   float fontSize, Color ink) {
  Text* text =
      UiText(name, parent, label, kPopUpCentre, position, size, fontSize, TextAnchor::MiddleCenter, ink);
  text->raycastTarget = true;
  auto* button = text->gameObject()->AddComponent<Button>();
  button->targetGraphic = text;
  return button;
}

// The accessibility page: its own card over the settings card, opened from the settings card's
// "Accessibility" entry and closed back to it.
void BuildAccessibilityCard(SettingManager& settings, Transform* panel, Transform* settingsCard,
                            const std::vector<Button*>& closers, const std::shared_ptr<const Sprite>& on,
                            const std::shared_ptr<const Sprite>& off) {
  Transform* card = Card(panel, "Accessibility Card", {0, 80}, {860, 820});
  // A card is its face on its shadow: the shadow holds the whole page.
  GameObject* page = card->parent()->gameObject();
  // As with the page, the parent of the face is the shadow, so switching it hides the whole
  // settings card.
  GameObject* main = settingsCard->parent()->gameObject();
  // The panel's pop-in ran while the other card was hidden: the card shown now stands at once.
  auto show = [page, main](bool accessibility) {
    // One factory serves both directions: show(true) opens this page and show(false) goes back.
    // The two SetActive calls take opposite values, so exactly one card is active after either.
    return [page, main, accessibility] {
      GameObject* shown = accessibility ? page : main;
      page->SetActive(accessibility);
      main->SetActive(!accessibility);
      if (auto* anim = shown->GetComponent<TamsoAnim>()) anim->SetAnim(true, false);
    };
  };
  // Shut from the accessibility page, the panel opens on the settings card next time, popping in.
  for (Button* closer : closers)
    closer->onClick.AddListener([page, main] {
      // When the settings card was the one showing, there is nothing to swap back and its own hide
      // animation must not be disturbed.
      if (!page->activeSelf()) return;
      page->SetActive(false);
      main->SetActive(true);
      // Puts the settings card in its off state, from which the next opening can pop it in.
      if (auto* anim = main->GetComponent<TamsoAnim>()) anim->SetAnim(false, false);
    });
  Button* entry = TextButton(settingsCard, "Accessibility", "Accessibility", {0, -330}, {600, 90}, 48,
                             Color::Hex(0x4a7ab0));
  entry->onClick.AddListener(show(true));

  UiText("Heading", card, "ACCESSIBILITY", kPopUpCentre, {-30, 310}, {580, 110}, 64, TextAnchor::MiddleCenter,
         kPopUpInk);
  Image* back = UiImage("Back", card, "circle", kPopUpCentre, {360, 340}, {96, 96}, kPopUpRed);
  UiText("X", back->transform(), "x", kPopUpCentre, {0, 6}, {96, 96}, 64, TextAnchor::MiddleCenter,
         kPopUpCream);
  auto* backButton = back->gameObject()->AddComponent<Button>();
  backButton->targetGraphic = back;
  backButton->onClick.AddListener(show(false));

  ToggleRow(settings, card, SettingTypeName::OreMarks, "Ore shapes", "circle", 150, on, off, true, 48);
  // The one row that passes `initialOn` as false.
  ToggleRow(settings, card, SettingTypeName::ReducedMotion, "Calm motion", "rounded", 0, on, off, false, 48);
  ToggleRow(settings, card, SettingTypeName::PointerPulse, "Tap pulse", "ring", -150, on, off, true, 48);

  UiText("Text Size Icon", card, "Aa", kPopUpCentre, {-300, -300}, {96, 90}, 48, TextAnchor::MiddleCenter,
         kPopUpMuted);
  UiText("Text size", card, "Text size", kPopUpCentre, {-40, -300}, {380, 90}, 48, TextAnchor::MiddleLeft,
         kPopUpInk);
  Image* sizeButton = UiImage("Text Size Button", card, "rounded", kPopUpCentre, {250, -300}, {176, 88},
                              Color::Hex(0xa89888));
  Text* sizeLabel = UiText("Size", sizeButton->transform(), "100 %", kPopUpCentre, {0, 0}, {176, 88}, 44,
                           TextAnchor::MiddleCenter, kPopUpCream);
  // The manager is given the label itself, so it can rewrite the "100 %" placed here as the
  // starting text.
  settings.textSizeText = sizeLabel;
  auto* sizeClick = sizeButton->gameObject()->AddComponent<Button>();
  sizeClick->targetGraphic = sizeButton;
  const Ref<SettingManager> manager(&settings);
  sizeClick->onClick.AddListener([manager] {
    if (SettingManager* s = manager.Get()) s->OnClickedBtn_TextSize();
  });
  // Of the two cards, which have the same position and size, only the settings card starts active.
  page->SetActive(false);
}

// Over the whole HUD, catching no touch: the ring the haptic ticks show as.
void BuildPointerPulse(Transform* hud) {
  RectTransform* area = UiStretched("Pointer Pulse", hud);
  Image* ring =
      UiImage("Ring", area->transform(), "ring", kPopUpCentre, {0, 0}, {120, 120}, Color::Hex(0xfff4dc));
  // The ring lies over everything else, so it must let touches through to the buttons below.
  ring->raycastTarget = false;
  area->gameObject()->AddComponent<PointerPulse>()->ring = ring;
}

// The sound block: sound effects and music, each its own toggle.
void SoundRows(SettingManager& settings, Transform* card, float top, const std::shared_ptr<const Sprite>& on,
               const std::shared_ptr<const Sprite>& off) {
  ToggleRow(settings, card, SettingTypeName::Sound, "Sound effects", "volume", top, on, off);
  // Music sits 130 below sound effects. With `top` at 170 that gives 40, and the vibration row at
  // -90 continues the same spacing.
  ToggleRow(settings, card, SettingTypeName::Music, "Music", "music", top - 130, on, off);
}

}  // namespace

Result<void> BuildSettings(GameBuild& build) {
  const UIManager* ui = build.scene.FindObjectOfType<UIManager>();
  // Checked before anything is created, so a build in the wrong order fails without leaving half a
  // panel. The select panel is needed for the cog, and the UIManager for its black panel.
  if (!build.hudRoot || !build.stageSelectPanel || !ui) return Error{"settings: the HUD comes first"};
  Transform* hud = build.hudRoot->transform();

  GameObject* root = UiStretched("Settings", hud)->gameObject();
  // Inactive while it is being built, so the manager does not wake before its plans and references
  // are filled in.
  root->SetActive(false);
  // Taking the black panel's index places the settings just before it among the siblings, so the
  // black panel stays on top.
  root->transform()->SetSiblingIndex(ui->blackPanel->transform()->GetSiblingIndex());
  auto* settings = root->AddComponent<SettingManager>();
  const Ref<SettingManager> manager(settings);
  // Makes the listeners for both directions: true for the cog, false for the backdrop and the
  // close button.
  auto open = [manager](bool b) {
    return [manager, b] {
      if (SettingManager* s = manager.Get()) s->OnClickedBtn_SettingOn(b);
    };
  };

  // The cog is a child of the StageSelect panel, not of the settings root, so it comes and goes
  // with that screen. Its anchor is the top left corner, hence the negative y.
  Image* cog = UiImage("Setting Button", build.stageSelectPanel->transform(), "rounded", {0.f, 1.f},
                       {110, -120}, {104, 104}, Color::Hex(0x2a1c16, 0.85f));
  UiImage("Cog", cog->transform(), "cog", kPopUpCentre, {0, 0}, {70, 70}, kPopUpCream)->raycastTarget = false;
  auto* cogButton = cog->gameObject()->AddComponent<Button>();
  cogButton->targetGraphic = cog;
  cogButton->onClick.AddListener(open(true));
  settings->settingOnBtn = cogButton;

  Transform* panel = Group(root->transform(), "Setting Panel");
  settings->settingPanel = panel->gameObject()->GetComponent<TamsoAnimParent>();
  GameObject* backdrop = Dim(panel);
  auto* backdropImage = backdrop->GetComponent<Image>();
  auto* backdropButton = backdrop->AddComponent<Button>();
  backdropButton->targetGraphic = backdropImage;
  backdropButton->onClick.AddListener(open(false));
  settings->backgroundImg = backdropImage;

  Transform* card = Card(panel, "Settings Card", {0, 80}, {860, 820});
  UiText("Heading", card, "SETTINGS", kPopUpCentre, {0, 310}, {700, 110}, 72, TextAnchor::MiddleCenter,
         kPopUpInk);
  Image* close = UiImage("Close", card, "circle", kPopUpCentre, {360, 340}, {96, 96}, kPopUpRed);
  UiText("X", close->transform(), "x", kPopUpCentre, {0, 6}, {96, 96}, 64, TextAnchor::MiddleCenter,
         kPopUpCream);
  auto* closeButton = close->gameObject()->AddComponent<Button>();
  closeButton->targetGraphic = close;
  closeButton->onClick.AddListener(open(false));

  // One pair of sprites is shared by the toggles on both cards.
  const auto on = ToggleSprite(true), off = ToggleSprite(false);
  SoundRows(*settings, card, 170, on, off);
  ToggleRow(*settings, card, SettingTypeName::Vibration, "Vibration", "hand", -90, on, off);
  Text* privacy = UiText("Privacy", card, "Privacy settings", kPopUpCentre, {0, -250}, {600, 90}, 48,
                         TextAnchor::MiddleCenter, Color::Hex(0x4a7ab0));
  privacy->raycastTarget = true;
  auto* privacyButton = privacy->gameObject()->AddComponent<Button>();
  privacyButton->targetGraphic = privacy;
  privacyButton->onClick.AddListener([manager] {
    if (SettingManager* s = manager.Get()) s->OnClickedBtn_GDPR(true);
  });
  // Privacy has no toggle, so its plan carries no sprites and an empty image. Code that walks
  // settingPlans has to expect these to be null.
  settings->settingPlans.push_back({SettingTypeName::GDPR, false, true, true, nullptr, nullptr, {}});
  // Comes after the close and backdrop buttons exist, because it adds a second listener to each of
  // them.
  BuildAccessibilityCard(*settings, panel, card, {closeButton, backdropButton}, on, off);
  BuildPointerPulse(hud);
  root->SetActive(true);
  return {};
}

}  // namespace hs::content
