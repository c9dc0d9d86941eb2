list(APPEND HS_GAME_SOURCES
  forging/CuttingManager.cpp)
