#pragma once
// Where the mission pop-up's buttons are on the headless screen (540 x 960), read from the game
// scene the binary builds, so that scripted taps land on them as a player's finger would.

#include "engine/canvas/RectTransform.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/store/SaveStore.h"
#include "game/flow/GameManager.h"
#include "game/items/MissionManager.h"
#include "tests/support/TestGameScene.h"

namespace hs::testing {

struct MissionButtons {
  Vector2 accept;
  Vector2 deny;
};

// The buttons' centres once StageSelect shows the pop-up; (-1, -1) for one that is not found.
inline MissionButtons FindMissionButtons() {
  Screen::SetSize(540, 960);
  SaveStore::UseInMemory();
  Random::Seed(1);
  Scene scene;
  BuildTestGameScene(scene);
  GameManager* game = GameManager::Instance();
  for (int i = 0; i < 1000 && !game->SceneEquals(SceneName::StageSelect); ++i) scene.Step(0.02f);
  const MissionPopUpData* popUp = MissionManager::Instance()->GetMissionPopUpData(LevelType::StandardStage);
  const Transform* card = popUp ? popUp->missionPopUp->transform()->Find("Card") : nullptr;
  if (!card) return {Vector2(-1.f), Vector2(-1.f)};
  auto centre = [&](const char* name) {
    const Transform* button = card->Find(name);
    return button ? button->gameObject()->GetComponent<RectTransform>()->screenRect().center()
                  : Vector2(-1.f);
  };
  return {centre("Accept"), centre("No Thanks")};
}

}  // namespace hs::testing
