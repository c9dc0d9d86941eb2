# The forging steps, read from their one list (HS_STEP_NAMES in game/common/StepName.h), for the
# headers that include every step's own file: the preprocessor cannot include from a macro list.
# A new step line then needs no include written by hand; the configure step runs again when the
# list changes, and a step whose file is missing stops the build at that include.
#
#   hs_step_includes(game/forging/StepZones.h "game/forging/@STEP@Zone.h")
#   # writes <build>/generated/game/forging/StepZones.h, one #include a step, included as
#   # "game/forging/StepZones.h" by the targets that link hs::game

set(HS_STEP_LIST_FILE ${PROJECT_SOURCE_DIR}/game/common/StepName.h)
set(HS_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${HS_STEP_LIST_FILE})

# hs_step_names(<out>): the steps' names in list order.
function(hs_step_names out)
  file(READ ${HS_STEP_LIST_FILE} text)
  # The macro's body: from its #define to the first line that does not go on with a backslash.
  string(REGEX MATCH "#define HS_STEP_NAMES\\(X\\)[^\n]*\\\\\n([^\n]*\\\\\n)*[^\n]*\n" body "${text}")
  if(NOT body)
    message(FATAL_ERROR "${HS_STEP_LIST_FILE}: no `#define HS_STEP_NAMES(X)` list")
  endif()
  string(REGEX MATCHALL "X\\([A-Za-z]+, *[0-9]+\\)" entries "${body}")
  string(REGEX MATCHALL "X\\(" opened "${body}")
  list(LENGTH entries count)
  list(LENGTH opened expected)
  if(count EQUAL 0 OR NOT count EQUAL expected)
    message(FATAL_ERROR "${HS_STEP_LIST_FILE}: HS_STEP_NAMES has ${expected} entries, ${count} of them "
                        "in the `X(Name, value)` form the build reads")
  endif()
  set(names "")
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE "X\\(([A-Za-z]+),.*" "\\1" name "${entry}")
    list(APPEND names ${name})
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# hs_step_includes(<header> <pattern>): writes <header> under the generated folder with one
# `#include "<pattern>"` a step, @STEP@ standing for its name. The file is rewritten only when its
# lines change, so a configure run alone rebuilds nothing.
function(hs_step_includes header pattern)
  hs_step_names(steps)
  set(content "#pragma once\n// Written by the configure step (cmake/StepList.cmake) from HS_STEP_NAMES in\n")
  string(APPEND content "// game/common/StepName.h: one include a step.\n\n")
  foreach(STEP IN LISTS steps)
    string(CONFIGURE "${pattern}" path @ONLY)
    string(APPEND content "#include \"${path}\"\n")
  endforeach()
  file(CONFIGURE OUTPUT ${HS_GENERATED_DIR}/${header} CONTENT "${content}" @ONLY)
endfunction()
