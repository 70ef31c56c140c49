# Cross build for 64-bit ARM Linux with Debian's aarch64 toolchain, against an arm64 sysroot made by
# scripts/arm64-sysroot.sh (Debian's arm64 libraries, Recast/Detour rebuilt without contraction).
# Programs built here run through qemu: ctest, gtest discovery and the build's own generators (the sound
# synthesiser) all go through CMAKE_CROSSCOMPILING_EMULATOR.
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DSPIDER_SYSROOT=<dir>
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# try_compile projects read the toolchain file again: hand the sysroot down to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SPIDER_SYSROOT SPIDER_QEMU)
if(NOT SPIDER_SYSROOT AND DEFINED ENV{SPIDER_SYSROOT})
  set(SPIDER_SYSROOT $ENV{SPIDER_SYSROOT})
endif()
if(NOT SPIDER_SYSROOT OR NOT EXISTS "${SPIDER_SYSROOT}/usr/lib/aarch64-linux-gnu")
  message(FATAL_ERROR "No arm64 sysroot at '${SPIDER_SYSROOT}': make one with scripts/arm64-sysroot.sh DIR and "
                      "pass -DSPIDER_SYSROOT=DIR (scripts/build-arm64.sh does both)")
endif()

find_program(SPIDER_CROSS_CXX aarch64-linux-gnu-g++)
find_program(SPIDER_CROSS_CC aarch64-linux-gnu-gcc)
if(NOT SPIDER_CROSS_CXX OR NOT SPIDER_CROSS_CC)
  message(FATAL_ERROR "aarch64-linux-gnu-g++ not found: install the Debian package g++-aarch64-linux-gnu")
endif()
set(CMAKE_C_COMPILER ${SPIDER_CROSS_CC})
set(CMAKE_CXX_COMPILER ${SPIDER_CROSS_CXX})

if(NOT SPIDER_QEMU)
  find_program(SPIDER_QEMU qemu-aarch64-static)
endif()
if(NOT SPIDER_QEMU)
  message(FATAL_ERROR "qemu-aarch64-static not found: install the Debian package qemu-user-static")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${SPIDER_QEMU} -L ${SPIDER_SYSROOT})

# Libraries, headers and CMake packages come from the sysroot only; programs (the compilers, pkg-config)
# from the machine.
set(CMAKE_SYSROOT ${SPIDER_SYSROOT})
set(CMAKE_FIND_ROOT_PATH ${SPIDER_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
