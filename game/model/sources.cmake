list(APPEND HS_GAME_SOURCES
  model/TamsoMetal.cpp
  model/TamsoToon.cpp
  model/OutlineRoll.cpp
  model/SimpleOutlineMaker.cpp
  model/OutLineAutoMaker.cpp
  model/Ore.cpp
  model/BladeHandle.cpp
  model/BladeDirtyObject.cpp
  model/BladeAura.cpp
  model/Blade.cpp
  model/BladeMold.cpp
  model/BladeCuttingPart.cpp
  model/SwordSet.cpp
  model/TwoSlotClips.cpp
  model/SimpleAnimator.cpp
  model/AnimDisc.cpp
  model/BladeAnimFormat.cpp)
