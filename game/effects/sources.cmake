list(APPEND HS_GAME_SOURCES
  effects/ParticleManager.cpp
  effects/SoundManager.cpp
  effects/ActionLoop.cpp
  effects/RemoveWhenParticlesEnd.cpp)
