# Makes what the Wine tests run in, once per build tree, since the first start
# of a Wine prefix takes long: the prefix itself and the locales that give the
# sessions their ANSI code pages. Wine takes its code page from LC_ALL, but
# it converts file names to the host's as the locale's character set says,
# so the locale must exist for a Japanese file name to reach the disk.
# Then empties the directory where the cases put their programs.
# WINEPREFIX and LOCPATH come from the test's environment.
#
# cmake -DLOCALEDEF=<localedef> -DWINEBOOT=<wineboot> -DWINESERVER=<wineserver> -P prepare_wine.cmake
cmake_minimum_required(VERSION 3.25)
foreach(locale IN ITEMS ja_JP zh_CN hi_IN)
  if(NOT EXISTS "$ENV{LOCPATH}/${locale}.UTF-8")
    file(MAKE_DIRECTORY "$ENV{LOCPATH}")
    execute_process(COMMAND "${LOCALEDEF}" --inputfile ${locale} --charmap UTF-8 "$ENV{LOCPATH}/${locale}.UTF-8"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()

if(NOT EXISTS "$ENV{WINEPREFIX}/system.reg")
  execute_process(COMMAND "${WINEBOOT}" --init COMMAND_ERROR_IS_FATAL ANY)
endif()
# Let the start-up programs of the prefix finish before the cases begin.
execute_process(COMMAND "${WINESERVER}" --wait COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE "$ENV{WINEPREFIX}/drive_c/zanfo-cases")
