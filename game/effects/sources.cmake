list(APPEND HS_GAME_SOURCES
  effects/ParticleManager.cpp
  effects/SoundManager.cpp
  effects/RemoveWhenParticlesEnd.cpp)
