# Checks that the release archive holds the program, the sample settings file
# and the readme in English and in Japanese, side by side and nothing else.
#
# cmake -DPACKAGE=<Zanfo-*.zip> -P check_package.cmake
cmake_minimum_required(VERSION 3.25)
set(expected ReadMe-ja.txt ReadMe.txt Zanfo.exe Zanfo.ini)

execute_process(COMMAND "${CMAKE_COMMAND}" -E tar tf "${PACKAGE}" OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" files "${listing}")
list(SORT files)
if(NOT files STREQUAL expected)
  message(FATAL_ERROR "The archive holds ${files}, expected ${expected}.")
endif()
