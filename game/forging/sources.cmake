list(APPEND HS_GAME_SOURCES
  forging/WaterDetector.cpp)
