# `cpack` in a build directory writes a Debian package of the install tree: the game in /usr/bin,
# its content under /usr/share/hearthsmith, and the desktop entry, icons, AppStream file and man
# page of app/desktop. The libraries it links come in as dependencies found by dpkg-shlibdeps; the
# fonts are read where Debian's font packages put them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hearthsmith)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Hearthsmith)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-finger 3D sword-forging game")
set(CPACK_PACKAGE_DESCRIPTION
    "Take an order and forge the sword step by step with one finger or the mouse: carve the mold, melt the ore, pour, grind, fit the handle, coat the blade and try it on the dummies.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Hearthsmith developers <developers@hearthsmith.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-font-awesome")
include(CPack)
