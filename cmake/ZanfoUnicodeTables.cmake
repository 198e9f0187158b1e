# src/core/unicode/unicode_tables.cpp is generated from the Unicode Character
# Database by scripts/generate_unicode_tables.py and checked in. For a new
# Unicode version, `cmake --build <build dir> --target unicode_tables` writes
# it anew from ZANFO_UNICODE_DATA.
set(ZANFO_UNICODE_DATA /usr/share/unicode CACHE PATH
    "The Unicode Character Database that the Unicode tables come from (Debian: unicode-data)")
set(ZANFO_UNICODE_GENERATOR "${PROJECT_SOURCE_DIR}/scripts/generate_unicode_tables.py")
set(ZANFO_UNICODE_TABLES "${PROJECT_SOURCE_DIR}/src/core/unicode/unicode_tables.cpp")

find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_custom_target(unicode_tables
    COMMAND Python3::Interpreter "${ZANFO_UNICODE_GENERATOR}"
            --ucd "${ZANFO_UNICODE_DATA}" --output "${ZANFO_UNICODE_TABLES}"
    COMMENT "Generating src/core/unicode/unicode_tables.cpp from ${ZANFO_UNICODE_DATA}"
    VERBATIM)
endif()
