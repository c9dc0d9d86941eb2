list(APPEND HS_GAME_SOURCES
  common/LayerManager.cpp
  common/GameFlow.cpp
  common/Accessibility.cpp)
