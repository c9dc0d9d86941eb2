list(APPEND HS_GAME_SOURCES
  ui/UIManager.cpp
  ui/FlowStandIns.cpp
  ui/MissionPopUpView.cpp)
