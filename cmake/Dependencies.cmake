# Every third-party library comes from Debian packages (scripts/install-deps.sh lists them; the browser build
# makes its own from their source packages, see scripts/build-web.sh).
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
# Static builds of them (the browser's) name their targets NAME::NAME-static.
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()
if(EMSCRIPTEN)
  # The static mixer decodes Ogg Vorbis with libvorbisfile; its package file leaves out what that one needs.
  find_package(Vorbis CONFIG REQUIRED)
  target_link_libraries(SDL2_mixer::SDL2_mixer INTERFACE Vorbis::vorbisfile)
endif()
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

if(PROJECT_IS_TOP_LEVEL AND NOT EMSCRIPTEN)
  find_package(GTest CONFIG REQUIRED)
  find_package(benchmark CONFIG REQUIRED)
endif()
