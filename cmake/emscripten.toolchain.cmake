# WebAssembly built with Debian's emscripten (package emscripten). Threads
# are left out: a page opened from file:// cannot share memory between
# workers, so the analysis runs on one thread here. Exceptions are
# WebAssembly's own, which cost nothing until one is thrown.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(CMAKE_C_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=4GB")

# Debian's emcc runs its JavaScript optimizer with node, which must find the
# optimizer's modules where Debian keeps them.
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# The tests run the programs with node by the name the docs give, which
# every Debian and Ubuntu release has (emscripten's own setting may say
# "nodejs", an alternative that some installs lack).
find_program(KORVALE_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${KORVALE_NODE})
