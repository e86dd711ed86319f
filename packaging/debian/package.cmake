# The Debian package (cpack -G DEB): what `cmake --install` puts under /usr, with
# the man page, the copyright file and the changelog Debian asks of every package.
set(TYRDYSH_MAINTAINER "Команда Тырдыш <team@example.org>")

# Compressed without a name or time stamp, so the same sources give the same bytes.
function(tyrdysh_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND gzip -9 -n -c ${source} > ${output}
    DEPENDS ${source})
endfunction()

# The release date follows SOURCE_DATE_EPOCH when set (tools/release sets the commit's).
string(TIMESTAMP release_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(debian/changelog.in changelog @ONLY)
tyrdysh_gzip(${CMAKE_CURRENT_BINARY_DIR}/changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
tyrdysh_gzip(${CMAKE_CURRENT_SOURCE_DIR}/tyrdysh2.6 ${CMAKE_CURRENT_BINARY_DIR}/tyrdysh2.6.gz)
add_custom_target(debian_docs ALL DEPENDS
  ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz ${CMAKE_CURRENT_BINARY_DIR}/tyrdysh2.6.gz)

install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tyrdysh2.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# A native package: the changelog is changelog.gz, not changelog.Debian.gz.
install(FILES debian/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tyrdysh2)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small space arcade game with a Russian interface")
set(CPACK_PACKAGE_DESCRIPTION "\
One ship flies over a three-layer parallax star field. Enemies wander over
the play area and drain the ship's energy while they touch it. Three ships
with three weapons, five difficulties and fifty levels, with a title screen,
credits and a closing story. The arrow keys turn the ship, space fires, D
shows the detailed heads-up display. The game stores nothing on disk.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TYRDYSH_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tyrdysh.example.org/)
# Depends is what dpkg-shlibdeps finds the program linked against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
