list(APPEND HS_GAME_SOURCES
  forging/StepNotBuilt.cpp
  forging/SwordSelectZone.cpp
  forging/CarvingZone.cpp
  forging/ForgingHelpers.cpp
  forging/SortingDisplayer.cpp
  forging/SortingZone.cpp
  forging/Chachol.cpp
  forging/MeltingZone.cpp
  forging/PouringZone.cpp
  forging/GrindingZone.cpp
  forging/HandleMakingZone.cpp
  forging/WieldingZone.cpp
  forging/PinataWieldingZone.cpp
  forging/BladeCoatingZone.cpp
  forging/WaterDetector.cpp
  forging/WaterDrop.cpp)
