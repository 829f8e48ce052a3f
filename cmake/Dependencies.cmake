# Finds the Debian packages the engine uses; everything links through gearbrawl_thirdparty.
find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
find_package(Bullet REQUIRED)
find_package(box2d CONFIG REQUIRED)
pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)
find_package(PNG REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(GTest CONFIG REQUIRED)
find_package(benchmark CONFIG REQUIRED)
find_package(Threads REQUIRED)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
find_path(STB_INCLUDE_DIR stb_truetype.h PATH_SUFFIXES stb REQUIRED)

add_library(gearbrawl_thirdparty INTERFACE)
target_include_directories(gearbrawl_thirdparty SYSTEM INTERFACE
  ${BULLET_INCLUDE_DIRS} ${RECAST_INCLUDE_DIR} ${STB_INCLUDE_DIR})
target_link_libraries(gearbrawl_thirdparty INTERFACE
  SDL2::SDL2 PkgConfig::EPOXY PkgConfig::EGL ${BULLET_LIBRARIES} box2d::box2d
  PkgConfig::SPNG PNG::PNG ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB} Threads::Threads)
