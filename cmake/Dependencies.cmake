# Every third-party library comes from Debian packages (see run.sh for the list).
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(Threads REQUIRED)

# Recast/Detour ships no CMake config on Debian.
find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
add_library(recast::recast INTERFACE IMPORTED)
target_include_directories(recast::recast INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recast::recast INTERFACE ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

if(PROJECT_IS_TOP_LEVEL)
  find_package(GTest CONFIG REQUIRED)
  find_package(benchmark CONFIG REQUIRED)
endif()
