# Installs the build into a fresh prefix and runs the installed game headless from another working
# directory, so that it can only find its content the way an installed tree does.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -P InstalledTree.cmake
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/elsewhere)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()
foreach(file bin/hearthsmith share/hearthsmith/content/data/catalogue.json share/hearthsmith/content/data/levels.json)
  if(NOT EXISTS ${prefix}/${file} OR IS_SYMLINK ${prefix}/${file})
    message(FATAL_ERROR "the installed tree lacks ${file} as a file of its own")
  endif()
endforeach()

execute_process(COMMAND ${prefix}/bin/hearthsmith --headless --frames 120 --fixed-dt 0.02
                        --data-dir ${WORK_DIR}/data
                WORKING_DIRECTORY ${WORK_DIR}/elsewhere
                RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT ran EQUAL 0 OR NOT out MATCHES "scene StageSelect")
  message(FATAL_ERROR "the installed game did not run (exit ${ran}):\n${out}${err}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
