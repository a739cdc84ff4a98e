# A Debian package of the installed layout (packaging/Install.cmake), built by
#   cpack -G DEB --config BUILD/CPackConfig.cmake
# Its library dependencies come from the binaries themselves (dpkg-shlibdeps); the rest are what
# the game opens at run time: OpenGL through libepoxy's dlopen, and the DejaVu fonts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME carom-keep)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Carom Keep developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual 3D defense game with one bouncing shell")
set(CPACK_PACKAGE_DESCRIPTION "Waves of enemies walk towards your keep. Drag to aim the launcher, release to fire
its one shell: it bounces off the walls, hurts every enemy it passes through and
comes home to be fired again. Includes carom-lab, the balance lab that plays
levels headless and sums the attempts up.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CAROM_PACKAGE_MAINTAINER "The Carom Keep developers <dev@caromkeep.local>" CACHE STRING "The Debian package's maintainer")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CAROM_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "python3-matplotlib")
# Only the game's own components: nothing of the tests, the benchmarks or the tools.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)
