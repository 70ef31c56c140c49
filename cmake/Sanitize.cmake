# SPIDER_SANITIZE: AddressSanitizer (with its leak check) and UndefinedBehaviorSanitizer over every target.
# The first report ends the run with a non-zero exit, so a suite or a soak cannot pass over one.
# scripts/build.sh --sanitize configures this in build-asan/.
option(SPIDER_SANITIZE "build with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer" OFF)
if(NOT SPIDER_SANITIZE)
  return()
endif()

# -O1 keeps the suite quick enough while the reports keep their line numbers.
add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -O1 -g)
# The executable's own dlclose (see SanitizerDefaults.cpp.in) must be the one every library calls.
add_link_options(-fsanitize=address,undefined LINKER:--export-dynamic-symbol=dlclose)

set(SPIDER_SANITIZER_SUPPRESSIONS ${PROJECT_SOURCE_DIR}/scripts/sanitize/lsan.supp)

# spider_sanitizer_defaults(): gives every program built so far the runtime options of this build (leak check
# on, the suppressions file, stack traces), so a test or the game run by hand reports as CI does. Options
# in ASAN_OPTIONS, LSAN_OPTIONS and UBSAN_OPTIONS still apply over these.
function(spider_sanitizer_defaults)
  set(defaults ${CMAKE_BINARY_DIR}/SanitizerDefaults.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/SanitizerDefaults.cpp.in ${defaults} @ONLY)
  set(dirs ${PROJECT_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_sources(${target} PRIVATE ${defaults})
      endif()
    endforeach()
    get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${children})
  endwhile()
endfunction()
