# Cross-builds the Windows program, Zanfo.exe, from this same source tree with
# MinGW-w64 as a part of the native build, always optimised and stripped as it
# ships, together with its release archive and, for the Wine tests, the
# programs that drive it.
find_program(ZANFO_MINGW_CXX x86_64-w64-mingw32-g++-posix)
if(ZANFO_MINGW_CXX)
  set(mingw_found ON)
else()
  set(mingw_found OFF)
endif()
option(ZANFO_WINDOWS_PROGRAM "Cross-build Zanfo.exe with MinGW-w64" ${mingw_found})
option(ZANFO_WINE_TESTS "Test Zanfo.exe end to end under Wine" OFF)

if(ZANFO_WINE_TESTS AND NOT ZANFO_WINDOWS_PROGRAM)
  message(FATAL_ERROR "The Wine tests need ZANFO_WINDOWS_PROGRAM and the MinGW-w64 compiler.")
endif()
if(NOT ZANFO_WINDOWS_PROGRAM)
  return()
endif()

include(ExternalProject)
set(ZANFO_WINDOWS_BINARY_DIR "${CMAKE_BINARY_DIR}/windows")
# Where Zanfo.exe and the programs that test it are built.
set(ZANFO_WINDOWS_BIN "${ZANFO_WINDOWS_BINARY_DIR}/bin")
set(ZANFO_WINDOWS_PACKAGE "${ZANFO_WINDOWS_BINARY_DIR}/Zanfo-${PROJECT_VERSION}-win64.zip")

# The release archive ships the settings page too, where it is built.
set(settings_page_args "")
set(settings_page_target "")
if(TARGET zanfo_web)
  set(settings_page_args "-DZANFO_SETTINGS_PAGE_FILE=${ZANFO_SETTINGS_PAGE_FILE}")
  set(settings_page_target zanfo_web)
endif()

ExternalProject_Add(zanfo_windows
  SOURCE_DIR "${PROJECT_SOURCE_DIR}"
  BINARY_DIR "${ZANFO_WINDOWS_BINARY_DIR}"
  DEPENDS ${settings_page_target}
  CMAKE_ARGS
    "-DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake"
    -DCMAKE_BUILD_TYPE=Release
    "-DBUILD_TESTING=${ZANFO_WINE_TESTS}"
    ${settings_page_args}
  # The native build runs beside this one: keep the two within a small machine.
  BUILD_COMMAND "${CMAKE_COMMAND}" --build <BINARY_DIR> --parallel 2
  COMMAND "${CMAKE_COMMAND}" --build <BINARY_DIR> --target package
  BUILD_BYPRODUCTS "${ZANFO_WINDOWS_BIN}/Zanfo.exe" "${ZANFO_WINDOWS_PACKAGE}"
  INSTALL_COMMAND ""
  # The sources are this tree's own, so let the inner build decide what changed.
  BUILD_ALWAYS ON)
