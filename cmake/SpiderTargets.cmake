# spider_engine_module(NAME SOURCES ... [LIBS ...]): one static library per engine module, so a module
# builds and tests on its own. All of them together are spider::engine.
set_property(GLOBAL PROPERTY SPIDER_ENGINE_MODULES "")
function(spider_engine_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(spider_engine_${name} STATIC ${ARG_SOURCES})
  add_library(spider::engine_${name} ALIAS spider_engine_${name})
  target_include_directories(spider_engine_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(spider_engine_${name} PUBLIC ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY SPIDER_ENGINE_MODULES spider_engine_${name})
endfunction()

# spider_test(NAME SOURCES ... LIBS ...): one GoogleTest executable, its cases discovered by ctest.
# The program moves to the source tree's root itself (tests/support/TestMain.cpp), so data/ and assets/ are
# found as in a normal run wherever it is started; ctest starts it in its build folder.
function(spider_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} spider_test_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tests/support)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()

# spider_test_on_software_renderer(NAME FILTER): the cases of test executable NAME that match the GoogleTest
# FILTER, run again on SDL's software renderer (SDL_RENDER_DRIVER=software) as "software.<case>"; by default
# SDL picks an accelerated one (under the offscreen driver, OpenGL through Mesa).
function(spider_test_on_software_renderer name filter)
  gtest_discover_tests(${name} TEST_PREFIX "software." TEST_FILTER "${filter}"
                       WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT
                         "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;SDL_RENDER_DRIVER=software")
endfunction()

function(spider_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
endfunction()
