# Fails when an include runs against the direction the layers depend in (docs/architecture.md):
# engine -> game -> content -> app, and inside game its folders from the lowest up. A file may
# include its own folder, a lower folder of its layer and any lower layer. (Inside engine the
# library targets' links already refuse a cycle.)
#
#   cmake -DSOURCE_DIR=<repo> -P cmake/IncludeDirection.cmake

set(layers engine game content app)
set(game_folders common items anim effects model ui forging flow)

set(violations "")
foreach(layer IN LISTS layers)
  list(FIND layers ${layer} layerRank)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(source IN LISTS sources)
    string(REGEX MATCH "^[a-z]+/([a-z]+)/" _ "${source}")
    set(folder "${CMAKE_MATCH_1}")
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^#include \"[a-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "^#include \"([a-z]+)/([a-z]+)/" _ "${line}")
      set(toLayer "${CMAKE_MATCH_1}")
      set(toFolder "${CMAKE_MATCH_2}")
      list(FIND layers "${toLayer}" toRank)
      if(toRank GREATER layerRank)
        list(APPEND violations "${source}: ${line} (${layer} may not include ${toLayer})")
      elseif(toLayer STREQUAL "game" AND layer STREQUAL "game")
        list(FIND game_folders "${folder}" fromFolderRank)
        list(FIND game_folders "${toFolder}" toFolderRank)
        if(fromFolderRank GREATER_EQUAL 0 AND toFolderRank GREATER fromFolderRank)
          list(APPEND violations "${source}: ${line} (game/${folder} may not include game/${toFolder})")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

list(LENGTH violations count)
if(count GREATER 0)
  list(JOIN violations "\n" text)
  message(FATAL_ERROR "${count} includes run against the layers' direction:\n${text}")
endif()
message(STATUS "every include follows the layers' direction")
