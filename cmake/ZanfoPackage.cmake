# The release archive: Zanfo.exe, the sample settings file, a short readme
# in English and in Japanese and, when the native build made it, the settings
# page, side by side at the top of a zip file.
install(TARGETS Zanfo RUNTIME DESTINATION .)
install(FILES "${PROJECT_SOURCE_DIR}/res/Zanfo.ini" "${PROJECT_SOURCE_DIR}/res/ReadMe.txt"
              "${PROJECT_SOURCE_DIR}/res/ReadMe-ja.txt" DESTINATION .)
set(ZANFO_SETTINGS_PAGE_FILE "" CACHE FILEPATH "The settings page that the archive ships, if any")
if(ZANFO_SETTINGS_PAGE_FILE)
  install(FILES "${ZANFO_SETTINGS_PAGE_FILE}" DESTINATION .)
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Zanfo)
set(CPACK_PACKAGE_FILE_NAME "Zanfo-${PROJECT_VERSION}-win64")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)
