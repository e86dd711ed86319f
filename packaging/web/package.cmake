# The web page, as `cmake --install` lays it out for tools/build-web (build-web/dist,
# which tools/release zips): the page, the program's .js and .wasm beside it, and
# the icon. Nothing of a page is executable.
install(FILES ${PROJECT_SOURCE_DIR}/shell/program/web/index.html
              $<TARGET_FILE:tyrdysh2> $<TARGET_FILE_DIR:tyrdysh2>/tyrdysh2.wasm
        DESTINATION .)
install(FILES icons/hicolor/48x48/apps/tyrdysh2.png DESTINATION . RENAME icon.png)
