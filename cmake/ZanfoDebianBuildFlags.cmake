# The Debian package is built the way Debian builds its own: with the compiler
# and linker flags of dpkg-buildflags, every hardening feature on (fortified
# functions, binding at start, stack protector, RELRO, PIE). Set before the
# targets are made, so that all of them get the flags.
option(ZANFO_DEBIAN_BUILD_FLAGS "Build with the flags of dpkg-buildflags, as the Debian package is" OFF)
if(ZANFO_DEBIAN_BUILD_FLAGS)
  find_program(ZANFO_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  foreach(kind IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND "${CMAKE_COMMAND}" -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              "${ZANFO_DPKG_BUILDFLAGS}" --get ${kind}
      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
      OUTPUT_VARIABLE debian_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  string(APPEND CMAKE_CXX_FLAGS " ${debian_CPPFLAGS} ${debian_CXXFLAGS}")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " ${debian_LDFLAGS}")
endif()
