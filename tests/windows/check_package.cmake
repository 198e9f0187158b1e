# Checks that the release archive holds the program, the sample settings file,
# the readme in English and in Japanese and, WITH_SETTINGS_PAGE, the settings
# page, side by side and nothing else.
#
# cmake -DPACKAGE=<Zanfo-*.zip> [-DWITH_SETTINGS_PAGE=1] -P check_package.cmake
cmake_minimum_required(VERSION 3.25)
set(expected ReadMe-ja.txt ReadMe.txt Zanfo.exe Zanfo.ini)
if(WITH_SETTINGS_PAGE)
  list(APPEND expected zanfo-settings.html)
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E tar tf "${PACKAGE}" OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" files "${listing}")
list(SORT files)
if(NOT files STREQUAL expected)
  message(FATAL_ERROR "The archive holds ${files}, expected ${expected}.")
endif()
