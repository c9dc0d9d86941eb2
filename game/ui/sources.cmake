list(APPEND HS_GAME_SOURCES
  ui/UIManager.cpp
  ui/LevelProgressBar.cpp
  ui/AfterPopUpManager.cpp
  ui/TutorialManager.cpp
  ui/AdManager.cpp
  ui/ItemBtn.cpp
  ui/ItemScrollView.cpp
  ui/MissionPopUpView.cpp
  ui/SimpleProgressBarIcon.cpp
  ui/SimpleProgressBar.cpp
  ui/SimpleGaugeBar.cpp
  ui/ComplimentManager.cpp
  ui/ScoreTextMaker.cpp)
