list(APPEND HS_GAME_SOURCES
  items/SaveKeys.cpp
  items/StoredTypes.cpp
  items/DataController.cpp
  items/ItemData.cpp
  items/ItemList.cpp
  items/ItemHelper.cpp
  items/ResourceManager.cpp
  items/StepPlanning.cpp
  items/MissionManager.cpp)
