# The Debian package, `cpack -G DEB` in the native Linux build (the deb preset,
# which also builds with Debian's flags: see ZanfoDebianBuildFlags.cmake):
# zanfo in /usr/bin, its man page, and in /usr/share/doc/zanfo the copyright,
# the changelog and the sample settings. The sample that `cmake --install` puts
# beside the program (component settings) stays out, so /usr/bin holds zanfo
# alone.
include(GNUInstallDirs)
find_program(ZANFO_GZIP gzip REQUIRED)

set(debian_dir "${PROJECT_SOURCE_DIR}/packaging/debian")
set(changelog "${CMAKE_CURRENT_BINARY_DIR}/changelog.gz")
add_custom_command(
  OUTPUT "${changelog}"
  COMMAND "${ZANFO_GZIP}" -9 -n < "${debian_dir}/changelog" > "${changelog}"
  DEPENDS "${debian_dir}/changelog"
  COMMENT "Compressing the Debian changelog")
add_custom_target(zanfo_debian_changelog ALL DEPENDS "${changelog}")

# EXCLUDE_FROM_ALL: these belong to the package alone, not to a plain
# `cmake --install`.
install(FILES "${debian_dir}/copyright" "${changelog}"
        DESTINATION "${CMAKE_INSTALL_DOCDIR}" COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES "${PROJECT_SOURCE_DIR}/res/linux/Zanfo.ini"
        DESTINATION "${CMAKE_INSTALL_DOCDIR}/examples" COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zanfo)
set(CPACK_PACKAGE_CONTACT "The Zanfo developers <zanfo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mark the text on the clipboard as quoted")
set(CPACK_PACKAGE_DESCRIPTION [[
zanfo puts a quote mark, such as "> ", at the start of every line of the text
on the desktop clipboard, Wayland or X, in one run meant for a key binding.
On the way it can turn half-width katakana into full-width ones and wrap long
lines at a byte width without splitting a double-byte character, following
the rules of Shift-JIS (code page 932). zanfo --filter does the same from
standard input to standard output.]])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# notify-send shows the messages of a run started from a key.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "wl-clipboard | xclip | xsel, libnotify-bin")

# One package of the chosen components.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL program debian)
if(TARGET zanfo_man_page)
  list(APPEND CPACK_COMPONENTS_ALL manual)
endif()
set(CPACK_STRIP_FILES ON)
# strip keeps the compiler's .comment and the .note section, which a program
# in a package has no use for; Debian's own packages leave them out.
install(CODE "set(zanfo_strip \"${CMAKE_STRIP}\")
              set(zanfo_program \"${CMAKE_INSTALL_BINDIR}/zanfo\")"
        COMPONENT program)
install(CODE [[
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND "${zanfo_strip}" --remove-section=.comment --remove-section=.note
                            "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${zanfo_program}"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
]] COMPONENT program)
# Values such as the description reach CPack as they are, quotes included.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
