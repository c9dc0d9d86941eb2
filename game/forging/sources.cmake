list(APPEND HS_GAME_SOURCES
  forging/StepNotBuilt.cpp
  forging/ToolInfo.cpp
  forging/ToolsParent.cpp
  forging/BoundaryExcess.cpp
  forging/LaserBeam.cpp
  forging/SwordSelectZone.cpp
  forging/CarvingZone.cpp
  forging/SortingZone.cpp
  forging/MeltingZone.cpp
  forging/PouringZone.cpp
  forging/GrindingZone.cpp
  forging/HandleMakingZone.cpp
  forging/WieldingZone.cpp
  forging/PinataWieldingZone.cpp
  forging/BladeCoatingZone.cpp
  forging/WaterDetector.cpp
  forging/CuttingManager.cpp)
