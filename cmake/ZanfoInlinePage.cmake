# Makes the settings page one file that works from anywhere, file:// too: each
# <script src="NAME"></script> of PAGE becomes a <script> that holds the file
# NAME from SCRIPT_DIRS (the first that has it), and the result goes to OUTPUT.
#
# Usage: cmake -DPAGE=... "-DSCRIPT_DIRS=dir;dir" -DOUTPUT=... -P ZanfoInlinePage.cmake
file(READ "${PAGE}" page)
string(REGEX MATCHALL "<script src=\"[^\"]+\"></script>" tags "${page}")
foreach(tag IN LISTS tags)
  string(REGEX REPLACE "<script src=\"([^\"]+)\"></script>" "\\1" name "${tag}")
  unset(script)
  foreach(dir IN LISTS SCRIPT_DIRS)
    if(NOT DEFINED script AND EXISTS "${dir}/${name}")
      file(READ "${dir}/${name}" script)
    endif()
  endforeach()
  if(NOT DEFINED script)
    message(FATAL_ERROR "The page names ${name}, which none of ${SCRIPT_DIRS} holds.")
  endif()
  # Inside <script>, the first "</script" ends the element.
  string(TOLOWER "${script}" lower)
  string(FIND "${lower}" "</script" end)
  if(NOT end EQUAL -1)
    message(FATAL_ERROR "${name} holds \"</script\", which would end its element early.")
  endif()
  string(REPLACE "${tag}" "<script>\n${script}</script>" page "${page}")
endforeach()
file(WRITE "${OUTPUT}" "${page}")
