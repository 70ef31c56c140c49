# Compile settings of the browser build (Emscripten). The libraries in the prefix were built with the same threads
# and exceptions settings (scripts/build-web.sh); objects that disagree on either do not link.
#
# Threads: the navigation bake runs on a worker, which needs SharedArrayBuffer, so the page is served with the
# cross-origin isolation headers (run-web.sh). Exceptions: the loaders report bad data by throwing inside a load.
#
# Tail calls: clang 14 passes a routine's awaiter on to the next coroutine with a guaranteed tail call, which wasm
# has only with this feature (Chrome 112, Firefox 121, Safari 18.2 and later; the page checks for it).
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web/include)
add_compile_options(-pthread -fexceptions -mtail-call)
add_link_options(-pthread -fexceptions -mtail-call)

# What the page packs (data/ and assets/ with the encoded sounds), made by scripts/build-web.sh.
set(SPIDER_WEB_STAGE "" CACHE PATH "folder holding the data/ and assets/ the page packs")

# SDL2_image reads PNG with its own stb_image here, yet its package file still asks for libpng: an empty target
# answers that question.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
