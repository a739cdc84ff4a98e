# The browser build's libraries: SDL2, Bullet and Recast/Detour built by scripts/web/deps.sh into
# CAROM_WEB_PREFIX; nlohmann-json and stb are header-only, taken from the system's headers through
# a folder of their own (the system include folder itself would bring the desktop's C library).
if(NOT CAROM_WEB_PREFIX)
  message(FATAL_ERROR "The browser build needs -DCAROM_WEB_PREFIX=<prefix of scripts/web/deps.sh>")
endif()

# wasm-ld takes the same whole-archive flags as the desktop linker; CMake's Emscripten platform
# does not define the feature.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

set(CAROM_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${CAROM_WEB_INCLUDE})
file(CREATE_LINK /usr/include/nlohmann ${CAROM_WEB_INCLUDE}/nlohmann SYMBOLIC)

add_library(SDL2::SDL2 INTERFACE IMPORTED)
target_include_directories(SDL2::SDL2 SYSTEM INTERFACE ${CAROM_WEB_PREFIX}/include/SDL2)
target_link_libraries(SDL2::SDL2 INTERFACE ${CAROM_WEB_PREFIX}/lib/libSDL2.a)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${CAROM_WEB_INCLUDE})

# WebGL comes with emscripten; there is nothing to load.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)

add_library(carom_bullet INTERFACE)
target_include_directories(carom_bullet SYSTEM INTERFACE ${CAROM_WEB_PREFIX}/include/bullet)
target_link_libraries(carom_bullet INTERFACE
  ${CAROM_WEB_PREFIX}/lib/libBulletDynamics.a ${CAROM_WEB_PREFIX}/lib/libBulletCollision.a
  ${CAROM_WEB_PREFIX}/lib/libLinearMath.a)

add_library(carom_recast INTERFACE)
target_include_directories(carom_recast SYSTEM INTERFACE ${CAROM_WEB_PREFIX}/include/recastnavigation)
target_link_libraries(carom_recast INTERFACE
  ${CAROM_WEB_PREFIX}/lib/libDetourCrowd.a ${CAROM_WEB_PREFIX}/lib/libDetour.a ${CAROM_WEB_PREFIX}/lib/libRecast.a)

# Debian's libstb holds desktop objects: the implementations are compiled here.
add_library(carom_stb_impl STATIC ${CMAKE_SOURCE_DIR}/web/StbImplementation.cpp)
target_include_directories(carom_stb_impl SYSTEM PUBLIC /usr/include/stb)
add_library(carom_stb INTERFACE)
target_link_libraries(carom_stb INTERFACE carom_stb_impl)
