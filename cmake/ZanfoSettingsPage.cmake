# Builds the settings page, zanfo-settings.html, from this same source tree
# with Debian's emscripten as a part of the native build (the web preset
# builds it alone): for the browser test, for the Debian package and for the
# Windows program's release archive.
find_program(ZANFO_EMXX em++)
if(ZANFO_EMXX)
  set(emscripten_found ON)
else()
  set(emscripten_found OFF)
endif()
option(ZANFO_SETTINGS_PAGE "Build the settings page with emscripten" ${emscripten_found})
if(NOT ZANFO_SETTINGS_PAGE)
  return()
endif()

include(ExternalProject)
include(GNUInstallDirs)
set(ZANFO_SETTINGS_PAGE_FILE "${CMAKE_BINARY_DIR}/web/zanfo-settings.html")

ExternalProject_Add(zanfo_web
  SOURCE_DIR "${PROJECT_SOURCE_DIR}"
  BINARY_DIR "${CMAKE_BINARY_DIR}/web"
  CMAKE_ARGS
    "-DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/emscripten.cmake"
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_TESTING=OFF
  # The native build runs beside this one: keep the two within a small machine.
  BUILD_COMMAND "${CMAKE_COMMAND}" --build <BINARY_DIR> --parallel 2
  BUILD_BYPRODUCTS "${ZANFO_SETTINGS_PAGE_FILE}"
  INSTALL_COMMAND ""
  # The sources are this tree's own, so let the inner build decide what changed.
  BUILD_ALWAYS ON)

# In the Debian package beside the other documents, where a browser opens it.
install(FILES "${ZANFO_SETTINGS_PAGE_FILE}" DESTINATION "${CMAKE_INSTALL_DOCDIR}" COMPONENT debian EXCLUDE_FROM_ALL)
