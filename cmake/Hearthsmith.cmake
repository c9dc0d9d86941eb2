# Shared target helpers: one library per folder, warnings on, sanitizers when asked.

# hs_add_folders(<dir>...): adds each folder, relative to the current source folder; one without a
# CMakeLists.txt is a configure error rather than a silent gap in the build.
function(hs_add_folders)
  foreach(dir IN LISTS ARGN)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt is missing; "
                          "every listed folder must build")
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()

add_library(hs_options INTERFACE)
target_compile_options(hs_options INTERFACE -Wall -Wextra -Wpedantic)
if(HS_WARNINGS_AS_ERRORS)
  target_compile_options(hs_options INTERFACE -Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 warns falsely on `"text" + std::string` at -O2 (GCC bug 105329).
  target_compile_options(hs_options INTERFACE -Wno-restrict)
endif()
if(HS_SANITIZE)
  target_compile_options(hs_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined)
  target_link_options(hs_options INTERFACE -fsanitize=address,undefined)
endif()

# hs_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# Creates hs_<name> with alias hs::<name>; headers are included as "engine/core/Scene.h".
function(hs_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(hs_${name} STATIC ${ARG_SOURCES})
  add_library(hs::${name} ALIAS hs_${name})
  target_include_directories(hs_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(hs_${name} PUBLIC hs_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# hs_test(<name> SOURCES ... DEPS ...): a GoogleTest binary registered with CTest.
function(hs_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(test_${name} ${ARG_SOURCES})
  target_link_libraries(test_${name} PRIVATE hs_options hs_test_support ${ARG_DEPS} GTest::gtest GTest::gtest_main
                                              GTest::gmock)
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "HS_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
