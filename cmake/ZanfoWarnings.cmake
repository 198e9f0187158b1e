# Every target of ours builds with the same strict warnings, and a warning fails the build.
add_library(zanfo_warnings INTERFACE)
target_compile_options(zanfo_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Wnull-dereference
  -Wimplicit-fallthrough -Werror)
