# Every third-party library the engine stands on, found once for the whole tree.
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(nlohmann_json 3.10 REQUIRED CONFIG)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
add_library(carom_recast INTERFACE)
target_include_directories(carom_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
# Detour is named explicitly: DetourCrowd needs it but does not pull it in.
target_link_libraries(carom_recast INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})

# stb and bullet headers are system includes so -Wall stays quiet about them.
add_library(carom_stb INTERFACE)
target_include_directories(carom_stb SYSTEM INTERFACE ${STB_INCLUDE_DIRS})
target_link_libraries(carom_stb INTERFACE ${STB_LINK_LIBRARIES})
add_library(carom_bullet INTERFACE)
target_include_directories(carom_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(carom_bullet INTERFACE ${BULLET_LINK_LIBRARIES})

if(CAROM_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(CAROM_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
