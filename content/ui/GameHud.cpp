#include "content/ui/GameHud.h"

#include "content/common/SceneBuild.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "game/items/MissionManager.h"
#include "game/ui/AdManager.h"
#include "game/ui/AfterPopUpManager.h"
#include "game/ui/LevelProgressBar.h"
#include "game/ui/MissionPopUpView.h"
#include "game/ui/TutorialManager.h"
#include "game/ui/UIManager.h"

namespace hs::content {
namespace {

constexpr Color kCream = Color::Hex(0xfff3dc);
constexpr Color kInk = Color::Hex(0x3a2a20);
constexpr Color kPanel = Color::Hex(0x2a1c16, 0.85f);
constexpr Color kGold = Color::Hex(0xffc93c);
constexpr Color kGreen = Color::Hex(0x59b36b);
constexpr Vector2 kTop(0.5f, 1.f), kTopRight(1.f, 1.f), kBottom(0.5f, 0.f), kCentre(0.5f, 0.5f),
    kLeft(0.f, 0.5f);

void BuildTopBar(Transform* hud, UIManager& ui) {
  UiImage("Level Backdrop", hud, "rounded", kTop, {0, -120}, {420, 110}, kPanel);
  ui.stageAttemptText =
      UiText("Level", hud, "LEVEL 1", kTop, {0, -120}, {420, 110}, 64, TextAnchor::MiddleCenter, kCream);
  UiImage("Coin Backdrop", hud, "rounded", kTopRight, {-170, -120}, {280, 96}, kPanel);
  UiImage("Coin", hud, "coin", kTopRight, {-270, -120}, {80, 80});
  ui.mainCoinText =
      UiText("Coins", hud, "0", kTopRight, {-150, -120}, {180, 90}, 56, TextAnchor::MiddleRight, kGold);
}

// One line of the mission card: a colour swatch, what it is, and the item's name.
Text* AddMissionRow(Transform* card, const char* what, float y, Ref<Image>& swatch) {
  swatch = UiImage("Swatch", card, "circle", kLeft, {110, y}, {84, 84});
  UiImage("Swatch Ring", card, "ring", kLeft, {110, y}, {84, 84}, kInk);
  // Left-aligned boxes that start just right of the swatch.
  UiText("What", card, what, kLeft, {180 + 180, y + 26}, {360, 50}, 34, TextAnchor::MiddleLeft,
         Color::Hex(0x8a6a50));
  return UiText("Name", card, "", kLeft, {180 + 330, y - 22}, {660, 60}, 48, TextAnchor::MiddleLeft, kInk);
}

GameObject* BuildMissionPopUp(Transform* panel, const char* title, bool byAdvert, MissionManager& missions) {
  Image* shadow = UiImage(title, panel, "shadow", kBottom, {0, 560}, {1000, 860});
  shadow->raycastTarget = false;
  Transform* root = shadow->transform();
  Image* card = UiImage("Card", root, "rounded", kCentre, {0, 0}, {920, 780}, Color::Hex(0xf6e7cf));
  Transform* c = card->transform();
  UiText("Title", c, title, kTop, {0, -80}, {800, 90}, 62, TextAnchor::MiddleCenter, kInk);
  auto* view = root->gameObject()->AddComponent<MissionPopUpView>();
  view->swordSetText = AddMissionRow(c, "BLADE", 190, view->swordSetSwatch);
  view->oreText = AddMissionRow(c, "ORE", 70, view->oreSwatch);
  view->bladeHandleText = AddMissionRow(c, "HANDLE", -50, view->bladeHandleSwatch);

  Image* accept = UiImage("Accept", c, "rounded", kBottom, {0, 190}, {520, 130},
                          byAdvert ? Color::Hex(0xf0a030) : kGreen);
  UiText("Label", accept->transform(), byAdvert ? "WATCH AD" : "FORGE", kCentre, {-30, 0}, {340, 100}, 58,
         TextAnchor::MiddleCenter);
  UiImage("Icon", accept->transform(), "play", kCentre, {170, 0}, {54, 54});
  auto* acceptButton = accept->gameObject()->AddComponent<Button>();
  acceptButton->targetGraphic = accept;
  acceptButton->onClick.AddListener(&missions, &MissionManager::OnClickedMissionAccept);

  Text* deny = UiText("No Thanks", c, "No thanks", kBottom, {0, 70}, {360, 70}, 40, TextAnchor::MiddleCenter,
                      Color::Hex(0x8a6a50));
  deny->raycastTarget = true;
  auto* denyButton = deny->gameObject()->AddComponent<Button>();
  denyButton->targetGraphic = deny;
  denyButton->onClick.AddListener(&missions, &MissionManager::OnClickedMissionDeny);

  root->gameObject()->SetActive(false);
  return root->gameObject();
}

}  // namespace

Result<void> BuildHud(GameBuild& build) {
  Scene& scene = build.scene;
  HS_ASSERT(build.missions, "the item builders make the MissionManager first");
  MissionManager& missions = *build.missions;
  auto* uiObject = scene.CreateGameObject("UIManager", build.managers);
  UIManager& ui = *uiObject->AddComponent<UIManager>();
  scene.CreateGameObject("AfterPopUpManager", build.managers)->AddComponent<AfterPopUpManager>();
  scene.CreateGameObject("TutorialManager", build.managers)->AddComponent<TutorialManager>();
  scene.CreateGameObject("AdManager", build.managers)->AddComponent<AdManager>();

  GameObject* root = scene.CreateGameObject("HUD");
  root->AddComponent<RectTransform>();
  ui.mainCanvas = root->AddComponent<Canvas>();
  Transform* hud = root->transform();
  build.hudRoot = root;

  // Scene panels: shown and hidden by the scene plans.
  GameObject* mainPanel = UiStretched("Panel : Main", hud)->gameObject();
  UiText("Title", mainPanel->transform(), "HEARTHSMITH", kCentre, {0, 300}, {1000, 160}, 110,
         TextAnchor::MiddleCenter, kGold);

  GameObject* stageSelectPanel = UiStretched("Panel : StageSelect", hud)->gameObject();
  Transform* select = stageSelectPanel->transform();
  const std::pair<LevelType, const char*> kinds[] = {{LevelType::StandardStage, "TODAY'S ORDER"},
                                                     {LevelType::SpecialStage, "SPECIAL ORDER"},
                                                     {LevelType::BonusStage, "BONUS ORDER"}};
  for (const auto& [type, title] : kinds)
    missions.missionPopUpDatas.push_back(
        {type, BuildMissionPopUp(select, title, type != LevelType::StandardStage, missions)});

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
  ui.blackPanel = panel;

  // The slots come with the level cycle, loaded by the catalogue's builder.
  build.levelProgressBar = scene.CreateGameObject("LevelProgressBar", hud)->AddComponent<LevelProgressBar>();

  build.sceneObjects[SceneName::Main].push_back(mainPanel);
  build.sceneObjects[SceneName::StageSelect].push_back(stageSelectPanel);
  build.sceneObjects[SceneName::InGame].push_back(inGamePanel);
  build.sceneObjects[SceneName::LevelClear].push_back(levelClearPanel);
  build.sceneObjects[SceneName::LevelClearAfter].push_back(levelClearPanel);
  return {};
}

}  // namespace hs::content
