list(APPEND HS_GAME_SOURCES
  effects/ParticleManager.cpp
  effects/RemoveWhenParticlesEnd.cpp)
