#pragma once
// The HUD canvas: level and coin labels, one panel per scene (the mission pop-ups live in
// StageSelect's), and the black panel over everything.

#include "engine/core/GameObject.h"
#include "game/items/MissionManager.h"
#include "game/ui/UIManager.h"

namespace hs::content {

struct GameHud {
  GameObject* root = nullptr;
  GameObject* mainPanel = nullptr;
  GameObject* stageSelectPanel = nullptr;
  GameObject* inGamePanel = nullptr;
  GameObject* levelClearPanel = nullptr;
  std::vector<MissionPopUpData> missionPopUps;
};

// Wires the labels and the black panel into `ui`, and the pop-ups' buttons to `missions`.
GameHud BuildGameHud(Scene& scene, UIManager& ui, MissionManager& missions);

}  // namespace hs::content
