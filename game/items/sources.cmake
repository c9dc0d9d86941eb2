list(APPEND HS_GAME_SOURCES
  items/SaveKeys.cpp
  items/DataController.cpp
  items/ItemData.cpp
  items/ItemList.cpp
  items/ItemHelper.cpp
  items/ResourceManager.cpp
  items/LevelProgressBar.cpp
  items/StepPlanning.cpp
  items/MissionManager.cpp
  items/ContentJson.cpp
  items/CatalogueLoader.cpp
  items/LevelCycleLoader.cpp
  items/ItemContent.cpp)
set_source_files_properties(items/ItemContent.cpp PROPERTIES
  COMPILE_DEFINITIONS "HS_CONTENT_DATA_DIR=\"${PROJECT_SOURCE_DIR}/content/data\"")
