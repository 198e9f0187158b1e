# Checks Zanfo.exe as it ships: a program for the GUI subsystem, stripped and
# at most 128 KiB, that needs nothing but the DLLs Windows itself brings.
#
# cmake -DOBJDUMP=<x86_64-w64-mingw32-objdump> -DPROGRAM=<Zanfo.exe> -P check_program.cmake
cmake_minimum_required(VERSION 3.25)
set(max_size 131072)
# msvcrt.dll is the C runtime that every Windows installation carries.
set(system_dlls KERNEL32.DLL USER32.DLL MSVCRT.DLL)

file(SIZE "${PROGRAM}" size)
if(size GREATER max_size)
  message(FATAL_ERROR "Zanfo.exe is ${size} bytes, more than ${max_size}.")
endif()

execute_process(COMMAND "${OBJDUMP}" --private-headers "${PROGRAM}" OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
if(NOT headers MATCHES "\nSubsystem[\t ]+00000002")
  message(FATAL_ERROR "Zanfo.exe is not built for the Windows GUI subsystem.")
endif()
if(NOT headers MATCHES "\n[\t ]+symbols stripped\n")
  message(FATAL_ERROR "Zanfo.exe still holds a symbol table.")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" import_lines "${headers}")
string(REPLACE "DLL Name: " "" imports "${import_lines}")
foreach(import IN LISTS imports)
  string(TOUPPER "${import}" dll)
  if(NOT dll IN_LIST system_dlls)
    message(FATAL_ERROR "Zanfo.exe imports ${dll}, which Windows does not bring.")
  endif()
endforeach()
if(NOT imports)
  message(FATAL_ERROR "No imports found in Zanfo.exe: did objdump read it?")
endif()
message(STATUS "Zanfo.exe: ${size} bytes, GUI subsystem, imports ${imports}")
