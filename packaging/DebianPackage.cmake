# The Debian package (CPack's DEB generator) of what the install rules
# install. Its version is the project's with the package's revision; its
# date, the changelog's, is given to CPack as SOURCE_DATE_EPOCH when the
# package is made (unless the build's environment sets one), so that every
# file in it, the archives and the members of the .deb carry that date and
# two packages of the same build are the same bytes.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${ZX_ISSUE_PACKAGE})
set(CPACK_PACKAGE_VENDOR "${ZX_ISSUE_DISPLAY_NAME}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${ZX_PACKAGE_SUMMARY}")
set(CPACK_PACKAGE_CONTACT "${ZX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ZX_PACKAGE_REVISION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack puts the summary in front as the synopsis line.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "${zx_package_about}"
    "Also the headless runner zandrex-play, which drives the reader from a\n"
    "script, and zxedition, which turns the issue or a saved article into\n"
    "UTF-8 text or HTML for any device.")
# The libraries the executables link, with versions, from dpkg-shlibdeps
# where it is installed (dpkg-dev); else named by hand.
find_program(ZX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ZX_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1, libpng16-16, libsdl2-2.0-0")
endif()
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/CPackDate.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT [[
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} @zx_release_epoch@)
endif()
]] @ONLY)
include(CPack)
