# Linux on ARM64 built on x86-64 with Debian's cross compiler (package
# g++-aarch64-linux-gnu); programs and tests run under qemu-user, which finds
# the ARM64 C library in the cross compiler's sysroot.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(KORVALE_ARM64_TRIPLET aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${KORVALE_ARM64_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${KORVALE_ARM64_TRIPLET}-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/${KORVALE_ARM64_TRIPLET})

set(CMAKE_FIND_ROOT_PATH /usr/${KORVALE_ARM64_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
