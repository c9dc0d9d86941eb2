#include "content/ui/GameHud.h"

#include "content/common/SceneBuild.h"
#include "content/ui/HudSprites.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/ScreenFill.h"
#include "engine/canvas/SpriteAtlas.h"
#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderPreparations.h"
#include "game/ui/AdManager.h"
#include "game/ui/LevelProgressBar.h"
#include "game/ui/UIManager.h"

namespace hs::content {
namespace {

constexpr Color kCream = Color::Hex(0xfff3dc);
constexpr Color kPanel = Color::Hex(0x2a1c16, 0.85f);
constexpr Color kGold = Color::Hex(0xffc93c);
constexpr Vector2 kTop(0.5f, 1.f), kTopRight(1.f, 1.f), kCentre(0.5f, 0.5f);

// Backdrops are made before their labels so that they lie behind them. Offsets count from the top
// or top-right anchor: the coin backdrop covers x from -310 to -30, and the coin fills its left
// end from -310 to -230.
void BuildTopBar(Transform* hud, UIManager& ui) {
  UiImage("Level Backdrop", hud, "rounded", kTop, {0, -120}, {420, 110}, kPanel);
  ui.stageAttemptText =
      UiText("Level", hud, "LEVEL 1", kTop, {0, -120}, {420, 110}, 64, TextAnchor::MiddleCenter, kCream);
  UiImage("Coin Backdrop", hud, "rounded", kTopRight, {-170, -120}, {280, 96}, kPanel);
  UiImage("Coin", hud, "coin", kTopRight, {-270, -120}, {80, 80});
  ui.mainCoinText =
      UiText("Coins", hud, "0", kTopRight, {-150, -120}, {180, 90}, 56, TextAnchor::MiddleRight, kGold);
}

}  // namespace

Result<void> BuildHud(GameBuild& build) {
  Scene& scene = build.scene;
  HS_ASSERT(build.missions, "the item builders make the MissionManager first");
  auto* uiObject = scene.CreateGameObject("UIManager", build.managers);
  UIManager& ui = *uiObject->AddComponent<UIManager>();
  scene.CreateGameObject("AdManager", build.managers)->AddComponent<AdManager>();

  GameObject* root = scene.CreateGameObject("HUD");
  root->AddComponent<RectTransform>();
  ui.mainCanvas = root->AddComponent<Canvas>();
  // The whole layout fits any window; a landscape one shows it as a centred column.
  ui.mainCanvas->screenMatchMode = Canvas::ScreenMatchMode::Fit;
  Transform* hud = root->transform();
  build.hudRoot = root;
  // The HUD's pictures are drawn and uploaded during the fade before the first level: in its
  // first frame they took a window 10-20 ms on software GL.
  build.renderPreparations->Add([] {
    std::vector<RenderPreparation> pictures{{.texture = SpriteAtlas::Shared().texture()}};
    for (std::shared_ptr<Texture>& texture : HudSprites::Textures())
      pictures.push_back({.texture = std::move(texture)});
    return pictures;
  });

  // Scene panels: shown and hidden by the scene plans.
  GameObject* mainPanel = UiStretched("Panel : Main", hud)->gameObject();
  UiText("Title", mainPanel->transform(), "HEARTHSMITH", kCentre, {0, 300}, {1000, 160}, 110,
         TextAnchor::MiddleCenter, kGold);

  // The mission pop-ups join it with the previews that show their swords.
  GameObject* stageSelectPanel = UiStretched("Panel : StageSelect", hud)->gameObject();
  build.stageSelectPanel = stageSelectPanel;

  GameObject* inGamePanel = UiStretched("Panel : InGame", hud)->gameObject();
  // Each step's own page (the step plans') carries its hint.

  GameObject* levelClearPanel = UiStretched("Panel : LevelClear", hud)->gameObject();
  UiText("Cleared", levelClearPanel->transform(), "LEVEL CLEAR!", kCentre, {0, 420}, {1000, 160}, 104,
         TextAnchor::MiddleCenter, kGold);

  BuildTopBar(hud, ui);

  // Over everything; the game opens on black and fades in.
  RectTransform* black = UiStretched("Black Panel", hud);
  Image* panel = black->gameObject()->AddComponent<Image>();
  panel->sprite = UiSprite("white");
  panel->color = Color::Black();
  black->gameObject()->AddComponent<ScreenFill>();
  ui.blackPanel = panel;

  // The slots come with the level cycle, loaded by the catalogue's builder.
  build.levelProgressBar = scene.CreateGameObject("LevelProgressBar", hud)->AddComponent<LevelProgressBar>();

  build.sceneObjects[SceneName::Main].push_back(mainPanel);
  build.sceneObjects[SceneName::StageSelect].push_back(stageSelectPanel);
  build.sceneObjects[SceneName::InGame].push_back(inGamePanel);
  build.sceneObjects[SceneName::LevelClear].push_back(levelClearPanel);
  return {};
}

}  // namespace hs::content
