list(APPEND HS_GAME_SOURCES
  flow/CameraPlan.cpp
  flow/PlanBase.cpp
  flow/StepPlan.cpp
  flow/StageManager.cpp
  flow/PlayerController.cpp
  flow/GameManager.cpp
  flow/UAManager.cpp)
