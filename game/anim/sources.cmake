list(APPEND HS_GAME_SOURCES
  anim/StaticMethod.cpp)
