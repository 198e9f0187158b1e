# Every target of ours builds with the same strict warnings, and a warning fails the build.
add_library(zanfo_warnings INTERFACE)
target_compile_options(zanfo_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Wnull-dereference
  -Wimplicit-fallthrough -Werror)

# GCC 12 warns of overlapping copies inside std::string's own concatenation
# once it inlines it in an optimised build, a false alarm that GCC 13 no
# longer raises. The warning stays on where it can be trusted: in debug builds
# and with other compilers.
target_compile_options(zanfo_warnings INTERFACE
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>,$<NOT:$<CONFIG:Debug>>>:-Wno-restrict>)
