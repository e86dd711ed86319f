# The Windows downloads (cpack, as tools/build-windows runs it): the portable zip
# and the setup, both of what `cmake --install` puts in one folder: the program,
# its read-mes and the licences of what is linked into it and of the fonts.
# The read-mes with Windows' line ends: older Notepad shows Unix ones as one line.
foreach(readme README-en.txt README-ru.txt)
  configure_file(windows/${readme}.in ${readme} @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${readme} DESTINATION .)
endforeach()
# The library recipe (tools/lib/build-libraries) leaves their licences beside them.
install(DIRECTORY ${TYRDYSH_WINDOWS_PREFIX}/licences/ DESTINATION licences)
install(FILES ${PROJECT_SOURCE_DIR}/assets/fonts/LICENSE-Liberation.txt
        DESTINATION licences RENAME Liberation-fonts.txt)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME tyrdysh2)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Команда Тырдыш")
set(CPACK_PACKAGE_FILE_NAME tyrdysh2-${PROJECT_VERSION}-windows-x64)
set(CPACK_STRIP_FILES ON)
# The setup: its own script (NSIS.template.in here), its own name (cpack-names.cmake).
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_SOURCE_DIR}/windows)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/windows/cpack-names.cmake)
set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS "-V2" "-INPUTCHARSET UTF8")
set(CPACK_NSIS_PACKAGE_NAME "Тырдыш II")
set(CPACK_NSIS_DISPLAY_NAME "Тырдыш II")
# CPack writes the value into CPackConfig.cmake as it stands and reads it back
# as CMake code: the backslash is doubled once for each reading.
set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\\\Programs")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tyrdysh2)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY tyrdysh2)
set(CPACK_NSIS_MUI_ICON ${CMAKE_CURRENT_SOURCE_DIR}/windows/tyrdysh2.ico)
set(CPACK_NSIS_MUI_UNIICON ${CPACK_NSIS_MUI_ICON})
set(CPACK_TYRDYSH_PROGRAM tyrdysh2.exe)
set(CPACK_TYRDYSH_COPYRIGHT "${TYRDYSH_COPYRIGHT}")
include(CPack)
