# Builds the Debian package with cpack, unpacks it into a fresh root with dpkg -x and runs the game
# from there for a short bot level, so that it can only find its content the way an installed
# package does; then checks the desktop entry and the AppStream file with the desktop's own
# validators (skipped, and said so, where they are not installed).
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DCPACK=... -P Package.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/elsewhere)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
                  WORKING_DIRECTORY ${WORK_DIR}/elsewhere)
  if(NOT code EQUAL 0)
    file(REMOVE_RECURSE ${WORK_DIR})
    string(REPLACE ";" " " line "${ARGN}")
    message(FATAL_ERROR "${line} failed (${code}):\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run(${CPACK} -G DEB -B ${WORK_DIR}/out --config ${BUILD_DIR}/CPackConfig.cmake)
file(GLOB debs ${WORK_DIR}/out/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  file(REMOVE_RECURSE ${WORK_DIR})
  message(FATAL_ERROR "cpack wrote ${count} packages: ${debs}")
endif()
run(dpkg-deb --field ${debs} Package Section Depends)
if(NOT out MATCHES "Package: hearthsmith" OR NOT out MATCHES "Section: games" OR NOT out MATCHES "fonts-dejavu-core"
   OR NOT out MATCHES "libsdl2")
  file(REMOVE_RECURSE ${WORK_DIR})
  message(FATAL_ERROR "the package's control fields are not what a player's apt needs:\n${out}")
endif()

set(root ${WORK_DIR}/root)
run(dpkg -x ${debs} ${root})
set(files usr/bin/hearthsmith usr/share/hearthsmith/content/data/catalogue.json
    usr/share/hearthsmith/content/data/levels.json usr/share/applications/org.hearthsmith.hearthsmith.desktop
    usr/share/metainfo/org.hearthsmith.hearthsmith.metainfo.xml usr/share/man/man6/hearthsmith.6.gz)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND files usr/share/icons/hicolor/${size}x${size}/apps/hearthsmith.png)
endforeach()
foreach(file ${files})
  if(NOT EXISTS ${root}/${file} OR IS_SYMLINK ${root}/${file})
    file(REMOVE_RECURSE ${WORK_DIR})
    message(FATAL_ERROR "the package lacks ${file} as a file of its own")
  endif()
endforeach()

# Each icon is a PNG of the size its folder names (width and height from the IHDR chunk).
foreach(size 16 24 32 48 64 128 256)
  file(READ ${root}/usr/share/icons/hicolor/${size}x${size}/apps/hearthsmith.png header LIMIT 24 HEX)
  math(EXPR hex "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${hex}" 2 -1 hex)
  string(LENGTH "${hex}" digits)
  math(EXPR pad "8 - ${digits}")
  string(REPEAT "0" ${pad} zeros)
  if(NOT header MATCHES "^89504e470d0a1a0a0000000d49484452${zeros}${hex}${zeros}${hex}$")
    file(REMOVE_RECURSE ${WORK_DIR})
    message(FATAL_ERROR "the ${size}x${size} icon is not a ${size} px PNG: ${header}")
  endif()
endforeach()

run(${root}/usr/bin/hearthsmith --headless --autoplay --levels 1 --fixed-dt 0.02 --data-dir ${WORK_DIR}/data)
if(NOT out MATCHES "autoplay: level 1 slot 0")
  file(REMOVE_RECURSE ${WORK_DIR})
  message(FATAL_ERROR "the packaged game did not play a level:\n${out}")
endif()

find_program(desktop_validate desktop-file-validate)
find_program(appstreamcli appstreamcli)
if(desktop_validate)
  run(${desktop_validate} ${root}/usr/share/applications/org.hearthsmith.hearthsmith.desktop)
else()
  message(STATUS "desktop-file-validate is not installed (scripts/setup installs it): not checked")
endif()
if(appstreamcli)
  run(${appstreamcli} validate --no-net ${root}/usr/share/metainfo/org.hearthsmith.hearthsmith.metainfo.xml)
else()
  message(STATUS "appstreamcli is not installed (scripts/setup installs it): not checked")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
