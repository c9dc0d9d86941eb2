list(APPEND HS_GAME_SOURCES
  flow/CameraPlan.cpp
  flow/VisibilitySet.cpp
  flow/PlanBase.cpp
  flow/StepPlan.cpp
  flow/StepPlanning.cpp
  flow/SimpleUISystem.cpp
  flow/StageManager.cpp
  flow/PlayerController.cpp
  flow/GameManager.cpp
  flow/UAManager.cpp
  flow/LayerManager.cpp)
