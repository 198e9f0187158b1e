# zanfo_code_page_table(OUTPUT): generates code page 932's tables, as the
# build machine's glibc iconv converts it, into the C++ file OUTPUT.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(zanfo_code_page_table output)
  set(generator "${PROJECT_SOURCE_DIR}/scripts/generate_code_page_table.py")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND Python3::Interpreter "${generator}" --output "${output}"
    DEPENDS "${generator}"
    COMMENT "Taking code page 932 from glibc's iconv"
    VERBATIM)
endfunction()
