/*
 * Builds a window for each of three order types and files it with the MissionManager under its
 * LevelType. BuildMissionPopUps checks what it needs, then BuildWindow makes the card, sword
 * picture, name and buttons, adding the video look and a refusal button for the special and bonus
 * orders. The windows share one preview camera and the manager's handlers, and a click passes no
 * order type along.
 */
#include "content/ui/MissionPopUpsBuild.h"

#include "content/common/SceneBuild.h"
#include "content/ui/AfterPopUpsBuild.h"
#include "content/ui/PopUpKit.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Scene.h"
#include "game/items/MissionManager.h"
#include "game/ui/MissionPopUp.h"
#include "game/ui/PreviewCameraManager.h"

namespace hs::content {
namespace {

GameObject* BuildWindow(Transform* panel, const char* title, bool byVideo, MissionManager& missions,
                        Camera* preview) {
  GameObject* window = NewPopUpPanel(panel, title);
  // Kept inactive while its parts are made, so the MissionPopUp wakes with its references set.
  window->SetActive(false);
  auto* popUp = window->AddComponent<MissionPopUp>();
  Transform* w = window->transform();
  Transform* card = Card(w, "Card", {0, -180}, {920, 1000});
  UiText("Title", card, title, kPopUpCentre, {0, 410}, {860, 100}, 66, TextAnchor::MiddleCenter, kPopUpInk);
  PreviewFrame(card, "Sword", {0, 40}, {600, 600}, preview);
  popUp->descText = UiText("Sword Name", card, "", kPopUpCentre, {0, -360}, {860, 90}, 58,
                           TextAnchor::MiddleCenter, kPopUpMuted);

  // The buttons sit on the card's shadow, where a thumb rests on every pop-up of the game.
  Transform* holder = card->parent();
  // Cancels the holder's own place, so the shared button positions still count from the window.
  // With the holder at {0, -180} the offset is {0, 180}.
  const Vector2 offset = -holder->gameObject()->GetComponent<RectTransform>()->anchoredPosition();
  Button* accept = PillButton(holder, byVideo ? "FORGE IT" : "FORGE", byVideo ? kPopUpVideo : kPopUpGreen,
                              kPrimaryButtonPosition + offset, {600, 150}, byVideo ? "play" : nullptr);
  accept->gameObject()->SetName("Accept");
  accept->onClick.AddListener(&missions, &MissionManager::OnClickedMissionAccept);
  popUp->rvImageParent = accept;
  // 218 right of the button's centre, which is 82 in from the end of its 600 width. A standard
  // order's window leaves loadingCircle unset.
  if (byVideo) popUp->loadingCircle = Spinner(accept->transform(), {300 - 82, 0}, 64)->gameObject();

  // Only the optional orders, special and bonus, may be turned down: a standard order is the
  // level itself, and skipping it would move the level cycle on without a level played.
  if (byVideo) {
    Button* deny = TextButton(holder, "No thanks", kNoThanksPosition + offset);
    deny->gameObject()->SetName("No Thanks");
    deny->onClick.AddListener(&missions, &MissionManager::OnClickedMissionDeny);
  }
  window->SetActive(true);
  return window;
}

}  // namespace

Result<void> BuildMissionPopUps(GameBuild& build) {
  PreviewCameraManager* previews = build.scene.FindObjectOfType<PreviewCameraManager>();
  // Checked before anything is made, so a failed call leaves the scene as it was.
  if (!build.missions || !build.stageSelectPanel || !previews)
    return Error{"mission pop-ups: the missions, the HUD and the previews come first"};
  MissionManager& missions = *build.missions;
  Camera* preview = previews->previewCamera_missionPopUp.Get();
  const std::pair<LevelType, const char*> kinds[] = {{LevelType::StandardStage, "TODAY'S ORDER"},
                                                     {LevelType::SpecialStage, "SPECIAL ORDER"},
                                                     {LevelType::BonusStage, "BONUS ORDER"}};
  for (const auto& [type, title] : kinds)
    missions.missionPopUpDatas.push_back(
        {type, BuildWindow(build.stageSelectPanel->transform(), title, type != LevelType::StandardStage,
                           missions, preview)});
  return {};
}

}  // namespace hs::content
