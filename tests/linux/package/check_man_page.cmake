# Checks that a man page renders without a single warning, as lintian wants.
# The locale is UTF-8, where the Japanese setting keys can be shown.
#
# cmake -DMAN=<man> -DPAGE=<roff file> -P check_man_page.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT MAN)
  message("man is not installed: the page is not checked")
  return()
endif()

execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 MANWIDTH=80 "${MAN}" --warnings -l "${PAGE}"
  OUTPUT_QUIET
  ERROR_VARIABLE warnings
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "man --warnings -l ${PAGE} exited with ${status}:\n${warnings}")
endif()
