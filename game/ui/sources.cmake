list(APPEND HS_GAME_SOURCES
  ui/UIManager.cpp
  ui/FlowStandIns.cpp
  ui/MissionPopUpView.cpp
  ui/SimpleProgressBarIcon.cpp
  ui/SimpleProgressBar.cpp
  ui/SimpleGaugeBar.cpp
  ui/ComplimentManager.cpp
  ui/ScoreTextMaker.cpp)
