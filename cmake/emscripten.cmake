# Builds the settings page's WebAssembly with Debian's emscripten package.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# emcc runs Node scripts that need Debian's JavaScript modules, which a Node
# of another origin does not look for in /usr/share/nodejs.
set(CMAKE_CXX_COMPILER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
